// Parameter display texts and their parsing, from any text and any value:
// the parameters of representative registries directly, and every
// parameter of every class of the hosted plug-in through the edit
// controller's UTF-16 string calls. A parsed value is a normalised value;
// a displayed value parses back to itself (exactly for stepped and list
// parameters, to the display's precision for continuous ones), and, through
// the host, displaying what a display parses to gives the same text again.

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/utf16.h"
#include "fuzz/check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_registries.h"
#include "fuzz/hosted_plugin.h"
#include "fuzz/text_input.h"

namespace {

using namespace sundrift::fuzz;
using namespace sundrift::fuzz::textinput;
namespace param = plexa::param;

bool isNormalised(double v) { return std::isfinite(v) && v >= 0 && v <= 1; }

// How far a parsed display may land from the value shown: the two decimals
// of the default display, and the rounding of the numbers on the way.
double displayTolerance(const param::Parameter& p) {
  if (p.StepCount > 0) return 0;
  const double magnitude = std::max(std::fabs(p.Min), std::fabs(p.Max));
  return 0.005 + 16 * magnitude * 2.220446049250313e-16;
}

void registryText(Input& in) {
  static const std::shared_ptr<param::Registry> registry = representativeRegistry();
  const param::Parameter& p = *registry->GetByIndex(in.u8() % registry->Count());
  if (in.u8() % kRegistryActionCount == kParse) {
    std::span<const uint8_t> bytes = in.rest();
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const base::Result<double> v = p.ParseValue(text);
    if (v.failed()) return;
    FUZZ_CHECK(isNormalised(*v), "%u parsed %.17g", p.ID, *v);
    // What a text parses to shows as a text that parses to the same plain value.
    const std::string shown = p.FormatValue(*v);
    const base::Result<double> again = p.ParseValue(shown);
    FUZZ_CHECK(again.ok(), "%u: its own display %s does not parse", p.ID, shown.c_str());
    FUZZ_CHECK(std::fabs(p.Denormalize(*again) - p.Denormalize(*v)) <= displayTolerance(p),
               "%u: %s parses to %.17g, not %.17g", p.ID, shown.c_str(), p.Denormalize(*again), p.Denormalize(*v));
    return;
  }
  const double value = in.f64();
  const std::string shown = p.FormatValue(value);
  const base::Result<double> back = p.ParseValue(shown);
  FUZZ_CHECK(back.ok(), "%u: display %s of %.17g does not parse", p.ID, shown.c_str(), value);
  FUZZ_CHECK(isNormalised(*back), "%u parsed %.17g", p.ID, *back);
  FUZZ_CHECK(std::fabs(p.Denormalize(*back) - p.Denormalize(value)) <= displayTolerance(p),
             "%u: %s of %.17g parses to plain %.17g, not %.17g", p.ID, shown.c_str(), value, p.Denormalize(*back),
             p.Denormalize(value));
}

// A display text from the controller: zero-terminated, whole surrogate pairs.
struct Shown {
  abi::tresult result;
  std::u16string text;
};

Shown show(abi::IEditController* c, uint32_t id, double value) {
  std::vector<char16_t> buffer(128, u'\xAAAA');  // on the heap: ASan sees a write past it
  const abi::tresult r = c->vtbl->getParamStringByValue(c, id, value, buffer.data());
  if (r != abi::kResultOk) return {r, {}};
  const auto end = std::find(buffer.begin(), buffer.end(), u'\0');
  FUZZ_CHECK(end != buffer.end(), "display of %u is not terminated", id);
  std::u16string text(buffer.begin(), end);
  for (size_t i = 0; i < text.size(); ++i) {
    if (base::utf16::isLeadSurrogate(text[i]))
      FUZZ_CHECK(i + 1 < text.size() && base::utf16::isTrailSurrogate(text[++i]), "display of %u cuts a pair", id);
    else
      FUZZ_CHECK(!base::utf16::isTrailSurrogate(text[i]), "display of %u has a lone surrogate", id);
  }
  return {r, text};
}

struct Parsed {
  abi::tresult result;
  double value;
};

Parsed parse(abi::IEditController* c, uint32_t id, std::u16string_view units) {
  // Exactly the units and their terminator: ASan sees a read past them.
  std::vector<char16_t> text(units.begin(), units.end());
  text.push_back(0);
  double value = -7;
  const abi::tresult r = c->vtbl->getParamValueByString(c, id, text.data(), &value);
  if (r == abi::kResultOk) FUZZ_CHECK(isNormalised(value), "%u parsed %.17g", id, value);
  return {r, value};
}

// Showing what a shown text parses to gives the same text.
void checkSettles(abi::IEditController* c, uint32_t id, double value) {
  const Shown first = show(c, id, value);
  FUZZ_CHECK(first.result == abi::kResultOk, "no display of known parameter %u", id);
  const Parsed back = parse(c, id, first.text);
  FUZZ_CHECK(back.result == abi::kResultOk, "display %s of %u does not parse", base::utf16::toUTF8(first.text).c_str(),
             id);
  const Shown second = show(c, id, back.value);
  FUZZ_CHECK(second.text == first.text, "%u: %s parses to %.17g, shown as %s", id,
             base::utf16::toUTF8(first.text).c_str(), back.value, base::utf16::toUTF8(second.text).c_str());
}

void hostedText(Input& in) {
  static std::vector<std::unique_ptr<HostedPlugin>> plugins(HostedPlugin::classCount());
  const size_t index = in.u8() % plugins.size();
  if (!plugins[index]) plugins[index] = std::make_unique<HostedPlugin>(static_cast<int32_t>(index));
  HostedPlugin& plugin = *plugins[index];
  const std::vector<uint32_t>& ids = plugin.parameterIds();
  const size_t which = in.u8() % (ids.size() + 1);
  const uint32_t id = which < ids.size() ? ids[which] : in.u32();
  const bool known = std::find(ids.begin(), ids.end(), id) != ids.end();
  abi::IEditController* c = plugin.controller;

  const auto action = static_cast<HostedAction>(in.u8() % kHostedActionCount);
  if (action == kFormatHosted) {
    const double value = in.f64();
    const Shown shown = show(c, id, value);
    FUZZ_CHECK((shown.result == abi::kResultOk) == known, "display of %u answered %d", id, shown.result);
    if (known) checkSettles(c, id, value);
    return;
  }
  std::u16string units;
  std::span<const uint8_t> bytes = in.rest();
  if (action == kParseUTF8) {
    units = base::utf16::fromUTF8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  } else {
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) units.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
  }
  const Parsed parsed = parse(c, id, units);
  if (!known) FUZZ_CHECK(parsed.result != abi::kResultOk, "unknown parameter %u parsed", id);
  if (parsed.result == abi::kResultOk) checkSettles(c, id, parsed.value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  if (in.u8() % kSubjectCount == kRegistry)
    registryText(in);
  else
    hostedText(in);
  return 0;
}
