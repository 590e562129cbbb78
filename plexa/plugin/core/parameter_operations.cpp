// The edit controller's parameter operations: the processor's registry in
// normalised terms. Each asks the processor for its registry afresh.

#include <cmath>

#include "plexa/plugin/core/component_impl.h"
#include "plexa/plugin/core/host_call_names.h"
#include "plexa/vst3/result_codes.h"

namespace plexa::plugin {

namespace {

base::Error invalidArgument() { return vst3::NewError(vst3::Error::InvalidArgument); }

// A missing registry and an unknown id both give null, so callers treat them alike. The pointer
// carries no ownership; the registry must be held elsewhere while it is used.
param::Parameter* lookup(const std::shared_ptr<param::Registry>& registry, uint32_t id) {
  return registry ? registry->Get(id) : nullptr;
}

}  // namespace

int32_t componentImpl::GetParameterCount() {
  traceHostCall(hostcall::kControllerGetParameterCount);
  std::shared_ptr<param::Registry> params = registry();
  return params ? params->Count() : 0;
}

base::Result<vst3::ParameterInfo> componentImpl::GetParameterInfo(int32_t index) {
  traceHostCall(hostcall::kControllerGetParameterInfo, index);
  std::shared_ptr<param::Registry> params = registry();
  // The index is passed on unchecked; GetByIndex answers null for a negative one or one past the
  // end.
  const param::Parameter* p = params ? params->GetByIndex(index) : nullptr;
  if (p == nullptr) return invalidArgument();
  vst3::ParameterInfo info;
  info.ID = p->ID;
  info.Title = p->Name;
  info.ShortTitle = p->ShortName;
  info.Units = p->Unit;
  info.StepCount = p->StepCount;
  // In normalised terms, like the values the host sends: a default of 0 in −15..15 is 0.5.
  info.DefaultValue = p->DefaultValue;
  info.UnitID = p->UnitID;
  info.Flags = static_cast<int32_t>(p->Flags);
  return info;
}

base::Result<std::string> componentImpl::GetParamStringByValue(uint32_t id, double normalized) {
  traceHostCall(hostcall::kControllerGetParamStringByValue, id, 0, 0, normalized);
  const param::Parameter* p = lookup(registry(), id);
  if (p == nullptr) return invalidArgument();
  return p->FormatValue(normalized);
}

base::Result<double> componentImpl::GetParamValueByString(uint32_t id, std::string_view text) {
  traceHostCall(hostcall::kControllerGetParamValueByString, id);
  const param::Parameter* p = lookup(registry(), id);
  if (p == nullptr) return invalidArgument();
  return p->ParseValue(text);
}

double componentImpl::NormalizedParamToPlain(uint32_t id, double normalized) {
  traceHostCall(hostcall::kControllerNormalizedParamToPlain, id, 0, 0, normalized);
  const param::Parameter* p = lookup(registry(), id);
  // A plain double leaves no room for an error, so an unknown id gives the input back unchanged.
  return p != nullptr ? p->Denormalize(normalized) : normalized;
}

double componentImpl::PlainParamToNormalized(uint32_t id, double plain) {
  traceHostCall(hostcall::kControllerPlainParamToNormalized, id, 0, 0, plain);
  const param::Parameter* p = lookup(registry(), id);
  return p != nullptr ? p->Normalize(plain) : plain;
}

double componentImpl::GetParamNormalized(uint32_t id) {
  std::shared_ptr<param::Registry> params = registry();
  // Read before the report, unlike in the other operations, because the report carries the value
  // found. Without a registry it is 0.
  const double value = params ? params->GetNormalized(id).first : 0.0;
  traceHostCall(hostcall::kControllerGetParamNormalized, id, 0, 0, value);
  return value;
}

base::Error componentImpl::SetParamNormalized(uint32_t id, double normalized) {
  traceHostCall(hostcall::kControllerSetParamNormalized, id, 0, 0, normalized);
  // The program parameter is handled first and gets the value as the host passed it, before the
  // lookup, the finite check and the clamping below.
  if (programs && id == programs->list().ParameterID) return programs->selectFromController(normalized);
  param::Parameter* p = lookup(registry(), id);
  if (p == nullptr) return invalidArgument();
  // NaN and infinities count as success but change nothing and notify nobody. The check must
  // precede the clamping, which would otherwise be handed a value that is no position in the
  // range.
  if (!std::isfinite(normalized)) return {};
  const double clamped = param::clamp01(normalized);
  // Stored before the listener is told, so a listener that reads the parameter finds the new
  // value. Both get the clamped one: 1.5 becomes 1.0.
  p->SetNormalized(clamped);
  // Listening is optional; the cast gives null for a processor without this interface.
  if (auto* listener = dynamic_cast<framework::ControllerParameterProcessor*>(processor.get()))
    listener->ControllerParameterChanged(id, clamped);
  return {};
}

}  // namespace plexa::plugin
