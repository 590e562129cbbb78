// Writes the seed corpus of every fuzz target: fuzz_seeds <corpus dir>
// makes <corpus dir>/<target>/<seed name> for each seed below. The seeds
// are small inputs in each target's layout that reach its main paths; the
// fuzzers grow from there.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_registries.h"
#include "fuzz/process_input.h"
#include "fuzz/state_input.h"
#include "fuzz/stream_ops.h"
#include "fuzz/text_input.h"
#include "plexa/framework/state/manager.h"
#include "plexa/vst3/abi.h"

namespace {

using namespace sundrift::fuzz;
namespace fs = std::filesystem;
namespace abi = plexa::vst3::abi;

// Holds one target's directory; the seeds below are built in an Output first and then handed to
// add() whole. The seed name is the file name, so two seeds of one target with the same name would
// leave just the later one.
class Corpus {
 public:
  // Missing parent directories are made too, and a directory that exists already is fine, so the
  // generator can run again over an old corpus.
  Corpus(fs::path root, const char* target) : dir(std::move(root) / target) { fs::create_directories(dir); }

  void add(const std::string& name, const Output& seed) {
    // Binary mode keeps bytes such as 0x0A as they are on every platform, and trunc makes sure a
    // shorter seed leaves no tail of a longer old file.
    std::ofstream file(dir / name, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(seed.data().data()), static_cast<std::streamsize>(seed.data().size()));
    // A failed open leaves the stream in a failed state and the write then does nothing, so this
    // one test covers both. The exit leaves later seeds unwritten.
    if (!file) {
      std::fprintf(stderr, "cannot write %s\n", (dir / name).c_str());
      std::exit(1);
    }
  }

 private:
  fs::path dir;
};

// ---- stream

void streamSeeds(const fs::path& root) {
  using namespace streamops;
  Corpus c(root, "stream");
  // Both write operations take the same bytes here: the operation, a zero where other seeds put
  // flags such as kNullBuffer, then the text.
  auto write = [](Output& o, std::string_view text, uint8_t op = kWrite) {
    o.u8(op).u8(0).shortText(text);
  };
  {
    Output o;
    o.u8(kSeekable);
    write(o, "hello, stream");
    o.u8(kSeek);
    putSmallPosition(o, 0);
    o.u8(abi::kIBSeekSet).u8(0);
    o.u8(kRead).u16(5).u8(0);
    o.u8(kTell).u8(0);
    o.u8(kWrapReadAll);
    // The 13 bytes of "hello, stream" have been read to their end, so 100 further is 113 and "gap"
    // lands past the end, making the size 116. From there -8 is position 108, and the read of 64
    // finds just 8 bytes.
    o.u8(kSeek);
    putSmallPosition(o, 100);
    o.u8(abi::kIBSeekCur).u8(0);
    write(o, "gap", kWrapWrite);
    o.u8(kWrapSeek);
    putSmallPosition(o, -8);
    o.u8(abi::kIBSeekEnd);
    o.u8(kWrapRead).u16(64);
    o.u8(kWrapTell);
    c.add("seekable_round_trip", o);
  }
  {
    Output o;
    // Without kSeekable the stream gets the same kinds of call as above, so the seeks and tells
    // meet a stream that cannot answer them.
    o.u8(0);
    write(o, "no seeking here");
    o.u8(kSeek);
    putSmallPosition(o, 0);
    o.u8(abi::kIBSeekSet).u8(0);
    o.u8(kTell).u8(0).u8(kWrapTell).u8(kWrapReadAll).u8(kRead).u16(4).u8(0);
    c.add("unseekable", o);
  }
  {
    Output o;
    o.u8(kSeekable);
    o.u8(kWrite).u8(kFilledRun).u16(5000).u8(0x5A);  // grows 64 → 8192
    o.u8(kSeek);
    // The shift needs the 64-bit operand: shifting a 32-bit int by 41 is undefined. The position
    // does not fit 32 bits, so a narrowing on the way would show.
    putPosition(o, (int64_t{1} << 41) + 3);
    o.u8(abi::kIBSeekSet).u8(0);
    write(o, "refused");
    write(o, "refused too", kWrapWrite);
    // This must stay directly before the relative seek: adding 10 passes INT64_MAX just because
    // the position is already next to it.
    o.u8(kSeek).u8(2).u8(0).u8(abi::kIBSeekSet).u8(0);  // just below INT64_MAX
    o.u8(kSeek);
    putSmallPosition(o, 10);
    o.u8(abi::kIBSeekCur).u8(0);  // overflows
    o.u8(kSeek);
    putSmallPosition(o, -1);
    o.u8(abi::kIBSeekSet).u8(0);  // negative
    o.u8(kSeek);
    putSmallPosition(o, 0);
    o.u8(7).u8(0);  // no such mode
    c.add("growth_and_limits", o);
  }
  {
    Output o;
    o.u8(kSeekable);
    // The cast keeps the bit pattern: -3 travels as 0xFFFD, which is a negative count again once
    // read as signed 16 bits.
    o.u8(kRead).u16(static_cast<uint16_t>(-3)).u8(0);
    o.u8(kRead).u16(4).u8(kNullBuffer | kNullCell);
    o.u8(kWrite).u8(kNullBuffer).shortText("x");
    o.u8(kWrite).u8(kNullCell).shortText("");
    o.u8(kTell).u8(kNullCell);
    // Choice 2 is followed by 16 bytes of its own, the size of a VST3 interface id, before the
    // flags byte; choices 0, 1 and 3 carry none. Leaving them out would shift the operations after
    // it.
    o.u8(kQuery).u8(0).u8(0).u8(kQuery).u8(1).u8(0).u8(kQuery).u8(2).text("0123456789abcdef").u8(0);
    o.u8(kQuery).u8(3).u8(0).u8(kQuery).u8(1).u8(kNullCell);
    o.u8(kAddRefRelease).u8(kNullSelf);
    c.add("argument_checks", o);
  }
  {
    Output o;
    // The text written next is 30 characters, longer than either limit, so one call to the host
    // stream cannot take it whole and the wrapper has to go on from where the host stopped.
    o.u8(kHostStream).u8(3).u8(5).u8(0).u8(0);  // short reads and writes, honest
    write(o, "a host stream with short calls", kWrapWrite);
    o.u8(kWrapSeek);
    putSmallPosition(o, 0);
    o.u8(abi::kIBSeekSet);
    o.u8(kWrapRead).u16(10).u8(kWrapReadAll).u8(kWrapTell);
    c.add("host_short_calls", o);
  }
  {
    Output o;
    o.u8(kHostStream).u8(0).u8(0).u8(kUnseekable).u8(0);
    // A filled run carries a u16 length and one fill byte instead of text, so 9000 bytes cost the
    // seed five.
    o.u8(kWrapWrite).u8(kFilledRun).u16(9000).u8(1);
    o.u8(kWrapReadAll).u8(kWrapSeek);
    putSmallPosition(o, 0);
    o.u8(abi::kIBSeekSet);
    c.add("host_unseekable", o);
  }
  {
    Output o;
    o.u8(kHostStream).u8(0).u8(0).u8(kLieRead | kLieSeek | kLieTell).u8(4);
    o.u16(static_cast<uint16_t>(-1)).u16(50).u16(static_cast<uint16_t>(-2));
    write(o, "lies", kWrapWrite);
    o.u8(kWrapRead).u16(8).u8(kWrapReadAll).u8(kWrapTell).u8(kWrapSeek);
    putSmallPosition(o, 1);
    o.u8(abi::kIBSeekSet);
    c.add("host_lies", o);
  }
  {
    Output o;
    o.u8(kHostStream).u8(0).u8(0).u8(kLieRead | kLieWritten | kLieSeek | kLieHuge | kLeaveCellsUnset).u8(2);
    write(o, "huge claims", kWrapWrite);
    o.u8(kWrapReadAll).u8(kWrapRead).u16(3);
    c.add("host_huge_claims", o);
  }
}

// ---- state

std::vector<uint8_t> blob(uint32_t version, std::vector<std::pair<uint32_t, double>> records, int64_t marker = 0,
                          std::string_view custom = {}, std::optional<uint64_t> length = std::nullopt) {
  // The layout is 6 bytes of magic, u32 version, i32 count, 12 bytes a record, the u32 marker and
  // then the custom part. One record with "abc" in version 2 takes 6 + 4 + 4 + 12 + 4 + 8 + 3 = 41
  // bytes.
  Output o;
  o.text("PLEXAS").u32(version).i32(static_cast<int32_t>(records.size()));
  for (auto [id, v] : records) o.u32(id).f64(v);
  // The marker is an int64_t so that -1 can mean "leave it out", apart from any u32 value. With -1
  // the blob ends after its records; with 0 it ends after the marker.
  if (marker >= 0) o.u32(static_cast<uint32_t>(marker));
  if (marker > 0) {
    // Only version 2 gets a length before the custom part; for version 1 the part runs to the end
    // of the blob. A given length replaces the true size, which lets a seed claim more bytes than
    // follow.
    if (version == 2) o.u64(length.value_or(custom.size()));
    o.text(custom);
  }
  return o.data();
}

// Writes the header that state_input.h lays down: 6 bytes of choices, 8 starting values, then the
// blob from byte 14 on. The order must match the reads in LLVMFuzzerTestOneInput, since no field
// is tagged.
void stateSeed(Corpus& c, const std::string& name, stateinput::Loader loader, uint8_t customBytes, uint8_t chunk,
               uint16_t failAt, stateinput::Road road, const std::vector<uint8_t>& bytes) {
  Output o;
  o.u8(loader).u8(customBytes).u8(chunk).u16(failAt).u8(road);
  // Eight different values, none of them 0 or 255, so a parameter left at its start can be told
  // from one that took a neighbour's value or an end of the range.
  for (uint8_t v : {10, 200, 30, 128, 5, 250, 60, 90}) o.u8(v);
  o.bytes(bytes);
  c.add(name, o);
}

void stateSeeds(const fs::path& root, const char* target) {
  using namespace stateinput;
  Corpus c(root, target);
  // A blob as the manager saves it, with and without a custom part.
  auto registry = representativeRegistry();
  plexa::state::BufferWriter plain;
  (void)plexa::state::NewManager(registry.get()).Save(plain);
  // The managers get a raw pointer, so the registry has to stay alive until both saves are done.
  plexa::state::Manager withCustom = plexa::state::NewManager(registry.get());
  // Spelled as single characters, the array has no terminating zero: the custom part is 11 bytes.
  // The seeds below choose loader sizes against that number.
  withCustom.SetCustomSaveFunc([](plexa::state::Writer& w) {
    static const uint8_t kCustom[] = {'c', 'u', 's', 't', 'o', 'm', '-', 'p', 'a', 'r', 't'};
    return w.Write(kCustom);
  });
  plexa::state::BufferWriter custom;
  (void)withCustom.Save(custom);

  stateSeed(c, "saved", kNoLoader, 0, 0, 0, kManager, plain.Bytes());
  // One byte a read means that every field wider than a byte has to be put together from several
  // reads.
  stateSeed(c, "saved_short_reads", kNoLoader, 0, 1, 0, kManager, plain.Bytes());
  // Records start at byte 14 and take 12 bytes each, so position 40 lies 2 bytes into the third
  // record, inside its id, with two whole records already read.
  stateSeed(c, "saved_read_fails", kNoLoader, 0, 5, 40, kManager, plain.Bytes());
  stateSeed(c, "custom_skipped", kNoLoader, 0, 0, 0, kManager, custom.Bytes());
  // The loader takes 6 of the 11 custom bytes in reads of at most 3, so it needs more than one
  // read and leaves 5 bytes over.
  stateSeed(c, "custom_read", kLoaderReads, 6, 3, 0, kManager, custom.Bytes());
  stateSeed(c, "custom_loader_fails", kLoaderFails, 2, 0, 0, kManager, custom.Bytes());
  // The length claims 100 bytes but 3 follow, and the loader asks for 4, one more than there are.
  stateSeed(c, "custom_longer_than_data", kLoaderReads, 4, 0, 0, kManager,
            blob(2, {{7, 0.25}}, 1, "abc", 100));
  // 67108865 is 2^26 + 1. No custom bytes follow, so the length field alone has to decide the
  // outcome.
  stateSeed(c, "custom_over_limit", kLoaderReads, 0, 0, 0, kManager, blob(2, {{0, 0.5}}, 1, "", 67108865));
  // Version 1 has no length, so the loader's 5 bytes are taken from a part bounded just by the end
  // of the data.
  stateSeed(c, "version1_custom", kLoaderReads, 5, 0, 0, kManager, blob(1, {{1, 0.5}, {2, 1.0}}, 1, "to the end"));
  stateSeed(c, "version1_no_loader", kNoLoader, 0, 2, 0, kManager, blob(1, {{1, 0.5}}, 1, "rest"));
  // Id 7 comes twice, once above 1 and once below 0, so the order of the records counts as well as
  // the range. The last record pairs the largest id with a negative zero, whose sign shows just in
  // a comparison of bits.
  stateSeed(c, "odd_values", kNoLoader, 0, 0, 0, kManager,
            blob(2, {{0, std::numeric_limits<double>::quiet_NaN()},
                     {7, 1.5},
                     {7, -0.25},
                     {1, std::numeric_limits<double>::infinity()},
                     {12345, 0.5},
                     {0xFFFFFFFFu, -0.0}}));
  // The marker is neither 0 nor 1, yet blob() still adds a length and the "x", as it does for any
  // marker above 0.
  stateSeed(c, "marker_five", kLoaderReads, 1, 0, 0, kManager, blob(2, {}, 5, "x"));
  stateSeed(c, "no_marker", kNoLoader, 0, 0, 0, kManager, blob(2, {{0, 0.5}}, -1));
  // Built by hand, because blob() takes the count from the records and cannot write one that
  // disagrees with them.
  stateSeed(c, "negative_count", kNoLoader, 0, 0, 0, kManager, Output().text("PLEXAS").u32(2).i32(-1).data());
  // At 12 bytes a record this count claims nearly 26 GB while 4 bytes follow, so memory must not
  // be set aside on the count's word.
  stateSeed(c, "huge_count", kNoLoader, 0, 0, 0, kManager, Output().text("PLEXAS").u32(2).i32(INT32_MAX).u32(0).data());
  stateSeed(c, "version3", kNoLoader, 0, 0, 0, kManager, blob(3, {}));
  // Just the last letter of the magic differs, so a comparison that stops early would let it
  // through.
  stateSeed(c, "bad_magic", kNoLoader, 0, 0, 0, kManager, Output().text("PLEXAT").u32(2).i32(0).u32(0).data());

  // The hosted plug-in's state through setState: its ids are small.
  const std::vector<uint8_t> hosted = blob(2, {{0, 0.75}, {1, 0.0}, {2, 0.5}, {3, 0.25}, {4, 1.0}});
  stateSeed(c, "component_memory_stream", kNoLoader, 0, 0, 0, kComponentSetState, hosted);
  // 4 is even, so the fuzzer's host stream gives short reads but can still seek; the next seed's 7
  // is odd and makes it unseekable. There the model takes the first 7 of the blob's 78 bytes as
  // the whole stream.
  stateSeed(c, "component_short_reads", kNoLoader, 0, 4, 0, kComponentSetState, hosted);
  stateSeed(c, "component_chunked", kNoLoader, 0, 7, 0, kComponentSetState, hosted);
  // The fail position picks a call on this road, not a byte: 1 + 3 % 8 makes the fourth call fail.
  stateSeed(c, "component_stream_fails", kNoLoader, 0, 2, 3, kComponentSetState, hosted);
  stateSeed(c, "component_custom_part", kNoLoader, 0, 0, 0, kComponentSetState, blob(2, {{0, 0.1}}, 1, "custom"));
  stateSeed(c, "controller_memory_stream", kNoLoader, 0, 0, 0, kControllerSetState, hosted);
  // The class is packed above the road: 1 + 3 = 4 gives road 4 % 3 = 1 and class 4 / 3 = 1. The
  // cast is valid for values without an enumerator because Road has uint8_t as its fixed
  // underlying type.
  stateSeed(c, "second_class", kNoLoader, 0, 0, 0, static_cast<Road>(kComponentSetState + kRoadCount), hosted);
  stateSeed(c, "third_class", kNoLoader, 0, 3, 0, static_cast<Road>(kControllerSetState + 2 * kRoadCount), hosted);
  // The cut leaves 1 byte of the 4-byte marker. All five records are whole, so this shows whether
  // values are applied before the rest of the blob has been read.
  stateSeed(c, "controller_truncated", kNoLoader, 0, 0, 0, kControllerSetState,
            std::vector<uint8_t>(hosted.begin(), hosted.end() - 3));
}

// ---- parameter text

void textSeeds(const fs::path& root, const char* target) {
  using namespace textinput;
  Corpus c(root, target);
  // Registry order: Level, Stage, Shape, Gain, Far, Last.
  const std::pair<uint8_t, const char*> parses[] = {
      {3, "6.00"}, {3, "-15"}, {3, " 1"}, {0, "0.5"}, {0, "1e309"}, {0, "nan"}, {1, "8.5"}, {1, "16"},
      {2, "Hard"}, {2, " gentle "}, {2, "äRGER"}, {2, "fold"}, {2, "Unknown"}, {4, "-1e300"}, {5, "20000.00"},
  };
  // The names count positions in the list, so an entry put in the middle renames the seeds after
  // it; new ones are best added at the end.
  int n = 0;
  for (auto [index, text] : parses) c.add("registry_parse_" + std::to_string(n++), Output().u8(kRegistry).u8(index).u8(kParse).text(text));
  // Among these are a NaN, a value below the normalised range and one so small that it is nearly
  // 0.
  const std::pair<uint8_t, double> formats[] = {
      {3, 0.7}, {1, 0.5}, {2, 1.0}, {2, 0.4}, {0, std::numeric_limits<double>::quiet_NaN()}, {4, 0.3}, {5, -2}, {3, 1e-300},
  };
  n = 0;
  for (auto [index, value] : formats)
    c.add("registry_format_" + std::to_string(n++), Output().u8(kRegistry).u8(index).u8(kFormat).f64(value));

  // Hosted: class 0 and 1, their first parameters, and an unknown id.
  c.add("hosted_parse_utf8", Output().u8(kHosted).u8(0).u8(0).u8(kParseUTF8).text("0.5"));
  c.add("hosted_parse_utf8_names", Output().u8(kHosted).u8(0).u8(2).u8(kParseUTF8).text("Unity"));
  c.add("hosted_parse_utf16", Output().u8(kHosted).u8(1).u8(0).u8(kParseUTF16).u16(u'1').u16(u'.').u16(u'0'));
  // 0xD800 opens a surrogate pair and needs a unit from 0xDC00 to 0xDFFF after it; an 'x' follows
  // instead.
  c.add("hosted_parse_lone_surrogate",
        Output().u8(kHosted).u8(0).u8(1).u8(kParseUTF16).u16(u'1').u16(0xD800).u16(u'x'));
  c.add("hosted_parse_unknown_id", Output().u8(kHosted).u8(0).u8(255).u32(999).u8(kParseUTF8).text("0"));
  // A Gain text just below 0 dB, byte for byte as the fuzzer found it (0x53
  // and 0x31 pick the hosted subject and the Gain of class 0 modulo their
  // counts): it once showed as "-0.00", which shows as "0.00" once read back.
  c.add("hosted_parse_gain_just_below_zero_db", Output().u8(0x53).u8(0).u8(0x31).u8(kParseUTF8).text("-5e-5"));
  // Curve names and numbers for whichever parameter takes them.
  const char* const texts[] = {"Brask", "Tanh (Quillon_Common)", "FastTanhOpt3Term", "12", "-6.5", "2.5"};
  // The index picks both the parameter and the text, so its bound must stay the number of texts.
  // This gives 3 × 6 = 18 seeds, where a text that does not suit its parameter is a case too.
  for (uint8_t cls = 0; cls < 3; ++cls)
    for (uint8_t index = 0; index < 6; ++index)
      c.add("hosted_text_" + std::to_string(cls) + "_" + std::to_string(index),
            Output().u8(kHosted).u8(cls).u8(index).u8(kParseUTF8).text(texts[index]));
  c.add("hosted_format", Output().u8(kHosted).u8(0).u8(0).u8(kFormatHosted).f64(0.25));
  c.add("hosted_format_nan",
        Output().u8(kHosted).u8(1).u8(1).u8(kFormatHosted).f64(std::numeric_limits<double>::quiet_NaN()));
}

// ---- process

struct SeedPoint {
  // Signed and free to lie outside the block: seeds below use -5 and, in a block of 2000 samples,
  // 5000.
  int16_t offset;
  double value;
  bool fails = false;
};
struct SeedQueue {
  uint8_t idChoice;  // index into the plug-in's parameters; 255 asks for `id`
  uint32_t id = 0;
  std::vector<SeedPoint> points;
};
struct SeedEvent {
  uint16_t type;
  int16_t offset, channel, pitch;
  uint8_t velocity;
};
struct SeedRecord {
  uint8_t channels;
  uint8_t flags = 0;
};

// The counts go out as one byte and the target reads them modulo 4, 8 and 16. More than 3 records
// a side, 7 queues, 15 points or 15 events would wrap: 16 points would be read as none, and their
// bytes would be taken for the fields that follow.
void putBlock(Output& o, int16_t samples, uint8_t flags, std::vector<SeedRecord> ins, std::vector<SeedRecord> outs,
              std::vector<SeedQueue> queues = {}, std::vector<SeedEvent> events = {}, uint32_t transport = 0) {
  using namespace processinput;
  o.u8(kBlock).u16(static_cast<uint16_t>(samples)).u8(flags).u8(7);
  o.u8(static_cast<uint8_t>(ins.size())).u8(static_cast<uint8_t>(outs.size()));
  for (const auto* side : {&ins, &outs})
    for (const SeedRecord& r : *side) o.u8(r.channels).u8(r.flags);
  o.u8(static_cast<uint8_t>(queues.size()));
  for (const SeedQueue& q : queues) {
    o.u8(q.idChoice);
    if (q.idChoice == 255) o.u32(q.id);
    o.u8(static_cast<uint8_t>(q.points.size()));
    // Value kind 1 sends the double's own bits, so NaN and 0.1 arrive exactly; kind 0 could give
    // just multiples of 1/255.
    for (const SeedPoint& p : q.points) o.u16(static_cast<uint16_t>(p.offset)).u8(1).f64(p.value).u8(p.fails);
  }
  o.u8(static_cast<uint8_t>(events.size()));
  for (const SeedEvent& e : events) {
    // Types 0 to 2 stand for themselves. Any other goes out as 3 and then the raw u16, so type 7
    // becomes the two values 3 and 7.
    o.u16(e.type < 3 ? e.type : 3);
    if (e.type >= 3) o.u16(e.type);
    o.u16(static_cast<uint16_t>(e.offset)).u16(static_cast<uint16_t>(e.channel)).u16(static_cast<uint16_t>(e.pitch));
    o.u8(e.velocity);
  }
  // Tempo and project time are written even when no transport bit is set, because the layout has
  // no optional fields here.
  o.u32(transport).f64(120).i64(4096);
}

// `widths`: the main bus width of each class.
void processSeeds(const fs::path& root, const char* target, std::vector<uint8_t> widths) {
  using namespace processinput;
  Corpus c(root, target);
  for (uint8_t cls = 0; cls < widths.size(); ++cls) {
    const uint8_t channels = widths[cls];
    const SeedRecord bus{channels};
    const std::string name = "class" + std::to_string(cls) + "_";
    {
      Output o;
      o.u8(cls).u8(kSetup | kActivate | kProcessing).u16(512).u8(1);
      putBlock(o, 512, 0, {bus}, {bus});
      // Two points share offset 100, which makes a jump from 0.1 to 0.6 within one sample; 511 is
      // the last sample of the block.
      putBlock(o, 512, kInPlace, {bus}, {bus}, {{0, 0, {{0, 0.9}, {100, 0.1}, {100, 0.6}, {511, 1.0}}}},
               {{abi::kNoteOnEvent, 10, 0, 60, 100}, {abi::kNoteOffEvent, 300, 0, 60, 0}}, abi::kPlaying | abi::kTempoValid);
      putBlock(o, 64, 0, {bus}, {bus}, {{1, 0, {{0, 0.7}}}, {2, 0, {{5, 0.3}}}, {3, 0, {{63, 0.0}}}});
      c.add(name + "blocks", o);
    }
    {
      Output o;
      o.u8(cls).u8(kSetup | kActivate | kProcessing).u16(64).u8(0);
      // In this block -5 lies before the start, 1999 is the last sample and 5000 is past the end.
      putBlock(o, 2000, 0, {bus}, {bus}, {{0, 0, {{-5, 0.5}, {1999, 0.2}, {5000, 0.8}}}});  // longer than the setup
      putBlock(o, -5, 0, {bus}, {bus});
      // Hosts send a block without samples to hand over parameter changes, so the queue still
      // matters here.
      putBlock(o, 0, 0, {bus}, {bus}, {{0, 0, {{0, 0.5}}}});
      putBlock(o, 128, 0, {{1}}, {{1}});                               // wrong channel counts
      putBlock(o, 128, 0, {bus}, {{channels, kNullChannel}});           // a missing channel
      putBlock(o, 128, 0, {bus}, {{channels, kNoChannelArray}});        // no channel array
      putBlock(o, 128, 0, {bus, bus, bus}, {bus, bus, bus});          // records beyond the buses
      // The setup above leaves out kSetup64, so the sample size of this block disagrees with it.
      putBlock(o, 128, kSample64, {bus}, {bus});
      putBlock(o, 128, kNoData, {bus}, {bus});
      putBlock(o, 128, kNoChanges | kNoEvents | kNoOutputEvents | kNoContext, {bus}, {bus});
      c.add(name + "odd_blocks", o);
    }
    {
      Output o;
      o.u8(cls).u8(kSetup | kActivate | kProcessing).u16(256).u8(2);
      std::vector<SeedPoint> many;
      // 15 points are the most the count can carry. The offsets run from 0 to 14 × 17 = 238,
      // inside the 256 samples, and the fourth point, at 51, is the one that fails.
      for (int16_t i = 0; i < 15; ++i) many.push_back({static_cast<int16_t>(i * 17), i / 14.0, i == 3});
      putBlock(o, 256, kWild, {bus}, {bus},
               {{0, 0, many}, {255, 999, {{3, 0.5}}}, {1, 0, {{0, std::numeric_limits<double>::quiet_NaN()}}}},
               {{abi::kNoteOnEvent, 600, 16, -1, 255}, {7, 0, 0, 0, 0}, {abi::kNoteOnEvent, 0, 3, 127, 127}},
               0xFFFFFFFF);
      o.u8(kToggle).u8(2).u8(0).u8(1);  // output bus 0 off
      putBlock(o, 256, 0, {bus}, {bus});
      o.u8(kToggle).u8(2).u8(1).u8(1);
      o.u8(kEdit).u8(0).f64(0.9);
      o.u8(kToggle).u8(0).u8(0).u8(0);  // processing off
      putBlock(o, 256, 0, {bus}, {bus});
      o.u8(kToggle).u8(0).u8(1).u8(0);
      putBlock(o, 256, 0, {bus}, {bus});
      // Set up again, smaller, while processing, then a block far too long.
      o.u8(kToggle).u8(3).u8(0).u8(2).u16(32);
      // Offset 31 is the last sample the new setup allows and 2999 the last of the block, so the
      // points fall on both sides of the limit.
      putBlock(o, 3000, 0, {bus}, {bus}, {{0, 0, {{0, 0.2}, {31, 0.4}, {2999, 0.6}}}});
      c.add(name + "switches", o);
    }
    {
      Output o;
      o.u8(cls).u8(kProcessing).u16(0).u8(0);  // processing before any setup
      putBlock(o, 128, 0, {bus}, {bus});
      c.add(name + "no_setup", o);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus dir>\n", argv[0]);
    // A wrong call exits with 2, a seed that cannot be written with 1, so a build script can tell
    // them apart.
    return 2;
  }
  const fs::path root = argv[1];
  streamSeeds(root);
  // The test bundle: two stereo classes; the effect: editions 0 and 1
  // stereo, edition 2 mono.
  stateSeeds(root, "state_load");
  stateSeeds(root, "state_load_sundrift");
  textSeeds(root, "parameter_text");
  textSeeds(root, "parameter_text_sundrift");
  processSeeds(root, "process", {2, 2});
  // The list has one width per class and its length sets how many classes get seeds, so it must
  // follow the plug-in's class order.
  processSeeds(root, "process_sundrift", {2, 2, 1});
  return 0;
}
