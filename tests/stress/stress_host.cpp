/*
 * Loads plug-in bundles, learns what their classes offer and drives instances through host cycles,
 * checking what comes back. Bundle::load runs discover once per library, and the ClassInfo records
 * it fills then size the buffers and steer the random input. An Instance takes its references when
 * constructed, and blocks run between its start and stop. The ids noted along the way and the
 * factory's count show afterwards whether anything was left alive. Threads share the map of loaded
 * bundles, guarded by a mutex, and the highest id, kept in an atomic.
 */
#include "tests/stress/stress_host.h"

#include <dlfcn.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>

#include "tests/host/fake_event_list.h"
#include "tests/host/fake_parameter_changes.h"
#include "tests/host/fake_stream.h"
#include "tests/host/local_function.h"
#include "tests/host/test_bundle/test_gain_ids.h"

namespace stress {

namespace {

constexpr double kRate = 48000.0;
constexpr uint32_t kStateVersion = 2;
constexpr char kStateMagic[] = "PLEXAS";

template <typename Function>
Function* symbolOf(void* handle, const char* name) {
  return reinterpret_cast<Function*>(dlsym(handle, name));
}

// The fixed-size field may lack a terminator, so the length is capped at n.
std::string text(const char* chars, size_t n) { return std::string(chars, strnlen(chars, n)); }

template <typename T>
void putLE(std::vector<uint8_t>& out, T v) {
  // Going through an unsigned integer of the same width makes the byte order independent of the
  // machine: a 32-bit 2 becomes 02 00 00 00. T must be 4 or 8 bytes wide, or the bit_cast does not
  // compile.
  auto u = std::bit_cast<std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>>(v);
  for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

template <typename T>
bool takeLE(const std::vector<uint8_t>& in, size_t& at, T& v) {
  // The subtraction cannot wrap as long as at starts within the buffer, since at moves only after
  // this check has passed. On failure at and v keep their values.
  if (in.size() - at < sizeof(T)) return false;
  std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t> u = 0;
  for (size_t i = 0; i < sizeof(T); ++i) u |= static_cast<decltype(u)>(in[at + i]) << (8 * i);
  at += sizeof(T);
  v = std::bit_cast<T>(u);
  return true;
}

bool isTestGain(const Bundle& bundle) { return bundle.name() == "PlexaTestGain"; }

}  // namespace

std::vector<BundlePath> builtBundles() {
  std::vector<BundlePath> paths{{"PlexaTestGain", STRESS_TEST_GAIN_BUNDLE}};
#ifdef STRESS_SUNDRIFT_BUNDLE
  paths.push_back({"Sundrift", STRESS_SUNDRIFT_BUNDLE});
#endif
  return paths;
}

bool ClassInfo::hasProgramParameter() const { return programParameter() != nullptr; }

const ParameterSpec* ClassInfo::programParameter() const {
  for (const ParameterSpec& p : parameters) {
    if (p.isProgram()) return &p;
  }
  return nullptr;
}

// The lock is held through loading and discovery, so a second caller waits and then gets the
// finished bundle. A failed load is kept too: it has no classes and a factory count of 0, and is
// not tried again. The returned reference stays valid because the map owns each bundle through a
// pointer and nothing is erased.
Bundle& Bundle::load(const BundlePath& path) {
  static std::mutex mu;
  static std::map<std::string, std::unique_ptr<Bundle>> loaded;
  std::lock_guard lock(mu);
  std::unique_ptr<Bundle>& slot = loaded[path.library];
  if (!slot) {
    void* handle = dlopen(path.library.c_str(), RTLD_NOW | RTLD_LOCAL);
    slot.reset(new Bundle(path.name, handle));
    slot->discover();
  }
  return *slot;
}

Bundle::Bundle(std::string name, void* handle) : name_(std::move(name)), handle_(handle) {
  if (handle_ == nullptr) return;
  auto* entry = symbolOf<bool(void*)>(handle_, "ModuleEntry");
  getFactory_ = symbolOf<void*()>(handle_, "GetPluginFactory");
  // The module's entry function must accept the handle before the factory may be used. Clearing
  // the pointer makes acquireFactory answer null from then on.
  if (entry == nullptr || !entry(handle_)) getFactory_ = nullptr;
  busCount_ = reinterpret_cast<BusCount>(testhost::localFunction(handle_, "GoComponentGetBusCount"));
}

abi::IPluginFactory* Bundle::acquireFactory() const {
  return getFactory_ != nullptr ? static_cast<abi::IPluginFactory*>(getFactory_()) : nullptr;
}

// Works in two passes because an Instance keeps a pointer to its ClassInfo: the vector must have
// stopped growing before the first instance is made. Each trial instance is released at the end of
// its round, before the factory reference is dropped.
void Bundle::discover() {
  abi::IPluginFactory* factory = acquireFactory();
  if (factory == nullptr) return;
  const int32_t n = factory->vtbl->countClasses(factory);
  for (int32_t i = 0; i < n; ++i) {
    abi::PClassInfo info{};
    if (factory->vtbl->getClassInfo(factory, i, &info) != abi::kResultOk) continue;
    ClassInfo c;
    // Copied by length, since a class id is binary and may contain zero bytes.
    c.cid.assign(reinterpret_cast<const char*>(info.cid), sizeof info.cid);
    c.name = text(info.name, sizeof info.name);
    classes_.push_back(c);
  }
  for (ClassInfo& c : classes_) {
    Instance instance(*this, c, factory);
    // A class whose instance lacks an interface stays in the list with zero channels and no
    // parameters.
    if (!instance.ok()) continue;
    abi::IComponent* comp = instance.component;
    abi::BusInfo bus{};
    if (comp->vtbl->getBusInfo(comp, abi::kAudio, abi::kInput, 0, &bus) == abi::kResultOk)
      c.inputChannels = bus.channelCount;
    if (comp->vtbl->getBusInfo(comp, abi::kAudio, abi::kOutput, 0, &bus) == abi::kResultOk)
      c.outputChannels = bus.channelCount;
    c.eventInputs = comp->vtbl->getBusCount(comp, abi::kEvent, abi::kInput);
    c.eventOutputs = comp->vtbl->getBusCount(comp, abi::kEvent, abi::kOutput);
    abi::IEditController* ctl = instance.controller;
    const int32_t params = ctl->vtbl->getParameterCount(ctl);
    for (int32_t i = 0; i < params; ++i) {
      abi::ParameterInfo info{};
      if (ctl->vtbl->getParameterInfo(ctl, i, &info) != abi::kResultOk) continue;
      c.parameters.push_back({info.id, info.stepCount, info.flags, info.defaultNormalizedValue});
    }
    void* units = nullptr;
    // Unit information is optional. Without it programCount stays 0, and a granted interface is
    // released right after use.
    if (comp->vtbl->unknown.queryInterface(comp, abi::IIDIUnitInfo.data(), &units) == abi::kResultOk) {
      auto* u = static_cast<abi::IUnitInfo*>(units);
      abi::ProgramListInfo list{};
      if (u->vtbl->getProgramListInfo(u, 0, &list) == abi::kResultOk) c.programCount = list.programCount;
      u->vtbl->unknown.release(u);
    }
  }
  factory->vtbl->unknown.release(factory);
}

bool Bundle::automatable(const ClassInfo&, const ParameterSpec& p) const {
  return !(isTestGain(*this) && p.id == testbundle::kFailParam);
}

void Bundle::noteId(uintptr_t id) {
  uintptr_t seen = highestId_.load();
  // Raises the maximum without a lock. A failed exchange reloads seen, so if one thread stores 7
  // while another tries 5, the second sees 7 and stops.
  while (id > seen && !highestId_.compare_exchange_weak(seen, id)) {
  }
}

bool Bundle::tableEmpty() const {
  // Without the lookup function nothing can be proved, so the answer is false and the tests fail
  // instead of passing unchecked.
  if (busCount_ == nullptr) return false;
  // Every class has an audio output bus, so a live instance answers at least 1.
  for (uintptr_t id = 1; id <= highestId(); ++id) {
    if (busCount_(id, abi::kAudio, abi::kOutput) != 0) return false;
  }
  return true;
}

// Both releases answer the count that remains. With nothing else held the steps give 2, 1 and 0,
// and adding 1 restores the count at fetch time, 1. One leaked reference would make it 2, and 0
// means there was no factory.
uint32_t Bundle::freshFactoryCount() const {
  abi::IPluginFactory* f = acquireFactory();
  if (f == nullptr) return 0;
  f->vtbl->unknown.addRef(f);
  f->vtbl->unknown.release(f);
  return f->vtbl->unknown.release(f) + 1;
}

// Creation gives the first reference and each successful query adds one, three in all. If a step
// fails its pointer stays null, ok() is false and release() drops just what was obtained.
Instance::Instance(Bundle& bundle, const ClassInfo& c, abi::IPluginFactory* factory) : cls(&c) {
  abi::IPluginFactory* f = factory != nullptr ? factory : bundle.acquireFactory();
  if (f == nullptr) return;
  void* obj = nullptr;
  if (f->vtbl->createInstance(f, c.cid.data(), abi::IIDIComponent.data(), &obj) == abi::kResultOk) {
    component = static_cast<abi::IComponent*>(obj);
    if (component->vtbl->unknown.queryInterface(component, abi::IIDIAudioProcessor.data(), &obj) == abi::kResultOk)
      audio = static_cast<abi::IAudioProcessor*>(obj);
    if (component->vtbl->unknown.queryInterface(component, abi::IIDIEditController.data(), &obj) == abi::kResultOk)
      controller = static_cast<abi::IEditController*>(obj);
    bundle.noteId(id());
  }
  if (factory == nullptr) f->vtbl->unknown.release(f);
}

Instance::~Instance() { release(); }

uintptr_t Instance::id() const {
  if (component == nullptr) return 0;
  uintptr_t w;
  // Reads the id straight from the object's memory at byte 88, so this depends on the layout the
  // bundle gives its component and must change with it.
  std::memcpy(&w, reinterpret_cast<const unsigned char*>(component) + 88, sizeof w);
  return w;
}

// Stops at the first refusal without undoing the earlier steps. Blocks processed afterwards must
// not be longer than maxBlock.
bool Instance::start(int32_t maxBlock) {
  if (!ok()) return false;
  if (component->vtbl->initialize(component, nullptr) != abi::kResultOk) return false;
  abi::SpeakerArrangement in = 0, out = 0;
  int32_t ins = 0, outs = 0;
  if (cls->inputChannels > 0 && audio->vtbl->getBusArrangement(audio, abi::kInput, 0, &in) == abi::kResultOk) ins = 1;
  if (audio->vtbl->getBusArrangement(audio, abi::kOutput, 0, &out) == abi::kResultOk) outs = 1;
  // Offers the instance the arrangements it just reported itself, with a bus count of 0 where
  // there was none to report.
  if (audio->vtbl->setBusArrangements(audio, &in, ins, &out, outs) != abi::kResultOk) return false;
  abi::ProcessSetup setup{abi::kRealtime, abi::kSample32, maxBlock, kRate};
  return audio->vtbl->setupProcessing(audio, &setup) == abi::kResultOk &&
         component->vtbl->setActive(component, 1) == abi::kResultOk &&
         audio->vtbl->setProcessing(audio, 1) == abi::kResultOk;
}

bool Instance::stop() {
  if (!ok()) return false;
  bool fine = audio->vtbl->setProcessing(audio, 0) == abi::kResultOk;
  // The call stands left of && so that it runs even when the step before was refused. terminate is
  // reached in the same way, and one refusal still makes the result false.
  fine = component->vtbl->setActive(component, 0) == abi::kResultOk && fine;
  return component->vtbl->terminate(component) == abi::kResultOk && fine;
}

void Instance::release() {
  if (controller != nullptr) controller->vtbl->unknown.release(controller);
  if (audio != nullptr) audio->vtbl->unknown.release(audio);
  if (component != nullptr) component->vtbl->unknown.release(component);
  // Cleared pointers make a second call harmless, as when the destructor follows an explicit
  // release.
  controller = nullptr;
  audio = nullptr;
  component = nullptr;
}

// Needs a component. While other threads hold references theirs are counted too, so the result is
// exact only once they have finished.
uint32_t Instance::count() const {
  component->vtbl->unknown.addRef(component);
  return component->vtbl->unknown.release(component);
}

const std::vector<double>& writtenValues() {
  // Multiples of 1/8 are exact in both float and double, which lets the checks compare with ==
  // instead of a tolerance.
  static const std::vector<double> values{0.0, 0.125, 0.25, 0.5, 0.75, 1.0};
  return values;
}

BlockBuffers::BlockBuffers(const ClassInfo& cls, int32_t n)
    : frames(n),
      in(static_cast<size_t>(cls.inputChannels), std::vector<float>(static_cast<size_t>(n))),
      out(static_cast<size_t>(cls.outputChannels), std::vector<float>(static_cast<size_t>(n))) {
  // The pointer lists are filled before their data() is stored in the buses, because growing them
  // could move their storage. The records point into this same object.
  for (auto& c : in) inPtrs.push_back(c.data());
  for (auto& c : out) outPtrs.push_back(c.data());
  inBus.numChannels = cls.inputChannels;
  inBus.channelBuffers32 = inPtrs.data();
  outBus.numChannels = cls.outputChannels;
  outBus.channelBuffers32 = outPtrs.data();
  data.processMode = abi::kRealtime;
  data.symbolicSampleSize = abi::kSample32;
  data.numSamples = n;
  data.numInputs = cls.inputChannels > 0 ? 1 : 0;
  data.numOutputs = 1;
  data.inputs = &inBus;
  data.outputs = &outBus;
}

void BlockBuffers::refill(Rng& rng) {
  for (auto& c : in) std::generate(c.begin(), c.end(), [&] { return rng.signal(); });
  for (auto& c : out) std::fill(c.begin(), c.end(), 0.0f);
}

bool BlockBuffers::outputFinite(float bound) const {
  for (const auto& c : out) {
    for (float x : c) {
      // NaN compares false with any bound, so finiteness has to be tested separately.
      if (!std::isfinite(x) || std::fabs(x) > bound) return false;
    }
  }
  return true;
}

namespace {

// The test gain writes input · 2g with g one of the values written to Gain
// (its programs use those values too), or leaves the sentinel 0 when a
// switched-off bus kept the block away from it.
std::string checkTestGainOutput(const BlockBuffers& block) {
  for (size_t c = 0; c < block.out.size(); ++c) {
    for (size_t i = 0; i < block.out[c].size(); ++i) {
      const float y = block.out[c][i];
      // Zero may be the untouched sentinel or a true result of zero gain or silent input, so it is
      // accepted.
      if (y == 0.0f) continue;
      const float x = c < block.in.size() ? block.in[c][i] : 0.0f;
      bool known = false;
      // Any listed gain may apply to any sample, since automation can change it within the block.
      // With x = 0.5 and g = 0.75 the expected output is 0.5 * 1.5 = 0.75.
      for (double g : writtenValues()) known = known || y == x * static_cast<float>(2.0 * g);
      if (!known)
        return "channel " + std::to_string(c) + " sample " + std::to_string(i) + ": " + std::to_string(y) +
               " is no gain of " + std::to_string(x);
    }
  }
  return {};
}

}  // namespace

// Builds random automation and notes, runs process once and checks the result code, the samples
// and then the returned notes. The first failure is reported.
std::string runRandomBlock(const Bundle& bundle, Instance& instance, BlockBuffers& block, Rng& rng) {
  const ClassInfo& cls = *instance.cls;
  block.refill(rng);

  testhost::FakeParameterChanges changes;
  std::vector<const ParameterSpec*> movable;
  for (const ParameterSpec& p : cls.parameters) {
    if (bundle.automatable(cls, p)) movable.push_back(&p);
  }
  const uint32_t queues = movable.empty() ? 0 : rng.below(4);
  for (uint32_t q = 0; q < queues; ++q) {
    const ParameterSpec& p = *movable[rng.below(static_cast<uint32_t>(movable.size()))];
    std::vector<testhost::FakePoint> points;
    int32_t offset = 0;
    const uint32_t n = 1 + rng.below(3);
    for (uint32_t k = 0; k < n && offset < block.frames; ++k) {
      // Offsets never decrease and stay inside the block: from 60 in a block of 64 the step is 0
      // to 3, so 63 is the last. Points may share an offset.
      offset += static_cast<int32_t>(rng.below(static_cast<uint32_t>(block.frames - offset)));
      points.push_back({offset, writtenValues()[rng.below(static_cast<uint32_t>(writtenValues().size()))]});
    }
    changes.add(p.id, std::move(points));
  }

  std::vector<abi::Event> notes;
  std::set<int16_t> pitches;
  if (cls.eventInputs > 0) {
    int32_t offset = 0;
    const uint32_t n = rng.below(5);
    for (uint32_t k = 0; k < n; ++k) {
      offset += static_cast<int32_t>(rng.below(static_cast<uint32_t>(block.frames - offset)));
      // Stays at or below 115 so that the pitch 12 higher, which the check below expects back, is
      // at most 127.
      const auto pitch = static_cast<int16_t>(rng.below(116));
      pitches.insert(pitch);
      notes.push_back(rng.below(2) == 0 ? testhost::noteOnEvent(offset, 0, pitch, 0.5f)
                                        : testhost::noteOffEvent(offset, 0, pitch, 0.0f));
    }
  }
  testhost::FakeEventList input(notes);
  testhost::FakeEventList output;

  block.data.inputParameterChanges = changes.get();
  block.data.inputEvents = cls.eventInputs > 0 ? input.get() : nullptr;
  block.data.outputEvents = output.get();
  const abi::tresult r = instance.audio->vtbl->process(instance.audio, &block.data);
  // The lists are locals of this call, so the block, which is used again, must not keep pointers
  // to them.
  block.data.inputParameterChanges = nullptr;
  block.data.inputEvents = nullptr;
  block.data.outputEvents = nullptr;
  if (r != abi::kResultOk) return "process answered " + std::to_string(r);

  if (isTestGain(bundle)) {
    if (std::string fault = checkTestGainOutput(block); !fault.empty()) return fault;
  } else if (!block.outputFinite(64.0f)) {
    return "output not finite or out of range";
  }
  // Fewer notes than were sent is accepted. A class without event inputs got none, so a single
  // output note fails here.
  if (output.added.size() > notes.size()) return "more output notes than input notes";
  for (const abi::Event& e : output.added) {
    if (e.type != abi::kNoteOnEvent && e.type != abi::kNoteOffEvent) return "output event of another type";
    const int16_t pitch = e.type == abi::kNoteOnEvent ? e.noteOn.pitch : e.noteOff.pitch;
    // An input pitch of 60 permits an output of 72. The set ignores how often and in which order
    // pitches were sent.
    if (!pitches.contains(static_cast<int16_t>(pitch - 12))) return "output note that no input note made";
    if (e.sampleOffset < 0 || e.sampleOffset >= block.frames) return "output note outside the block";
  }
  return {};
}

// Expects 6 magic bytes, a 4-byte version, a 4-byte count, 12 bytes per entry and a 4-byte zero
// marker, so one entry makes 30 bytes. A blob cut short may leave some values filled in while
// valid stays false.
StateBlob parseState(const std::vector<uint8_t>& bytes) {
  StateBlob blob;
  if (bytes.size() < 6 || std::memcmp(bytes.data(), kStateMagic, 6) != 0) return blob;
  size_t at = 6;
  uint32_t version = 0;
  int32_t count = 0;
  if (!takeLE(bytes, at, version) || version != kStateVersion || !takeLE(bytes, at, count) || count < 0) return blob;
  for (int32_t i = 0; i < count; ++i) {
    uint32_t id = 0;
    double value = 0;
    // A count larger than the data ends here, at the first entry that cannot be read in full.
    if (!takeLE(bytes, at, id) || !takeLE(bytes, at, value)) return blob;
    blob.values.emplace_back(id, value);
  }
  uint32_t marker = 1;
  // Requiring the position to equal the size also rejects extra bytes after the marker.
  blob.valid = takeLE(bytes, at, marker) && marker == 0 && at == bytes.size();
  return blob;
}

std::vector<uint8_t> makeState(const std::vector<std::pair<uint32_t, double>>& values) {
  std::vector<uint8_t> out(kStateMagic, kStateMagic + 6);
  putLE(out, kStateVersion);
  putLE(out, static_cast<int32_t>(values.size()));
  for (auto [id, value] : values) {
    putLE(out, id);
    putLE(out, value);
  }
  putLE(out, uint32_t{0});
  return out;
}

bool saveState(abi::IComponent* component, std::vector<uint8_t>& bytes) {
  testhost::FakeStream stream;
  if (component->vtbl->getState(component, stream.get()) != abi::kResultOk) return false;
  bytes = stream.data;
  // The bytes are handed over even when the component kept or over-released a stream reference;
  // the result then tells of it.
  return stream.refs.balanced();
}

bool loadState(abi::IComponent* component, const std::vector<uint8_t>& bytes) {
  testhost::FakeStream stream(bytes);
  return component->vtbl->setState(component, stream.get()) == abi::kResultOk && stream.refs.balanced();
}

// Tries every written value by three routes: the controller, automation and a state load. The
// instance is not reset in between, so each write starts from what the last one left.
std::map<abi::ParamID, std::set<double>> reachableValues(Bundle& bundle, const ClassInfo& cls) {
  std::map<abi::ParamID, std::set<double>> reach;
  for (const ParameterSpec& p : cls.parameters) {
    reach[p.id].insert(writtenValues().begin(), writtenValues().end());
    reach[p.id].insert(p.defaultValue);
  }
  Instance instance(bundle, cls);
  // If the instance cannot start, the answer holds just the written values and the defaults.
  if (!instance.start(64)) return reach;
  BlockBuffers block(cls, 64);
  const auto note = [&] {
    // All parameters are read after each write because selecting a program can move others as
    // well.
    for (const ParameterSpec& p : cls.parameters)
      reach[p.id].insert(instance.controller->vtbl->getParamNormalized(instance.controller, p.id));
  };
  const auto quietBlock = [&](abi::IParameterChanges* changes) {
    block.data.inputParameterChanges = changes;
    instance.audio->vtbl->process(instance.audio, &block.data);
    block.data.inputParameterChanges = nullptr;
  };
  note();
  for (const ParameterSpec& p : cls.parameters) {
    if (!bundle.automatable(cls, p)) continue;
    for (double v : writtenValues()) {
      instance.controller->vtbl->setParamNormalized(instance.controller, p.id, v);
      quietBlock(nullptr);  // applies a program selected while processing
      note();
      testhost::FakeParameterChanges changes{{p.id, {{0, v}}}};
      quietBlock(changes.get());
      note();
      loadState(instance.component, makeState({{p.id, v}}));
      note();
    }
  }
  instance.stop();
  return reach;
}

#if defined(__SANITIZE_THREAD__)
// Compilers announce ThreadSanitizer either by a predefined macro or through __has_feature. The
// second test is nested because a preprocessor without __has_feature could not parse it in the
// same condition.
#define STRESS_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define STRESS_THREAD_SANITIZER 1
#endif
#endif

// ThreadSanitizer makes every access many times slower.
#ifdef STRESS_THREAD_SANITIZER
constexpr int kSlowdown = 2;
#else
constexpr int kSlowdown = 1;
#endif

// At least one round remains whatever the divisor: with a slowdown of 2, 200 becomes 100 and 1
// stays 1 instead of 0.
int rounds(int full) { return std::max(1, full / kSlowdown); }

std::chrono::steady_clock::time_point deadline(double seconds) {
  // The steady clock does not jump when the system time is set, and the cast turns fractional
  // seconds into its ticks.
  return std::chrono::steady_clock::now() +
         std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace stress
