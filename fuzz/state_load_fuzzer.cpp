// The parameter state blob, loaded from any bytes: by the state manager
// over a registry (with or without a custom loader, through short and
// failing reads), and through a hosted plug-in's component and controller
// setState from a host stream. Each load is checked against a model that
// reads the blob on its own: the same outcome, and the parameter values
// either untouched (a failed load) or exactly the blob's (a loaded one).
// A loaded state then saves back to the exact bytes its values give.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "fuzz/check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_registries.h"
#include "fuzz/hosted_plugin.h"
#include "fuzz/state_input.h"
#include "fuzz/state_model.h"
#include "plexa/framework/state/manager.h"
#include "plexa/vst3/memory_stream.h"
#include "tests/host/fake_stream.h"

namespace {

using namespace sundrift::fuzz;
using namespace sundrift::fuzz::stateinput;
namespace state = plexa::state;
namespace vst3 = plexa::vst3;

// These two kinds belong to the fuzzer, so checkOutcome() can tell a failure it planted from one
// the manager raised itself.
inline constexpr base::ErrorKind ErrReadFailed{"fuzz reader failed"};
inline constexpr base::ErrorKind ErrCustomFailed{"fuzz custom loader failed"};

// Delivers at most `chunk` bytes a read and fails every read from `failAt` on.
class FlakyReader final : public state::Reader {
 public:
  // The bytes are not copied and must outlive the reader. A chunk of 0 would deliver nothing for
  // ever and look like the end of the data, so the caller turns 0 into SIZE_MAX.
  FlakyReader(std::span<const uint8_t> bytes, size_t chunk, uint64_t failAt)
      : bytes(bytes), chunk(chunk), failAt(failAt) {}

  base::Result<size_t> Read(std::span<uint8_t> buffer) override {
    // Comes before the failure test, so a read of no bytes succeeds even at the failing position.
    if (buffer.empty()) return size_t{0};
    if (pos >= failAt) return base::Error(ErrReadFailed);
    // The line above guarantees pos < failAt, so the last difference cannot wrap. With failAt 40,
    // chunk 5 and pos 38 a read delivers 2 bytes, and the next one fails. At the end of the bytes
    // n is 0, which tells the caller that the data is over.
    const uint64_t n = std::min<uint64_t>({buffer.size(), bytes.size() - pos, chunk, failAt - pos});
    std::memcpy(buffer.data(), bytes.data() + pos, static_cast<size_t>(n));
    pos += static_cast<size_t>(n);
    return static_cast<size_t>(n);
  }

 private:
  std::span<const uint8_t> bytes;
  size_t chunk;
  uint64_t failAt;
  size_t pos = 0;
};

// Plain == would call a NaN different from itself and -0.0 equal to 0.0; a state has to come back
// bit for bit.
bool sameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

// The blob that values in this order save to, without a custom part.
std::vector<uint8_t> savedBlob(const std::vector<std::pair<uint32_t, double>>& values) {
  // Written out by hand rather than through the manager, so that it can serve as a check on Save.
  // The closing 0 is the marker for no custom part; a single value gives 6 + 4 + 4 + 12 + 4 = 30
  // bytes.
  Output out;
  out.text("PLEXAS").u32(2).i32(static_cast<int32_t>(values.size()));
  for (const auto& [id, v] : values) out.u32(id).f64(v);
  out.u32(0);
  return out.data();
}

// Tests the outcome first and, for a failed load, then whether the error fits the cause the model
// found.
void checkOutcome(const base::Error& err, const Expected& e) {
  switch (e.outcome) {
    case Outcome::Loaded: FUZZ_CHECK(err.ok(), "load failed: %s", err.text().c_str()); return;
    case Outcome::LoadedWithoutCustom:
      // The text must match as well as the kind, so the error has to arrive without a prefix or
      // other wrapping.
      FUZZ_CHECK(err.is(state::ErrNoCustomLoader) && err.text() == state::ErrNoCustomLoader.text, "load: %s",
                 err.failed() ? err.text().c_str() : "no error");
      return;
    case Outcome::Failed: break;
  }
  // ErrNoCustomLoader counts as failed() too, but it goes with values that were loaded, so it must
  // not pass for a real failure.
  FUZZ_CHECK(err.failed() && !err.is(state::ErrNoCustomLoader), "load should fail: %s",
             err.failed() ? err.text().c_str() : "no error");
  switch (e.cause) {
    case FailureCause::BadMagic:
      FUZZ_CHECK(err.text() == "invalid state format: bad magic header", "%s", err.text().c_str());
      break;
    case FailureCause::BadVersion: FUZZ_CHECK(err.is(state::ErrUnsupportedVersion), "%s", err.text().c_str()); break;
    case FailureCause::NegativeCount:
    case FailureCause::CustomTooLong: FUZZ_CHECK(err.is(state::ErrInvalidFormat), "%s", err.text().c_str()); break;
    case FailureCause::CustomLoader:
      // The manager puts its own prefix before the loader's error, and the kind must survive that.
      FUZZ_CHECK(err.is(ErrCustomFailed) && err.text().starts_with("load custom state: "), "%s", err.text().c_str());
      break;
    default:
      // What remains are reads that came up short. Which of the three errors appears depends on
      // where in a field the data or the reader stopped, so any of them is accepted.
      FUZZ_CHECK(err.is(state::ErrEOF) || err.is(state::ErrUnexpectedEOF) || err.is(ErrReadFailed), "%s",
                 err.text().c_str());
      break;
  }
}

// ---- The manager over a registry of its own.

void loadThroughManager(const StartValues& starts, const LoaderSpec& loader, size_t chunk, uint64_t failAt,
                        std::span<const uint8_t> blob) {
  // One registry serves every input of the process, so its values carry over; the loop below has
  // to set each parameter before the load.
  static const std::shared_ptr<plexa::param::Registry> registry = representativeRegistry();
  std::map<uint32_t, double> before;
  for (int32_t i = 0; i < registry->Count(); ++i) {
    plexa::param::Parameter* p = registry->GetByIndex(i);
    p->SetNormalized(starts[static_cast<size_t>(i) % starts.size()] / 255.0);
    // Takes what the parameter answers rather than what was just set, so any adjustment by
    // SetNormalized is already part of the expected value.
    before[p->ID] = p->GetNormalized();
  }

  state::Manager manager = state::NewManager(registry.get());
  std::vector<uint8_t> customSeen;
  if (loader.present) {
    // The lambda refers to customSeen and loader on this stack frame, so the manager must not use
    // it after this function returns.
    manager.SetCustomLoadFunc([&](state::Reader& r) -> base::Error {
      customSeen.assign(loader.bytes, 0);
      if (base::Error err = state::readFull(r, customSeen); err.failed()) return err;
      // The planted failure comes after the bytes were read, so a loader that runs out of data
      // reports the read error instead.
      return loader.fails ? base::Error(ErrCustomFailed) : base::Error();
    });
  }
  FlakyReader reader(blob, chunk, failAt);
  const base::Error err = manager.Load(reader);

  // The model is told the failing position but not the chunk size: short reads must not change the
  // outcome.
  const Expected e = BlobModel(blob, ReadSpec{failAt}).expect(loader, [&](uint32_t id) { return before.count(id) > 0; });
  checkOutcome(err, e);
  const std::map<uint32_t, double> after = valuesAfter(e, before);
  for (const auto& [id, v] : after)
    FUZZ_CHECK(sameBits(registry->Get(id)->GetNormalized(), v), "parameter %u is %.17g, not %.17g", id,
               registry->Get(id)->GetNormalized(), v);
  // After a failed load the loader may not have run, or may have stopped partway, so its bytes are
  // compared just for the other outcomes.
  if (loader.present && e.outcome != Outcome::Failed)
    FUZZ_CHECK(std::equal(customSeen.begin(), customSeen.end(), blob.begin() + static_cast<ptrdiff_t>(e.customStart)),
               "the custom loader read other bytes");
  if (e.outcome == Outcome::Failed) return;

  // Saved again, the values come back as the exact blob.
  std::vector<std::pair<uint32_t, double>> ordered;
  // The blob lists its records in the order of All(), while the maps above are sorted by id, so
  // the expected list is built from the registry again.
  for (const auto& p : registry->All()) ordered.emplace_back(p->ID, p->GetNormalized());
  state::BufferWriter saved;
  FUZZ_CHECK(state::NewManager(registry.get()).Save(saved).ok(), "save failed");
  FUZZ_CHECK(saved.Bytes() == savedBlob(ordered), "saved blob differs");
}

// ---- A hosted plug-in's setState from a host stream.

std::vector<uint8_t> getState(abi::IComponent* component, abi::IEditController* controller) {
  // The caller passes one of the two interfaces and nullptr for the other. The bytes are copied
  // out before the release, which may free the stream's memory.
  vst3::MemoryStream* s = vst3::goMemStreamNew(1);
  const abi::tresult r =
      component ? component->vtbl->getState(component, &s->stream) : controller->vtbl->getState(controller, &s->stream);
  FUZZ_CHECK(r == abi::kResultOk, "getState answered %d", r);
  std::vector<uint8_t> bytes(s->data, s->data + s->size);
  vst3::goMemStreamRelease(s);
  return bytes;
}

void loadThroughHost(const StartValues& starts, Road road, uint8_t classChoice, size_t chunk, uint64_t failAt,
                     std::span<const uint8_t> blob) {
  // One plug-in per class, made on first use and kept for later inputs. Its state carries over
  // too, which is why the starting values are set through the controller on each run.
  static std::vector<std::unique_ptr<HostedPlugin>> plugins(HostedPlugin::classCount());
  const size_t index = classChoice % plugins.size();
  if (!plugins[index]) plugins[index] = std::make_unique<HostedPlugin>(static_cast<int32_t>(index));
  HostedPlugin& plugin = *plugins[index];
  std::map<uint32_t, double> before;
  for (size_t i = 0; i < plugin.parameterIds().size(); ++i) {
    const uint32_t id = plugin.parameterIds()[i];
    plugin.controller->vtbl->setParamNormalized(plugin.controller, id, starts[i % starts.size()] / 255.0);
  }
  // Read only now: a program change sets other parameters.
  for (uint32_t id : plugin.parameterIds()) before[id] = plugin.value(id);

  // A seekable memory stream, or a host stream with short reads that may
  // not seek and may fail one call.
  std::span<const uint8_t> seen = blob;
  bool mayFail = false;
  vst3::MemoryStream* memory = nullptr;
  std::unique_ptr<testhost::FakeStream> host;
  abi::IBStream* stream;
  if (chunk == 0) {
    memory = vst3::goMemStreamNew(1);
    int32_t written = 0;
    // Writing moves the position to the end, so the seek below must follow or setState would find
    // nothing to read.
    if (!blob.empty()) vst3::goMemStreamWrite(memory, const_cast<uint8_t*>(blob.data()), static_cast<int32_t>(blob.size()), &written);
    vst3::goMemStreamSeek(memory, 0, abi::kIBSeekSet, nullptr);
    stream = &memory->stream;
  } else {
    host = std::make_unique<testhost::FakeStream>(std::vector<uint8_t>(blob.begin(), blob.end()));
    host->maxReadPerCall = static_cast<int32_t>(chunk);
    host->unseekable = (chunk & 1) != 0;
    // Read in chunks, the first short chunk ends the stream.
    if (host->unseekable) seen = blob.first(std::min(blob.size(), chunk));
    // On this road the fail position selects a call from 1 to 8: 3 fails the fourth, 8 the first.
    if (failAt != 0) {
      host->failOnCall = 1 + static_cast<int>(failAt % 8);
      mayFail = true;
    }
    stream = host->get();
  }

  const abi::tresult r = road == kComponentSetState ? plugin.component->vtbl->setState(plugin.component, stream)
                                                     : plugin.controller->vtbl->setState(plugin.controller, stream);
  // The release answers the references left. Anything but 0 means setState kept one of its own, so
  // this has to come after the call.
  if (memory) FUZZ_CHECK(vst3::goMemStreamRelease(memory) == 0, "setState kept a stream reference");
  if (host) FUZZ_CHECK(host->refs.balanced(), "setState kept a stream reference");

  // The empty LoaderSpec says that the plug-in has no custom loader, so a blob with a custom part
  // is expected to end in LoadedWithoutCustom.
  const Expected e = BlobModel(seen, ReadSpec{}).expect(LoaderSpec{}, [&](uint32_t id) { return before.count(id) > 0; });
  const std::map<uint32_t, double> loaded = valuesAfter(e, before);
  std::map<uint32_t, double> now;
  for (uint32_t id : plugin.parameterIds()) now[id] = plugin.value(id);
  // Looks up the ids of a in b, and at() throws on a missing one; the maps compared here share the
  // plug-in's parameter ids.
  auto same = [](const std::map<uint32_t, double>& a, const std::map<uint32_t, double>& b) {
    for (const auto& [id, v] : a)
      if (!sameBits(b.at(id), v)) return false;
    return true;
  };
  // The failing call may never be reached, so both a full load and no change are right. A mixture
  // of old and new values is not.
  if (mayFail) {
    // All or nothing.
    FUZZ_CHECK(same(now, before) || same(now, loaded), "a failing stream left some values loaded");
    if (r == abi::kResultOk) FUZZ_CHECK(e.outcome == Outcome::Loaded && same(now, loaded), "setState succeeded wrongly");
  } else {
    // A blob whose custom part had no loader answers kResultFalse although its values were taken,
    // so the result and the values are checked apart from each other.
    FUZZ_CHECK(r == (e.outcome == Outcome::Loaded ? abi::kResultOk : abi::kResultFalse), "setState answered %d", r);
    FUZZ_CHECK(same(now, loaded), "setState left other values than the blob's");
  }

  // Component and controller state are the same blob of the current values.
  std::vector<std::pair<uint32_t, double>> ordered;
  // Uses the values as they are now, so the two getState checks hold after a refused load as well.
  for (uint32_t id : plugin.parameterIds()) ordered.emplace_back(id, now[id]);
  const std::vector<uint8_t> expected = savedBlob(ordered);
  FUZZ_CHECK(getState(plugin.component, nullptr) == expected, "component getState differs");
  FUZZ_CHECK(getState(nullptr, plugin.controller) == expected, "controller getState differs");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The reads follow the header of state_input.h in order, 14 bytes in all with the starting
  // values, and what is left is the blob. Changing one here means changing stateSeed() too.
  Input in(data, size);
  const auto loaderKind = static_cast<Loader>(in.u8() % kLoaderCount);
  const uint8_t customBytes = in.u8();
  const uint8_t chunk = in.u8();
  const uint16_t failAt = in.u16();
  const uint8_t roadAndClass = in.u8();
  const auto road = static_cast<Road>(roadAndClass % kRoadCount);
  StartValues starts{};
  for (uint8_t& v : starts) v = in.u8();
  const std::span<const uint8_t> blob = in.rest();
  if (road == kManager) {
    const LoaderSpec loader{loaderKind != kNoLoader, loaderKind == kLoaderFails, customBytes};
    // In the header 0 means no limit and never, which FlakyReader expresses with the largest
    // values. loadThroughHost() gets the raw numbers, because there a chunk of 0 selects the
    // memory stream.
    loadThroughManager(starts, loader, chunk == 0 ? SIZE_MAX : chunk, failAt == 0 ? UINT64_MAX : failAt, blob);
  } else {
    loadThroughHost(starts, road, static_cast<uint8_t>(roadAndClass / kRoadCount), chunk, failAt, blob);
  }
  return 0;
}
