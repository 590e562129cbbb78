// A long run of the built bundle (Sundrift.vst3, or the test gain bundle
// when Sundrift is not built), loaded with dlopen: one instance of each
// class, blocks of random automation and random notes, and now and then a
// state round trip and a fresh instance. Reports the process's peak and
// resident memory at the start and the end, and fails when memory grew.
//
// Duration: SUNDRIFT_SOAK_SECONDS when set; otherwise the value of
// --benchmark_min_time (so the short mode stays short); otherwise ten
// minutes. SUNDRIFT_SOAK_BUNDLE names another bundle library.

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "plexa/vst3/abi.h"
#include "plexa/vst3/memory_stream.h"

namespace {

namespace abi = plexa::vst3::abi;

constexpr int32_t kBlock = 256;
constexpr double kRate = 48000;
constexpr double kDefaultSeconds = 600;
// The short mode still runs this long, so that the check means something.
constexpr double kLeastSeconds = 1;
// Blocks between state round trips and instance renewals.
constexpr uint64_t kRenewEvery = 512;
// Growth allowed between the end of the warm-up and the end of the run.
constexpr int64_t kGrowthLimitKiB = 4096;
constexpr int kMaxQueues = 8;
constexpr int kMaxPoints = 4;
constexpr int kMaxNotes = 8;

// --- /proc/self/status

int64_t statusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  // The colon makes the match cover a whole field name; strtoll then skips the blanks and stops at
  // the unit, so "VmRSS:   5120 kB" gives 5120. A file that can't be opened ends the loop at once
  // and gives -1, which Soak reports as unreadable.
  const std::string key = std::string(field) + ":";
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) return std::strtoll(line.c_str() + key.size(), nullptr, 10);
  }
  return -1;
}

// --- duration

// The number after --benchmark_min_time= on the command line (a trailing
// unit such as "s" is ignored); negative when absent.
double minTimeArgument() {
  std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
  std::string arg;
  const std::string key = "--benchmark_min_time=";
  // The kernel ends each argument with a NUL byte, so NUL serves as the line delimiter and an
  // argument with spaces stays whole.
  while (std::getline(cmdline, arg, '\0')) {
    if (arg.rfind(key, 0) == 0) {
      char* end = nullptr;
      double v = std::strtod(arg.c_str() + key.size(), &end);
      if (end != arg.c_str() + key.size() && std::isfinite(v) && v >= 0) return v;
    }
  }
  return -1;
}

// A variable that is unset, not a number, zero or negative falls through to the command line. Only
// the command-line value is raised to the least duration: 0.2 from the variable stays 0.2, whereas
// --benchmark_min_time=0.01s gives 1.
double soakSeconds() {
  if (const char* env = std::getenv("SUNDRIFT_SOAK_SECONDS")) {
    char* end = nullptr;
    double v = std::strtod(env, &end);
    if (end != env && std::isfinite(v) && v > 0) return v;
  }
  double arg = minTimeArgument();
  if (arg >= 0) return std::max(arg, kLeastSeconds);
  return kDefaultSeconds;
}

// --- the bundle

std::string bundleLibrary() {
  if (const char* env = std::getenv("SUNDRIFT_SOAK_BUNDLE")) return env;
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  // Two steps up from the executable: build/bench/soak gives build, and the first candidate is
  // then build/Sundrift.vst3/Contents/x86_64-linux/Sundrift.so.
  const std::filesystem::path build = self.parent_path().parent_path();
  for (const char* name : {"Sundrift", "PlexaTestGain"}) {
    std::filesystem::path lib =
        build / (std::string(name) + ".vst3") / "Contents" / "x86_64-linux" / (std::string(name) + ".so");
    if (std::filesystem::exists(lib, ec)) return lib.string();
  }
  return {};
}

// A null factory stands for a failure at any step of loading, even when handle is set. Plugin and
// classesOf call through factory without a test, so Soak checks it first.
struct Module {
  void* handle = nullptr;
  abi::IPluginFactory* factory = nullptr;
};

// Loaded and entered once; the factory reference is kept for the process.
const Module& module() {
  // The lambda runs on the first call only, and its result is kept even when loading failed, so
  // later calls don't try again. The handle is never closed, because the factory and the instances
  // run code that lives in the library.
  static const Module m = [] {
    Module mod;
    mod.handle = dlopen(bundleLibrary().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (mod.handle == nullptr) return mod;
    auto* entry = reinterpret_cast<bool (*)(void*)>(dlsym(mod.handle, "ModuleEntry"));
    auto* get = reinterpret_cast<void* (*)()>(dlsym(mod.handle, "GetPluginFactory"));
    if (entry != nullptr && get != nullptr && entry(mod.handle)) mod.factory = static_cast<abi::IPluginFactory*>(get());
    return mod;
  }();
  return m;
}

// --- host records without allocation

class Rng {
 public:
  // Xorshift maps a zero state to zero forever, so the added 1 gives seed 0 a usable start.
  explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint64_t next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return s;
  }
  uint32_t below(uint32_t n) { return n == 0 ? 0 : static_cast<uint32_t>(next() % n); }
  // Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2^-53: the result
  // runs from 0 up to but not including 1.
  double unit() { return static_cast<double>(next() >> 11) * 0x1p-53; }

 private:
  uint64_t s;
};

abi::tresult refuseQuery(void*, const abi::TUID, void** obj) {
  if (obj != nullptr) *obj = nullptr;
  return abi::kNoInterface;
}
// Serves as both addRef and release. The records are locals of Soak and aren't freed by counting,
// so a plug-in's references don't keep a record alive.
uint32_t fixedCount(void*) { return 1; }

// Only the first count entries of offsets and values belong to the current block; what an earlier
// block wrote may remain behind them, so readers must go by count.
struct Queue {
  abi::IParamValueQueue iface;  // first: the record's address is the interface
  abi::ParamID id = 0;
  int32_t count = 0;
  std::array<int32_t, kMaxPoints> offsets{};
  std::array<double, kMaxPoints> values{};
};

struct Changes {
  abi::IParameterChanges iface;
  int32_t count = 0;
  std::array<Queue, kMaxQueues> queues{};
};

struct Events {
  abi::IEventList iface;
  int32_t count = 0;
  std::array<abi::Event, kMaxNotes> events{};
  int32_t added = 0;
};

constexpr abi::IParamValueQueueVtbl kQueueTable = {
    {refuseQuery, fixedCount, fixedCount},
    [](void* s) { return static_cast<Queue*>(s)->id; },
    [](void* s) { return static_cast<Queue*>(s)->count; },
    [](void* s, int32_t i, int32_t* offset, double* value) -> abi::tresult {
      auto* q = static_cast<Queue*>(s);
      if (i < 0 || i >= q->count || offset == nullptr || value == nullptr) return abi::kInvalidArgument;
      *offset = q->offsets[static_cast<size_t>(i)];
      *value = q->values[static_cast<size_t>(i)];
      return abi::kResultOk;
    },
    [](void*, int32_t, double, int32_t*) -> abi::tresult { return abi::kResultFalse; },
};

constexpr abi::IParameterChangesVtbl kChangesTable = {
    {refuseQuery, fixedCount, fixedCount},
    [](void* s) { return static_cast<Changes*>(s)->count; },
    [](void* s, int32_t i) -> abi::IParamValueQueue* {
      auto* c = static_cast<Changes*>(s);
      return i >= 0 && i < c->count ? &c->queues[static_cast<size_t>(i)].iface : nullptr;
    },
    [](void*, const abi::ParamID*, int32_t*) -> abi::IParamValueQueue* { return nullptr; },
};

// Serves input and output lists alike. The last entry only counts the event it is given and drops
// its contents, so output of any length needs no storage; Soak compares that count with the number
// of input notes after the block.
constexpr abi::IEventListVtbl kEventsTable = {
    {refuseQuery, fixedCount, fixedCount},
    [](void* s) { return static_cast<Events*>(s)->count; },
    [](void* s, int32_t i, abi::Event* e) -> abi::tresult {
      auto* l = static_cast<Events*>(s);
      if (i < 0 || i >= l->count || e == nullptr) return abi::kInvalidArgument;
      *e = l->events[static_cast<size_t>(i)];
      return abi::kResultOk;
    },
    [](void* s, abi::Event*) -> abi::tresult {
      ++static_cast<Events*>(s)->added;
      return abi::kResultOk;
    },
};

// --- one instance

struct ClassChoice {
  std::string cid;
  int32_t inChannels = 0;
  int32_t outChannels = 0;
  bool notes = false;
  std::vector<abi::ParamID> params;
};

// Owns up to three references to one component: the one from createInstance and one for each
// queryInterface that succeeded. The constructor returns early on failure without reporting it, so
// callers must test ready before they process; the destructor copes with pointers left null.
class Plugin {
 public:
  explicit Plugin(const ClassChoice& c) : cls(c) {
    void* obj = nullptr;
    abi::IPluginFactory* f = module().factory;
    if (f->vtbl->createInstance(f, c.cid.data(), abi::IIDIComponent.data(), &obj) != abi::kResultOk) return;
    component = static_cast<abi::IComponent*>(obj);
    // Both interfaces are asked of the component itself, so a class whose component doesn't offer
    // IEditController stays not ready.
    if (component->vtbl->unknown.queryInterface(component, abi::IIDIAudioProcessor.data(), &obj) == abi::kResultOk)
      audio = static_cast<abi::IAudioProcessor*>(obj);
    if (component->vtbl->unknown.queryInterface(component, abi::IIDIEditController.data(), &obj) == abi::kResultOk)
      controller = static_cast<abi::IEditController*>(obj);
    if (audio == nullptr || controller == nullptr) return;
    // The plug-in's current arrangements are read and then proposed back to it, so no layout is
    // forced on it. A class without an audio input bus keeps ins at 0.
    abi::SpeakerArrangement in = 0, out = 0;
    int32_t ins = 0;
    if (component->vtbl->getBusCount(component, abi::kAudio, abi::kInput) > 0 &&
        audio->vtbl->getBusArrangement(audio, abi::kInput, 0, &in) == abi::kResultOk)
      ins = 1;
    audio->vtbl->getBusArrangement(audio, abi::kOutput, 0, &out);
    abi::ProcessSetup setup{abi::kRealtime, abi::kSample32, kBlock, kRate};
    // The steps follow the life cycle of a VST 3 component. The chain stops at the first refusal,
    // so no later step runs on a component that turned down an earlier one.
    ready = component->vtbl->initialize(component, nullptr) == abi::kResultOk &&
            audio->vtbl->setBusArrangements(audio, &in, ins, &out, 1) == abi::kResultOk &&
            audio->vtbl->setupProcessing(audio, &setup) == abi::kResultOk &&
            component->vtbl->setActive(component, 1) == abi::kResultOk &&
            audio->vtbl->setProcessing(audio, 1) == abi::kResultOk;
  }
  ~Plugin() {
    if (ready) {
      audio->vtbl->setProcessing(audio, 0);
      component->vtbl->setActive(component, 0);
    }
    if (component != nullptr) component->vtbl->terminate(component);
    if (controller != nullptr) controller->vtbl->unknown.release(controller);
    if (audio != nullptr) audio->vtbl->unknown.release(audio);
    if (component != nullptr) component->vtbl->unknown.release(component);
  }
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;

  // getState into a memory stream of this program's own (the framework's, linked
  // in here), then setState from it.
  bool roundTripState() {
    plexa::vst3::MemoryStream* memory = plexa::vst3::goMemStreamNew(1);
    if (memory == nullptr) return false;
    abi::IBStream* stream = &memory->stream;
    int64_t at = 0;
    // Writing moves the stream's position past the data, so without the seek to the start setState
    // would read from the end. The chain also keeps setState from running when getState has
    // failed.
    bool fine = component->vtbl->getState(component, stream) == abi::kResultOk &&
                stream->vtbl->seek(stream, 0, 0, &at) == abi::kResultOk &&
                component->vtbl->setState(component, stream) == abi::kResultOk;
    // Runs whether or not the round trip succeeded, so a refused state doesn't leave a stream
    // behind.
    stream->vtbl->unknown.release(stream);
    return fine;
  }

  // A reference, not a copy: the ClassChoice must outlive the instance and stay where it is, so
  // the vector that holds it must not grow meanwhile. In Soak, plugins is declared after classes
  // and is therefore destroyed first.
  const ClassChoice& cls;
  abi::IComponent* component = nullptr;
  abi::IAudioProcessor* audio = nullptr;
  abi::IEditController* controller = nullptr;
  bool ready = false;
};

// Works in two passes: the first collects the IDs, the second creates a probe instance of each
// class and reads its channels, event input and parameters. By then the vector no longer grows,
// which the reference held by each probe depends on.
std::vector<ClassChoice> classesOf(abi::IPluginFactory* f) {
  std::vector<ClassChoice> out;
  const int32_t n = f->vtbl->countClasses(f);
  for (int32_t i = 0; i < n; ++i) {
    abi::PClassInfo info{};
    if (f->vtbl->getClassInfo(f, i, &info) != abi::kResultOk) continue;
    ClassChoice c;
    c.cid.assign(reinterpret_cast<const char*>(info.cid), sizeof info.cid);
    out.push_back(c);
  }
  for (ClassChoice& c : out) {
    Plugin probe(c);
    // A class that fails its set-up stays in the list with zero channels and no parameters. Soak
    // creates it again, finds it not ready and reports a fault, so it isn't passed over silently.
    if (!probe.ready) continue;
    abi::BusInfo bus{};
    if (probe.component->vtbl->getBusInfo(probe.component, abi::kAudio, abi::kInput, 0, &bus) == abi::kResultOk)
      c.inChannels = bus.channelCount;
    if (probe.component->vtbl->getBusInfo(probe.component, abi::kAudio, abi::kOutput, 0, &bus) == abi::kResultOk)
      c.outChannels = bus.channelCount;
    c.notes = probe.component->vtbl->getBusCount(probe.component, abi::kEvent, abi::kInput) > 0;
    const int32_t params = probe.controller->vtbl->getParameterCount(probe.controller);
    for (int32_t p = 0; p < params; ++p) {
      abi::ParameterInfo pi{};
      if (probe.controller->vtbl->getParameterInfo(probe.controller, p, &pi) != abi::kResultOk) continue;
      // The test gain's "Fail" switch makes its processor throw on purpose.
      if (std::u16string_view(pi.title) == u"Fail") continue;
      c.params.push_back(pi.id);
    }
  }
  return out;
}

// One block's random automation and notes.
void randomize(Changes& changes, Events& events, const ClassChoice& c, Rng& rng) {
  // Gives 0 to 8 queues. A class without parameters gets none, since there would be no ID to pick
  // from; the same ID may be drawn for several queues of one block.
  changes.count = c.params.empty() ? 0 : static_cast<int32_t>(rng.below(kMaxQueues + 1));
  for (int32_t q = 0; q < changes.count; ++q) {
    Queue& queue = changes.queues[static_cast<size_t>(q)];
    queue.id = c.params[rng.below(static_cast<uint32_t>(c.params.size()))];
    queue.count = 1 + static_cast<int32_t>(rng.below(kMaxPoints));
    int32_t offset = 0;
    for (int32_t p = 0; p < queue.count; ++p) {
      // The step is drawn from what is left of the block, so offsets never fall and stay at most
      // 255: from 200 the step is 0 to 55, and from 255 it can only be 0.
      offset += static_cast<int32_t>(rng.below(static_cast<uint32_t>(kBlock - offset)));
      queue.offsets[static_cast<size_t>(p)] = offset;
      queue.values[static_cast<size_t>(p)] = rng.unit();
    }
  }
  events.count = c.notes ? static_cast<int32_t>(rng.below(kMaxNotes + 1)) : 0;
  int32_t offset = 0;
  for (int32_t i = 0; i < events.count; ++i) {
    abi::Event& e = events.events[static_cast<size_t>(i)];
    e = abi::Event{};
    offset += static_cast<int32_t>(rng.below(static_cast<uint32_t>(kBlock - offset)));
    e.sampleOffset = offset;
    e.type = rng.below(2) == 0 ? abi::kNoteOnEvent : abi::kNoteOffEvent;
    e.noteOn.pitch = static_cast<int16_t>(rng.below(128));
    e.noteOn.velocity = static_cast<float>(rng.unit());
    e.noteOn.noteId = -1;
  }
}

void Soak(benchmark::State& state) {
  const Module& mod = module();
  if (mod.factory == nullptr) {
    state.SkipWithError(("cannot load the bundle '" + bundleLibrary() + "': build Sundrift or PlexaTestGain").c_str());
    return;
  }
  const std::vector<ClassChoice> classes = classesOf(mod.factory);
  if (classes.empty()) {
    state.SkipWithError("the bundle offers no class");
    return;
  }
  const double seconds = soakSeconds();

  std::vector<std::unique_ptr<Plugin>> plugins;
  for (const ClassChoice& c : classes) plugins.push_back(std::make_unique<Plugin>(c));
  std::vector<std::vector<float>> in(2, std::vector<float>(kBlock)), out(2, std::vector<float>(kBlock));
  float* inPtrs[2] = {in[0].data(), in[1].data()};
  float* outPtrs[2] = {out[0].data(), out[1].data()};
  Changes changes{{&kChangesTable}};
  for (Queue& q : changes.queues) q.iface.vtbl = &kQueueTable;
  Events input{{&kEventsTable}};
  Events output{{&kEventsTable}};
  Rng rng(2026);

  uint64_t blocks = 0;
  std::string fault;
  int64_t rssStart = 0, hwmStart = 0;
  // Takes one instance through one block, with buffers and records that all instances share, so
  // calls must not overlap. It reports by setting fault, where a later message replaces an earlier
  // one.
  const auto runBlock = [&](Plugin& p) {
    const ClassChoice& c = p.cls;
    for (auto& ch : in) {
      for (float& x : ch) x = static_cast<float>(2 * rng.unit() - 1);
    }
    randomize(changes, input, c, rng);
    abi::AudioBusBuffers inBus{};
    inBus.numChannels = c.inChannels;
    inBus.channelBuffers32 = inPtrs;
    abi::AudioBusBuffers outBus{};
    outBus.numChannels = c.outChannels;
    outBus.channelBuffers32 = outPtrs;
    abi::ProcessData data{};
    data.processMode = abi::kRealtime;
    data.symbolicSampleSize = abi::kSample32;
    data.numSamples = kBlock;
    data.numInputs = c.inChannels > 0 ? 1 : 0;
    data.numOutputs = 1;
    data.inputs = &inBus;
    data.outputs = &outBus;
    data.inputParameterChanges = &changes.iface;
    data.inputEvents = c.notes ? &input.iface : nullptr;
    data.outputEvents = &output.iface;
    output.added = 0;
    if (p.audio->vtbl->process(p.audio, &data) != abi::kResultOk) fault = "process refused a block";
    for (int32_t ch = 0; ch < c.outChannels && ch < 2; ++ch) {
      for (float y : out[static_cast<size_t>(ch)]) {
        if (!std::isfinite(y)) fault = "non-finite output";
      }
    }
    // For a class without note input, randomize sets input.count to 0, so a single output event is
    // already a fault.
    if (output.added > input.count) fault = "more output notes than input notes";
    ++blocks;
  };

  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const auto end =
        start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    bool warm = false;
    for (uint64_t round = 0; fault.empty(); ++round) {
      for (std::unique_ptr<Plugin>& p : plugins) {
        if (!p->ready) {
          fault = "an instance refused its set-up";
          break;
        }
        runBlock(*p);
      }
      // A first baseline for runs that end before the first renewal, in round 511; without it such
      // a run would be compared with 0.
      if (round == 0) {
        rssStart = statusKiB("VmRSS");
        hwmStart = statusKiB("VmHWM");
      }
      if (round % kRenewEvery == kRenewEvery - 1) {
        // Every instance's state goes round, and one instance is made anew.
        for (std::unique_ptr<Plugin>& p : plugins) {
          if (!p->roundTripState()) fault = "state round trip refused";
        }
        // Takes the instances in turn: with three classes, rounds 511, 1023, 1535 and 2047 renew
        // instances 0, 1, 2 and 0.
        const size_t k = static_cast<size_t>(round / kRenewEvery) % plugins.size();
        // The new instance is complete before the assignment destroys the old one, so two of one
        // class exist for a moment and the peak can include both.
        plugins[k] = std::make_unique<Plugin>(classes[k]);
        // The baseline is taken again once every path has run at least once.
        if (!warm) {
          warm = true;
          rssStart = statusKiB("VmRSS");
          hwmStart = statusKiB("VmHWM");
        }
      }
      // The clock is read in one round of 64, so a run can go on for up to 64 rounds past its end.
      if ((round & 63) == 0 && std::chrono::steady_clock::now() >= end) break;
    }
  }

  const int64_t rssEnd = statusKiB("VmRSS");
  const int64_t hwmEnd = statusKiB("VmHWM");
  state.counters["seconds"] = seconds;
  state.counters["blocks"] = static_cast<double>(blocks);
  state.counters["VmRSS_start_KiB"] = static_cast<double>(rssStart);
  state.counters["VmRSS_end_KiB"] = static_cast<double>(rssEnd);
  state.counters["VmHWM_start_KiB"] = static_cast<double>(hwmStart);
  state.counters["VmHWM_end_KiB"] = static_cast<double>(hwmEnd);
  // Unreadable figures must be ruled out before the subtraction, where -1 would pass for a size.
  // Growth of exactly the limit is still accepted: 100000 to 104096 KiB passes, 104097 fails. Both
  // figures are checked because the resident size can fall again, while the peak keeps a passing
  // rise.
  if (!fault.empty()) {
    state.SkipWithError(fault.c_str());
  } else if (rssStart < 0 || rssEnd < 0 || hwmStart < 0 || hwmEnd < 0) {
    state.SkipWithError("cannot read /proc/self/status");
  } else if (rssEnd - rssStart > kGrowthLimitKiB || hwmEnd - hwmStart > kGrowthLimitKiB) {
    std::ostringstream msg;
    msg << "memory grew: VmRSS " << rssStart << " -> " << rssEnd << " KiB, VmHWM " << hwmStart << " -> " << hwmEnd
        << " KiB";
    state.SkipWithError(msg.str().c_str());
  }
}

// One iteration is the whole soak; its length comes from soakSeconds.
BENCHMARK(Soak)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
