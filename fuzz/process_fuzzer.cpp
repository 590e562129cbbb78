// The audio path from any host block: sample counts (negative, zero, longer
// than the setup's maximum), bus records with any channel counts, missing
// channel arrays and channel pointers, in-place buffers, parameter queues
// with any ids, values and offsets, events of any type and fields, any
// transport, and the processing, activation and bus switches in between.
// Each block's buffers sit between guard zones in one arena. Checked: the
// host's memory outside the output buffers of mapped buses is never
// written, inputs are only read, a mapped output is written in full and,
// from finite input, stays finite, and output notes are well-formed.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz/check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/hosted_plugin.h"
#include "fuzz/process_input.h"
#include "tests/host/fake_event_list.h"
#include "tests/host/fake_parameter_changes.h"

namespace {

using namespace sundrift::fuzz;
using namespace sundrift::fuzz::processinput;

// Length in floats of the gap before, between and after channels. A stray write up to 16 samples
// past a channel's end lands in a gap, where the comparison at the end of block() looks for it.
constexpr size_t kGuard = 16;
constexpr uint32_t kGuardBits = 0x7FA5A5A5;   // a NaN no arithmetic produces
constexpr uint32_t kUnwrittenBits = 0xFFC0FFEE;  // the outputs before the block

// A parameter a plug-in module lets throw on purpose (the test bundle's
// "Fail"): its values stay below the level that makes it throw.
bool throwsOnPurpose(uint32_t id) {
#ifdef SUNDRIFT_FUZZ_THROWING_PARAM
  return id == SUNDRIFT_FUZZ_THROWING_PARAM;
#else
  (void)id;
  return false;
#endif
}
// The negated comparison also catches NaN, which is not below 0.5: for such a parameter NaN and
// 0.7 both become 0.25, while 0.4 passes unchanged.
double safeValue(uint32_t id, double v) { return throwsOnPurpose(id) && !(v < 0.5) ? 0.25 : v; }

// Both marker patterns are NaNs, and a NaN is unequal even to itself, so floats are matched by
// their bits.
bool sameBits(float f, uint32_t bits) { return std::bit_cast<uint32_t>(f) == bits; }

struct BusState {
  int32_t channels = 0;
  bool active = false;
};

// One plug-in instance with a host-side mirror of its state. The mirror follows a switch only when
// the call returns kResultOk. block() derives the expected answer and the writable memory from
// setUp, processing and the output buses, so a state change that bypasses the mirror would make
// its checks wrong.
class Session {
 public:
  explicit Session(Input& in) : plugin(static_cast<int32_t>(in.u8() % HostedPlugin::classCount())) {
    for (int32_t dir : {abi::kInput, abi::kOutput}) {
      std::vector<BusState>& buses = dir == abi::kInput ? inputs : outputs;
      const int32_t count = c().getBusCount(plugin.component, abi::kAudio, dir);
      for (int32_t i = 0; i < count; ++i) {
        abi::BusInfo info{};
        FUZZ_CHECK(c().getBusInfo(plugin.component, abi::kAudio, dir, i, &info) == abi::kResultOk, "getBusInfo");
        buses.push_back({info.channelCount, (info.flags & abi::kDefaultActive) != 0});
      }
    }
    // Flags, block size and rate are read even when kSetup is clear, so the position of the
    // following steps does not depend on the flags.
    const uint8_t flags = in.u8();
    const auto maxBlock = static_cast<int16_t>(in.u16());
    const double rate = kSampleRates[in.u8() % std::size(kSampleRates)];
    if (flags & kSetup) {
      abi::ProcessSetup setup{abi::kRealtime, (flags & kSetup64) ? abi::kSample64 : abi::kSample32, maxBlock, rate};
      setUp = p().setupProcessing(plugin.processor, &setup) == abi::kResultOk;
    }
    if (flags & kActivate) active = c().setActive(plugin.component, 1) == abi::kResultOk;
    if (flags & kProcessing) processing = p().setProcessing(plugin.processor, 1) == abi::kResultOk;
  }

  void run(Input& in) {
    // Each step takes at least its selector byte, so the loop ends. A step cut short by the end of
    // the input still runs, with zeros for the bytes it lacks.
    while (!in.empty()) {
      switch (in.u8() % kStepCount) {
        case kBlock: block(in); break;
        case kToggle: toggle(in); break;
        default: edit(in); break;
      }
    }
    // Processing goes off before the component is deactivated, the reverse of the order in which
    // the constructor switches them on.
    if (processing) p().setProcessing(plugin.processor, 0);
    if (active) c().setActive(plugin.component, 0);
  }

 private:
  const abi::IComponentVtbl& c() const { return *plugin.component->vtbl; }
  const abi::IAudioProcessorVtbl& p() const { return *plugin.processor->vtbl; }

  void toggle(Input& in) {
    const uint8_t which = in.u8() % 4;
    const bool on = (in.u8() & 1) != 0;
    const uint8_t bus = in.u8();
    if (which == 3) {
      const auto maxBlock = static_cast<int16_t>(in.u16());
      abi::ProcessSetup setup{abi::kRealtime, abi::kSample32, maxBlock, kSampleRates[bus % std::size(kSampleRates)]};
      if (p().setupProcessing(plugin.processor, &setup) == abi::kResultOk) setUp = true;
    } else if (which == 0) {
      if (p().setProcessing(plugin.processor, on) == abi::kResultOk) processing = on;
    } else if (which == 1) {
      if (c().setActive(plugin.component, on) == abi::kResultOk) active = on;
    } else {
      // The low bit is the direction and the next two bits the index: 5 gives direction 1, index
      // 2. The index can exceed the real buses, hence the size check before the mirror is changed.
      const int32_t dir = bus & 1;
      const int32_t index = (bus >> 1) % 4;
      if (c().activateBus(plugin.component, abi::kAudio, dir, index, on) == abi::kResultOk) {
        std::vector<BusState>& buses = dir == abi::kInput ? inputs : outputs;
        if (index < static_cast<int32_t>(buses.size())) buses[static_cast<size_t>(index)].active = on;
      }
    }
  }

  void edit(Input& in) {
    const std::vector<uint32_t>& ids = plugin.parameterIds();
    const uint8_t which = in.u8();
    const double value = in.f64();
    if (ids.empty()) return;
    const uint32_t id = ids[which % ids.size()];
    plugin.controller->vtbl->setParamNormalized(plugin.controller, id, safeValue(id, value));
  }

  uint32_t parameterId(Input& in) {
    const std::vector<uint32_t>& ids = plugin.parameterIds();
    // One value past the list stands for an arbitrary id: with 3 ids, byte 5 gives ids[1], while
    // byte 7 gives 3, so the next four bytes become the id.
    const size_t which = in.u8() % (ids.size() + 1);
    return which < ids.size() ? ids[which] : in.u32();
  }

  // One host bus record and where its channels live in the arena.
  struct Record {
    int32_t channels = 0;
    uint8_t flags = 0;
    std::vector<size_t> offsets;  // arena offset of each channel
    std::vector<float*> pointers;
  };

  // Builds one host block from the input, passes it to process() and checks the answer and the
  // memory. The order matters: lay out the arena, fill it, snapshot it, take pointers, process,
  // compare.
  void block(Input& in) {
    const int32_t n = static_cast<int16_t>(in.u16());
    const uint8_t flags = in.u8();
    uint32_t seed = in.u8() * 2654435761u + 1;
    // A negative n gives empty channels here, while data.numSamples still passes the negative
    // count on.
    const size_t length = static_cast<size_t>(std::max(n, 0));
    std::vector<Record> ins(in.u8() % 4), outs(in.u8() % 4);
    for (std::vector<Record>* side : {&ins, &outs}) {
      for (Record& r : *side) {
        r.channels = in.u8() % 4;
        r.flags = in.u8();
      }
    }

    // The arena: a guard zone before and after every channel.
    std::vector<float> arena(kGuard);
    // Offsets are recorded instead of pointers because a resize may move the arena. With n = 4 and
    // one input of two channels, the channels start at 16 and 36 and the arena grows to 56 floats.
    auto place = [&](Record& r) {
      for (int32_t ch = 0; ch < r.channels; ++ch) {
        r.offsets.push_back(arena.size());
        arena.resize(arena.size() + length + kGuard);
      }
    };
    for (Record& r : ins) place(r);
    const bool inPlace = (flags & kInPlace) && !ins.empty() && !outs.empty();
    for (size_t i = 0; i < outs.size(); ++i) {
      // The first output shares the first input's channels, so it takes no new space and its own
      // channel count is dropped; its flags stay its own.
      if (inPlace && i == 0) {
        outs[0].channels = ins[0].channels;
        outs[0].offsets = ins[0].offsets;
        continue;
      }
      place(outs[i]);
    }
    std::fill(arena.begin(), arena.end(), std::bit_cast<float>(kGuardBits));
    const bool wild = (flags & kWild) != 0;
    auto sample = [&]() {
      seed = seed * 1664525u + 1013904223u;
      if (wild) return std::bit_cast<float>(seed);
      return static_cast<float>(static_cast<int32_t>(seed) >> 8) * 0x1p-20f;  // within ±8
    };
    for (Record& r : ins)
      for (size_t off : r.offsets) std::generate_n(arena.begin() + static_cast<ptrdiff_t>(off), length, sample);
    // An in-place first output is left out, as filling it would wipe the input samples it shares.
    for (size_t i = inPlace ? 1 : 0; i < outs.size(); ++i)
      for (size_t off : outs[i].offsets)
        std::fill_n(arena.begin() + static_cast<ptrdiff_t>(off), length, std::bit_cast<float>(kUnwrittenBits));
    // Taken once inputs, outputs and guards are filled; a change to the arena between here and
    // process() would be reported as a stray write.
    const std::vector<float> before = arena;

    std::vector<abi::AudioBusBuffers> inRecords, outRecords;
    auto records = [&](std::vector<Record>& side, std::vector<abi::AudioBusBuffers>& out) {
      for (Record& r : side) {
        // The arena has its final size by now, so these pointers hold. They live in the Record,
        // which must outlast process().
        for (size_t off : r.offsets) r.pointers.push_back(arena.data() + off);
        if ((r.flags & kNullChannel) && !r.pointers.empty()) r.pointers.back() = nullptr;
        abi::AudioBusBuffers b{};
        b.numChannels = r.channels;
        // Exactly numChannels pointers: ASan sees a read past them.
        b.channelBuffers32 = (r.flags & kNoChannelArray) ? nullptr : r.pointers.data();
        out.push_back(b);
      }
    };
    records(ins, inRecords);
    records(outs, outRecords);

    testhost::FakeParameterChanges changes;
    const uint8_t queues = in.u8() % 8;
    for (uint8_t q = 0; q < queues; ++q) {
      const uint32_t id = parameterId(in);
      std::vector<testhost::FakePoint> points(in.u8() % 16);
      for (testhost::FakePoint& pt : points) {
        pt.sampleOffset = static_cast<int16_t>(in.u16());
        // Either any 64-bit pattern as a double, NaN included, or a byte scaled to 0..1, such as
        // 51 to 0.2. safeValue then covers both.
        pt.value = (in.u8() & 1) ? in.f64() : in.u8() / 255.0;
        pt.value = safeValue(id, pt.value);
        pt.result = (in.u8() & 1) ? abi::kResultFalse : abi::kResultOk;
      }
      changes.add(id, std::move(points));
    }
    std::vector<abi::Event> events(in.u8() % 16);
    for (abi::Event& e : events) {
      const uint16_t kind = in.u16();
      // Three of four kinds give types 0 to 2; the fourth takes any 16-bit type from the input.
      // Types other than note-off are built as a note-on and relabelled at the end of the loop.
      const uint16_t type = kind % 4 == 3 ? in.u16() : kind % 4;
      const int32_t offset = static_cast<int16_t>(in.u16());
      const auto channel = static_cast<int16_t>(in.u16());
      const auto pitch = static_cast<int16_t>(in.u16());
      const uint8_t v = in.u8();
      const float velocity = v == 255 ? NAN : v / 127.0f;
      e = type == abi::kNoteOffEvent ? testhost::noteOffEvent(offset, channel, pitch, velocity)
                                     : testhost::noteOnEvent(offset, channel, pitch, velocity);
      e.type = type;
    }
    testhost::FakeEventList inEvents(std::move(events)), outEvents;
    abi::ProcessContext context{};
    context.state = in.u32();
    context.tempo = in.f64();
    context.projectTimeSamples = in.i64();
    context.sampleRate = 48000;
    context.timeSigNumerator = 4;
    context.timeSigDenominator = 4;

    abi::ProcessData data{};
    data.processMode = abi::kRealtime;
    data.symbolicSampleSize = (flags & kSample64) ? abi::kSample64 : abi::kSample32;
    data.numSamples = n;
    data.numInputs = static_cast<int32_t>(inRecords.size());
    data.numOutputs = static_cast<int32_t>(outRecords.size());
    data.inputs = inRecords.empty() ? nullptr : inRecords.data();
    data.outputs = outRecords.empty() ? nullptr : outRecords.data();
    data.inputParameterChanges = (flags & kNoChanges) ? nullptr : changes.get();
    data.inputEvents = (flags & kNoEvents) ? nullptr : inEvents.get();
    data.outputEvents = (flags & kNoOutputEvents) ? nullptr : outEvents.get();
    data.processContext = (flags & kNoContext) ? nullptr : &context;

    const bool noData = (flags & kNoData) != 0;
    const abi::tresult r = p().process(plugin.processor, noData ? nullptr : &data);
    // The cases go by precedence: missing data must be refused even while processing is off, and a
    // 64-bit block sent while processing is off is expected to answer kResultOk, not kResultFalse.
    if (noData) {
      FUZZ_CHECK(r == abi::kResultFalse, "process without data answered %d", r);
    } else if (!processing) {
      FUZZ_CHECK(r == abi::kResultOk, "process while off answered %d", r);
    } else if (flags & kSample64) {
      FUZZ_CHECK(r == abi::kResultFalse, "64-bit block answered %d", r);
    } else {
      FUZZ_CHECK(r == abi::kResultOk, "process answered %d", r);
    }
    // kResultOk alone is not enough, since a block sent while processing is off answers it too;
    // then no output counts as writable and the whole arena must stay as it was.
    const bool ran = r == abi::kResultOk && processing && !noData;

    // Which output records the plug-in may write: its bus, active, the same
    // channel count, every pointer there.
    std::vector<bool> writable(arena.size(), false);
    for (size_t i = 0; i < outs.size(); ++i) {
      const Record& rec = outs[i];
      const bool mapped = ran && setUp && i < outputs.size() && outputs[i].active &&
                          rec.channels == outputs[i].channels && !(rec.flags & kNoChannelArray) &&
                          !(rec.flags & kNullChannel) && rec.channels > 0;
      if (!mapped) continue;
      for (size_t off : rec.offsets) {
        std::fill_n(writable.begin() + static_cast<ptrdiff_t>(off), length, true);
        for (size_t k = 0; k < length; ++k) {
          const float y = arena[off + k];
          FUZZ_CHECK(!sameBits(y, kUnwrittenBits), "output bus %zu sample %zu of %zu not written", i, k, length);
          if (!wild) FUZZ_CHECK(std::isfinite(y), "output bus %zu sample %zu is %g from finite input", i, k, y);
        }
      }
    }
    // Bits are compared because guards, and samples of a wild block, can be NaN. Inputs are
    // covered unless a mapped in-place output shares them, and unmapped outputs must keep what
    // they held before the call.
    for (size_t k = 0; k < arena.size(); ++k)
      FUZZ_CHECK(writable[k] || std::bit_cast<uint32_t>(arena[k]) == std::bit_cast<uint32_t>(before[k]),
                 "host memory at %zu written outside the mapped outputs", k);

    for (const abi::Event& e : outEvents.added) {
      FUZZ_CHECK(e.type == abi::kNoteOnEvent || e.type == abi::kNoteOffEvent, "output event of type %u", e.type);
      // An empty or negative block still allows offset 0, as max(n, 1) is 1; a block of 64 allows
      // 0 to 63.
      FUZZ_CHECK(e.sampleOffset >= 0 && e.sampleOffset < std::max(n, 1), "output note at %d of %d", e.sampleOffset,
                 n);
      const auto& note = e.noteOn;
      FUZZ_CHECK(note.channel >= 0 && note.channel <= 15 && note.pitch >= 0 && note.pitch < 128,
                 "output note channel %d pitch %d", note.channel, note.pitch);
    }
    // The fakes are locals of this function, so a reference held past process() would point to a
    // dead object.
    FUZZ_CHECK(changes.refs.balanced() && inEvents.refs.balanced() && outEvents.refs.balanced(),
               "process kept a host reference");
  }

  HostedPlugin plugin;
  std::vector<BusState> inputs, outputs;
  bool setUp = false;
  bool active = false;
  bool processing = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  Session session(in);
  session.run(in);
  return 0;
}
