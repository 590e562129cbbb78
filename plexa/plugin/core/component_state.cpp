// The component state: the parameter state blob, with the processor's custom
// part when it keeps one.

#include "base/format.h"
#include "plexa/framework/state/manager.h"
#include "plexa/plugin/core/component_impl.h"
#include "plexa/plugin/core/host_call_names.h"

namespace plexa::plugin {

namespace {

// A manager over the processor's registry, made anew for every call. The
// registry is returned beside it so that it outlives the manager.
struct StateAccess {
  std::shared_ptr<param::Registry> registry;
  state::Manager manager{nullptr};
};

base::Result<StateAccess> stateAccess(Processor* processor) {
  StateAccess access;
  access.registry = processor->GetParameters();
  if (!access.registry) return base::Error::message("processor has no parameter registry");
  access.manager = state::NewManager(access.registry.get());
  if (auto* stateful = dynamic_cast<framework::StatefulProcessor*>(processor)) {
    access.manager.SetCustomLoadFunc([stateful](state::Reader& r) { return stateful->LoadCustomState(r); });
    access.manager.SetCustomSaveFunc([stateful](state::Writer& w) { return stateful->SaveCustomState(w); });
  }
  return access;
}

}  // namespace

base::Result<std::vector<uint8_t>> componentImpl::GetState() {
  traceHostCall(hostcall::kComponentGetState);
  base::Result<StateAccess> access = stateAccess(processor.get());
  if (access.failed()) return base::errorf("get component state: %w", access.error());
  state::BufferWriter buffer;
  if (base::Error err = access->manager.Save(buffer); err.failed())
    return base::errorf("get component state: %w", err);
  return buffer.Take();
}

base::Error componentImpl::SetState(std::span<const uint8_t> bytes) {
  traceHostCall(hostcall::kComponentSetState, static_cast<int64_t>(bytes.size()));
  base::Result<StateAccess> access = stateAccess(processor.get());
  if (access.failed()) return base::errorf("set component state: %w", access.error());
  state::BytesReader reader(bytes);
  if (base::Error err = access->manager.Load(reader); err.failed())
    return base::errorf("set component state: %w", err);
  if (programs) programs->dropPending();
  return {};
}

}  // namespace plexa::plugin
