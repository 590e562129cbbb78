// The in-memory stream and the stream wrapper, driven by any sequence of
// reads, writes, seeks and tells, checked after every step against a plain
// byte vector with a position. Over a scripted host stream the wrapper must
// keep its counts and positions sane whatever the host answers.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "fuzz/check.h"
#include "fuzz/stream_ops.h"
#include "plexa/vst3/memory_stream.h"
#include "plexa/vst3/result_codes.h"
#include "plexa/vst3/stream_wrapper.h"
#include "tests/host/fake_stream.h"

namespace {

using namespace sundrift::fuzz;
using namespace sundrift::fuzz::streamops;
namespace vst3 = plexa::vst3;
namespace abi = plexa::vst3::abi;

// The target checks the growth rule, not the allocator: writes that would
// really allocate more than this are not made.
constexpr int64_t kMaxTriedCapacity = int64_t{1} << 16;
// The largest capacity that may still double. From 64 the doubling passes through 2^40 and may
// reach 2^41, so an end beyond 2^41 is refused.
constexpr int64_t kDoublingLimit = int64_t{1} << 40;

// With kFilledRun set, a length and one value stand for up to 65535 equal bytes, so a small input
// can push the stream through several capacity doublings. Otherwise the bytes come straight from
// the input. Either way the result may be empty, which callers must handle.
std::vector<uint8_t> payload(Input& in, uint8_t flags) {
  if (flags & kFilledRun) {
    const uint16_t n = in.u16();
    return std::vector<uint8_t>(n, in.u8());
  }
  std::span<const uint8_t> b = in.shortBytes();
  return {b.begin(), b.end()};
}

// The cast to unsigned makes a negative code print as eight hex digits, so -1 gives 0xFFFFFFFF.
std::string streamErrorText(const char* op, abi::tresult code) {
  char text[64];
  std::snprintf(text, sizeof text, "vst3: stream %s failed with tresult 0x%08X", op, static_cast<unsigned>(code));
  return text;
}

// Checks the error's kind and its full text, so a wrapper that names the wrong operation or passes
// on another code fails even when the kind is right.
void checkStreamError(const base::Error& err, const char* op, abi::tresult code) {
  FUZZ_CHECK(err.is(vst3::ErrStreamFailure), "%s", err.text().c_str());
  FUZZ_CHECK(err.text() == streamErrorText(op, code), "%s", err.text().c_str());
}

// What the stream must hold after each operation.
struct Model {
  std::vector<uint8_t> bytes;
  // May lie beyond the size after a seek. Reads there give nothing, and a write there first fills
  // the gap with zeros.
  int64_t position = 0;
  // Only a number here: no memory of this size is held, but check() compares it with the stream's
  // own capacity after each step.
  int64_t capacity = 0;
  bool seekable = false;

  int64_t size() const { return static_cast<int64_t>(bytes.size()); }
  // The clamp covers a position past the end: size 10 and position 15 give 0, not -5.
  int64_t available() const { return std::max<int64_t>(size() - position, 0); }

  // The capacity after growing to hold `end` bytes; -1 when refused.
  int64_t grownTo(int64_t end) const {
    if (end <= capacity) return capacity;
    // Capacities start at 64 and double: an end of 100 on a new stream gives 128, and an end of
    // 129 after that gives 256.
    int64_t c = capacity == 0 ? 64 : capacity;
    while (c < end) {
      // Tested before doubling, so c is at most 2^40 when multiplied and cannot overflow.
      if (c > kDoublingLimit) return -1;
      c *= 2;
    }
    return c;
  }

  enum class WriteOutcome { Refused, TooBigToTry, Done };
  // Applies a write of `data` at the position when the stream would accept it.
  WriteOutcome write(std::span<const uint8_t> data) {
    // Callers must not pass empty data: with the position past the end, the code below would still
    // extend the bytes up to it, while an empty write has to leave the stream as it was.
    const int64_t n = static_cast<int64_t>(data.size());
    // Written as a subtraction because position + n could overflow; n is not negative, so
    // INT64_MAX - n cannot.
    if (position > INT64_MAX - n) return WriteOutcome::Refused;
    const int64_t end = position + n;
    const int64_t grown = grownTo(end);
    // Refusal is decided before size: an end beyond 2^41 must be refused by the stream and can be
    // tried, while one that needs between 2^17 and 2^41 bytes would be granted and is left alone.
    // Nothing has changed up to here, so both outcomes leave the model as it was.
    if (grown < 0) return WriteOutcome::Refused;
    if (grown > kMaxTriedCapacity) return WriteOutcome::TooBigToTry;
    capacity = grown;
    // Grows only, so overwriting the middle keeps the tail. With size 4 and position 10, writing 3
    // bytes resizes to 13: bytes 4 to 9 become 0 and the data lands at 10 to 12.
    if (end > size()) bytes.resize(static_cast<size_t>(end), 0);
    std::copy(data.begin(), data.end(), bytes.begin() + position);
    position = end;
    return WriteOutcome::Done;
  }

  // The new position of a seek, or the tresult it must fail with.
  struct SeekOutcome {
    abi::tresult result;
    int64_t target;
  };
  // Only computes the answer; the caller stores the target as the new position once the stream has
  // agreed.
  SeekOutcome seek(int64_t pos, int32_t mode) const {
    // Comes before the mode is looked at, so an unseekable stream answers kNotImplemented even for
    // an unknown mode.
    if (!seekable) return {abi::kNotImplemented, 0};
    int64_t base = 0;
    switch (mode) {
      case abi::kIBSeekSet: base = 0; break;
      case abi::kIBSeekCur: base = position; break;
      case abi::kIBSeekEnd: base = size(); break;
      default: return {abi::kInvalidArgument, 0};
    }
    // The base is never negative, so only a positive offset can overflow, and the first test stops
    // the sum from being formed then. With size 10, seeking -12 from the end gives -2 and is
    // invalid, while +5 gives 15 and is accepted, past the end.
    if ((pos > 0 && base > INT64_MAX - pos) || base + pos < 0) return {abi::kInvalidArgument, 0};
    return {abi::kResultOk, base + pos};
  }
};

class MemoryStreamRun {
 public:
  // The run holds the one reference a new stream starts with. The first check() also proves that
  // the stream begins empty, at position 0 and without a buffer, as the fresh model does.
  explicit MemoryStreamRun(bool seekable) : s(vst3::goMemStreamNew(seekable ? 1 : 0)) {
    FUZZ_CHECK(s != nullptr, "no stream");
    model.seekable = seekable;
    check();
  }
  // Expects 0 references left, which holds only if each step has given back what it took.
  ~MemoryStreamRun() { FUZZ_CHECK(vst3::goMemStreamRelease(s) == 0, "last release left references"); }

  void run(Input& in) {
    while (!in.empty()) {
      step(in);
      check();
    }
  }

 private:
  void step(Input& in) {
    // The modulo turns any byte into an operation, so no input is rejected.
    switch (in.u8() % kOpCount) {
      case kRead: read(in); break;
      case kWrite: write(in); break;
      case kSeek: seek(in); break;
      case kTell: tell(in); break;
      case kWrapRead: wrapRead(in); break;
      case kWrapWrite: wrapWrite(in); break;
      case kWrapSeek: wrapSeek(in); break;
      case kWrapTell: wrapTell(); break;
      case kWrapReadAll: wrapReadAll(); break;
      case kQuery: query(in); break;
      case kAddRefRelease:
        // Between steps the count is 1, so the pair must go to 2 and back to 1.
        FUZZ_CHECK(vst3::goMemStreamAddRef(s) == 2, "addRef");
        FUZZ_CHECK(vst3::goMemStreamRelease(s) == 1, "release");
        break;
      default: nullSelf(); break;
    }
  }

  void read(Input& in) {
    // The signed cast gives lengths from -32768 to 32767, so negative ones are tried too.
    const int32_t n = static_cast<int16_t>(in.u16());
    const uint8_t flags = in.u8();
    std::vector<uint8_t> buffer(static_cast<size_t>(std::max(n, 0)));  // exactly n: ASan sees any overrun
    void* b = (flags & kNullBuffer) ? nullptr : buffer.data();
    // A count is never negative, so a cell still at -7 shows that the call did not touch it.
    int32_t cell = -7;
    const abi::tresult r = vst3::goMemStreamRead(s, b, n, (flags & kNullCell) ? nullptr : &cell);
    // A null buffer is an error only when bytes are asked for. An empty vector may itself hand out
    // a null pointer, so a read of 0 must succeed either way.
    if (n < 0 || (b == nullptr && n > 0)) {
      FUZZ_CHECK(r == abi::kInvalidArgument && cell == -7, "read(%d) answered %d", n, r);
      return;
    }
    // A read past the end is cut short, not failed: 8 bytes asked with 3 left give 3, and at the
    // end 0 with kResultOk.
    const int64_t k = std::min<int64_t>(n, model.available());
    FUZZ_CHECK(r == abi::kResultOk, "read answered %d", r);
    if (!(flags & kNullCell)) FUZZ_CHECK(cell == k, "read %d of %lld", cell, static_cast<long long>(k));
    // With k at 0 the position may lie beyond the model's bytes, where even forming the pointer
    // would be invalid.
    if (k > 0)
      FUZZ_CHECK(std::memcmp(buffer.data(), model.bytes.data() + model.position, static_cast<size_t>(k)) == 0,
                 "read bytes differ");
    model.position += k;
  }

  void write(Input& in) {
    const uint8_t flags = in.u8();
    std::vector<uint8_t> data = payload(in, flags);
    const auto n = static_cast<int32_t>(data.size());
    void* b = (flags & kNullBuffer) ? nullptr : data.data();
    // Neither case changes the stream, so the model stays as it is and the following check() would
    // catch a size or position that moved. An empty write succeeds even with a null buffer.
    if (b == nullptr || n == 0) {
      int32_t cell = -7;
      const abi::tresult r = vst3::goMemStreamWrite(s, b, n, (flags & kNullCell) ? nullptr : &cell);
      if (n == 0) {
        FUZZ_CHECK(r == abi::kResultOk, "empty write answered %d", r);
        if (!(flags & kNullCell)) FUZZ_CHECK(cell == 0, "empty write reported %d", cell);
      } else {
        FUZZ_CHECK(r == abi::kInvalidArgument && cell == -7, "null-buffer write answered %d", r);
      }
      return;
    }
    // The write is tried on a copy, which replaces the model only after the stream has accepted
    // it. On refusal the old model stands, so check() then demands an unchanged stream.
    Model after = model;
    const Model::WriteOutcome outcome = after.write(data);
    if (outcome == Model::WriteOutcome::TooBigToTry) return;
    int32_t cell = -7;
    const abi::tresult r = vst3::goMemStreamWrite(s, b, n, (flags & kNullCell) ? nullptr : &cell);
    if (outcome == Model::WriteOutcome::Refused) {
      FUZZ_CHECK(r == abi::kOutOfMemory, "refused write answered %d", r);
      return;
    }
    FUZZ_CHECK(r == abi::kResultOk, "write answered %d", r);
    if (!(flags & kNullCell)) FUZZ_CHECK(cell == n, "wrote %d of %d", cell, n);
    model = std::move(after);
  }

  void seek(Input& in) {
    const int64_t pos = position(in);
    // The signed cast lets negative and unknown modes through, which the model answers with
    // kInvalidArgument on a seekable stream.
    const int32_t mode = static_cast<int8_t>(in.u8());
    const uint8_t flags = in.u8();
    int64_t cell = -7;
    const abi::tresult r = vst3::goMemStreamSeek(s, pos, mode, (flags & kNullCell) ? nullptr : &cell);
    const Model::SeekOutcome want = model.seek(pos, mode);
    FUZZ_CHECK(r == want.result, "seek(%lld, %d) answered %d, not %d", static_cast<long long>(pos), mode, r,
               want.result);
    // A failed seek must leave the cell alone, and the position too: the model keeps its old one
    // for check() to compare.
    if (r != abi::kResultOk) {
      FUZZ_CHECK(cell == -7, "failed seek filled its cell");
      return;
    }
    if (!(flags & kNullCell)) FUZZ_CHECK(cell == want.target, "seek cell");
    model.position = want.target;
  }

  void tell(Input& in) {
    const uint8_t flags = in.u8();
    int64_t cell = -7;
    const abi::tresult r = vst3::goMemStreamTell(s, (flags & kNullCell) ? nullptr : &cell);
    // The missing cell is tested first because it must give kInvalidArgument on an unseekable
    // stream as well, ahead of kNotImplemented.
    if (flags & kNullCell) {
      FUZZ_CHECK(r == abi::kInvalidArgument, "tell without cell answered %d", r);
    } else if (!model.seekable) {
      FUZZ_CHECK(r == abi::kNotImplemented && cell == -7, "tell on unseekable answered %d", r);
    } else {
      FUZZ_CHECK(r == abi::kResultOk && cell == model.position, "tell answered %d", r);
    }
  }

  // Made anew for each call, so nothing carries over between steps. As check() wants a count of 1
  // after each step, a reference kept by a wrapper would show up.
  vst3::StreamWrapper wrapper() const { return vst3::StreamWrapper(&s->stream); }

  void wrapRead(Input& in) {
    std::vector<uint8_t> buffer(in.u16());
    const vst3::StreamCount got = wrapper().Read(buffer);
    const int64_t k = std::min<int64_t>(static_cast<int64_t>(buffer.size()), model.available());
    // The end of the data is no error for the wrapper: it must report success with a count of 0.
    FUZZ_CHECK(got.err.ok() && got.count == k, "wrapped read of %zu gave %lld", buffer.size(),
               static_cast<long long>(got.count));
    if (k > 0)
      FUZZ_CHECK(std::memcmp(buffer.data(), model.bytes.data() + model.position, static_cast<size_t>(k)) == 0,
                 "wrapped read bytes differ");
    model.position += k;
  }

  void wrapWrite(Input& in) {
    std::vector<uint8_t> data = payload(in, in.u8());
    Model after = model;
    // Empty data bypasses the model's write, which would extend the bytes to a position past the
    // end. The copy is then equal to the model, and moving it back changes nothing.
    const Model::WriteOutcome outcome = data.empty() ? Model::WriteOutcome::Done : after.write(data);
    if (outcome == Model::WriteOutcome::TooBigToTry) return;
    const vst3::StreamCount put = wrapper().Write(data);
    if (outcome == Model::WriteOutcome::Refused) {
      FUZZ_CHECK(put.count == 0, "refused write counted %lld", static_cast<long long>(put.count));
      checkStreamError(put.err, "write", abi::kOutOfMemory);
      return;
    }
    FUZZ_CHECK(put.err.ok() && put.count == static_cast<int64_t>(data.size()), "wrapped write: %s",
               put.err.text().c_str());
    model = std::move(after);
  }

  void wrapSeek(Input& in) {
    const int64_t pos = position(in);
    const int32_t mode = static_cast<int8_t>(in.u8());
    const base::Result<int64_t> r = wrapper().Seek(pos, mode);
    const Model::SeekOutcome want = model.seek(pos, mode);
    // The wrapper must pass on the very code the stream would have given, so the model's tresult
    // is looked for in the error text.
    if (want.result != abi::kResultOk) {
      FUZZ_CHECK(r.failed(), "wrapped seek should fail");
      checkStreamError(r.error(), "seek", want.result);
      return;
    }
    FUZZ_CHECK(r.ok() && *r == want.target, "wrapped seek");
    model.position = want.target;
  }

  void wrapTell() {
    const base::Result<int64_t> r = wrapper().Tell();
    if (!model.seekable) {
      FUZZ_CHECK(r.failed(), "wrapped tell on unseekable");
      checkStreamError(r.error(), "tell", abi::kNotImplemented);
      return;
    }
    FUZZ_CHECK(r.ok() && *r == model.position, "wrapped tell");
  }

  void wrapReadAll() {
    const base::Result<std::vector<uint8_t>> r = wrapper().ReadAll();
    FUZZ_CHECK(r.ok(), "ReadAll: %s", r.error().text().c_str());
    // A position past the end would put the start iterator out of range; clamped to the size, the
    // expected result is empty.
    const int64_t start = std::min(model.position, model.size());
    FUZZ_CHECK(std::equal(r->begin(), r->end(), model.bytes.begin() + start, model.bytes.end()),
               "ReadAll returned %zu bytes from %lld of %lld", r->size(), static_cast<long long>(model.position),
               static_cast<long long>(model.size()));
    // ReadAll leaves the position at the end of the data, but one already further on stays there:
    // size 10 and position 15 remain at 15.
    model.position = std::max(model.position, model.size());
  }

  void query(Input& in) {
    // Cases 0 and 1 ask for the two offered ids, 2 takes the id from the input, and 3 passes a
    // null id.
    const uint8_t which = in.u8() % 4;
    char iid[16] = {};
    if (which == 0) std::memcpy(iid, abi::IIDFUnknown.bytes, 16);
    if (which == 1) std::memcpy(iid, abi::IIDIBStream.bytes, 16);
    if (which == 2) {
      std::span<const uint8_t> b = in.bytes(16);
      std::memcpy(iid, b.data(), b.size());
    }
    const bool nullOut = (in.u8() & kNullCell) != 0;
    int sentinel = 0;
    // Starts non-null, so the failing cases below pass only if the call itself has cleared the
    // pointer.
    void* obj = &sentinel;
    const abi::tresult r = vst3::goMemStreamQueryInterface(s, which == 3 ? nullptr : iid, nullOut ? nullptr : &obj);
    // Decided by the bytes, not by the case number, since an id taken from the input may happen to
    // equal an offered one.
    const bool offered = std::memcmp(iid, abi::IIDFUnknown.bytes, 16) == 0 ||
                         std::memcmp(iid, abi::IIDIBStream.bytes, 16) == 0;
    // Comes first because a null out pointer may coincide with a null or offered id; obj is then
    // not passed and says nothing.
    if (nullOut) {
      FUZZ_CHECK(r == abi::kInvalidArgument, "query without out answered %d", r);
    } else if (which == 3) {
      FUZZ_CHECK(r == abi::kInvalidArgument && obj == nullptr, "query without iid answered %d", r);
    } else if (offered) {
      // A successful query hands out the same object with one more reference, which the release
      // after it returns so that check() finds 1 again.
      FUZZ_CHECK(r == abi::kResultOk && obj == s && s->count.load() == 2, "query answered %d", r);
      FUZZ_CHECK(vst3::goMemStreamRelease(s) == 1, "release after query");
    } else {
      FUZZ_CHECK(r == abi::kNoInterface && obj == nullptr, "query of another id answered %d", r);
    }
  }

  // Calls each entry point without an object. The counting calls must answer 0 and the others
  // kInvalidArgument, and the run's own stream is not involved.
  void nullSelf() {
    int32_t n32 = 0;
    int64_t n64 = 0;
    uint8_t byte = 0;
    void* obj = nullptr;
    FUZZ_CHECK(vst3::goMemStreamQueryInterface(nullptr, abi::IIDIBStream.data(), &obj) == abi::kInvalidArgument, "qi");
    FUZZ_CHECK(vst3::goMemStreamAddRef(nullptr) == 0, "addRef");
    FUZZ_CHECK(vst3::goMemStreamRelease(nullptr) == 0, "release");
    FUZZ_CHECK(vst3::goMemStreamRead(nullptr, &byte, 1, &n32) == abi::kInvalidArgument, "read");
    FUZZ_CHECK(vst3::goMemStreamWrite(nullptr, &byte, 1, &n32) == abi::kInvalidArgument, "write");
    FUZZ_CHECK(vst3::goMemStreamSeek(nullptr, 0, abi::kIBSeekSet, &n64) == abi::kInvalidArgument, "seek");
    FUZZ_CHECK(vst3::goMemStreamTell(nullptr, &n64) == abi::kInvalidArgument, "tell");
  }

  // Reads the stream's fields directly, so a wrong state shows right after the step that caused it
  // and not only when a later read returns it.
  void check() const {
    FUZZ_CHECK(s->stream.vtbl != nullptr, "table lost");
    FUZZ_CHECK(s->size == model.size(), "size %lld, not %lld", static_cast<long long>(s->size),
               static_cast<long long>(model.size()));
    FUZZ_CHECK(s->position == model.position, "position %lld, not %lld", static_cast<long long>(s->position),
               static_cast<long long>(model.position));
    FUZZ_CHECK(s->capacity == model.capacity, "capacity %lld, not %lld", static_cast<long long>(s->capacity),
               static_cast<long long>(model.capacity));
    FUZZ_CHECK(s->count.load() == 1, "count %d", s->count.load());
    FUZZ_CHECK(s->seekable == (model.seekable ? 1 : 0), "seekable flag");
    // The buffer appears with the first growth and not before, so a stream without accepted data
    // must have neither buffer nor capacity.
    FUZZ_CHECK((s->data == nullptr) == (s->capacity == 0), "buffer and capacity disagree");
    if (s->size > 0) FUZZ_CHECK(std::memcmp(s->data, model.bytes.data(), model.bytes.size()) == 0, "contents differ");
    // Spare bytes must be 0 because a write after a seek past the end takes some of them into the
    // contents as the gap, where the model has zeros.
    if (s->capacity > s->size)
      FUZZ_CHECK(std::all_of(s->data + s->size, s->data + s->capacity, [](uint8_t b) { return b == 0; }),
                 "a byte beyond the size is not 0");
  }

  vst3::MemoryStream* s;
  Model model;
};

// The wrapper over a host stream that may fall short, fail or lie.
class HostStreamRun {
 public:
  // The order of the reads fixes what each input byte means. A lie takes input only when its flag
  // is set and it isn't huge, so the flags also shift where the operations begin.
  explicit HostStreamRun(Input& in) {
    const uint8_t maxRead = in.u8();
    const uint8_t maxWrite = in.u8();
    const uint8_t flags = in.u8();
    // A limit of 0 in the input means no limit, which the host is told as -1; read() and write()
    // below test for a negative value.
    host.maxReadPerCall = maxRead == 0 ? -1 : maxRead;
    host.maxWritePerCall = maxWrite == 0 ? -1 : maxWrite;
    host.unseekable = (flags & kUnseekable) != 0;
    host.failOnCall = in.u8();
    host.leaveCellsUnset = (flags & kLeaveCellsUnset) != 0;
    const bool huge = (flags & kLieHuge) != 0;
    // A huge lie is 2^40 and uses no input; a small one is signed, from -32768 to 32767, so
    // negative answers occur.
    auto lie = [&]() -> int64_t { return huge ? int64_t{1} << 40 : static_cast<int16_t>(in.u16()); };
    // A read that always claims a full chunk makes a chunked ReadAll run up to
    // its 256 MiB limit: correct, but too slow to fuzz, so claims stay short.
    if (flags & kLieRead) host.reportRead = static_cast<int32_t>(huge ? INT32_MAX : lie() % vst3::kStreamChunkSize);
    // The count is 32 bits wide, and 2^40 cut to 32 bits would be 0, so a huge count is INT32_MAX
    // instead. Positions are 64 bits wide and take the lie whole.
    if (flags & kLieWritten) host.reportWritten = static_cast<int32_t>(huge ? INT32_MAX : lie());
    if (flags & kLieSeek) host.reportSeek = lie();
    if (flags & kLieTell) host.reportTell = lie();
    // Limits per call and an unseekable host still count as honest, as their effect can be
    // predicted. With any failure, unset cell or lie, only the general bounds are checked.
    honest = host.failOnCall == 0 && !host.leaveCellsUnset && (flags & (kLieRead | kLieWritten | kLieSeek | kLieTell)) == 0;
  }

  void run(Input& in) {
    while (!in.empty()) step(in);
    // Looked at once after the last step, when the wrappers made in the steps are all gone.
    FUZZ_CHECK(host.refs.balanced(), "the wrapper kept or dropped a host reference");
  }

 private:
  void step(Input& in) {
    // The stream is reached only through the wrapper here, so the direct and wrapped forms of an
    // operation do the same, and the operations without a counterpart become ReadAll.
    switch (in.u8() % kOpCount) {
      case kRead:
      case kWrapRead: read(in.u16()); break;
      case kWrite:
      case kWrapWrite: write(payload(in, in.u8())); break;
      case kSeek:
      case kWrapSeek: {
        // Read into a variable first because C++ does not fix the order in which arguments are
        // evaluated, and the offset must be taken from the input before the mode.
        const int64_t pos = position(in);
        seek(pos, static_cast<int8_t>(in.u8()));
        break;
      }
      case kTell:
      case kWrapTell: tell(); break;
      default: readAll(); break;
    }
  }

  int64_t available() const { return std::max<int64_t>(host.size() - host.position, 0); }

  void read(size_t n) {
    std::vector<uint8_t> buffer(n);
    // Kept because the call moves the host's position, and the bytes must be compared from where
    // the read began.
    const int64_t before = host.position;
    // The smallest of three bounds: 100 bytes asked with 40 left and a limit of 16 per call give
    // 16.
    const int64_t k = std::min<int64_t>({static_cast<int64_t>(n), available(),
                                         host.maxReadPerCall < 0 ? INT64_MAX : host.maxReadPerCall});
    const vst3::StreamCount got = vst3::StreamWrapper(host.get()).Read(buffer);
    // These bounds hold for any host, so a claimed count of INT32_MAX or a negative one must not
    // reach the caller.
    FUZZ_CHECK(got.count >= 0 && got.count <= static_cast<int64_t>(n), "read of %zu counted %lld", n,
               static_cast<long long>(got.count));
    if (got.err.failed()) FUZZ_CHECK(got.count == 0, "failed read counted bytes");
    if (!honest) return;
    FUZZ_CHECK(got.err.ok() && got.count == k, "honest read of %zu gave %lld", n, static_cast<long long>(got.count));
    if (k > 0)
      FUZZ_CHECK(std::memcmp(buffer.data(), host.data.data() + before, static_cast<size_t>(k)) == 0, "read bytes");
  }

  void write(const std::vector<uint8_t>& data) {
    // The fake keeps its bytes in a vector: no writes far beyond them.
    if (host.position > kMaxTriedCapacity) return;
    const vst3::StreamCount put = vst3::StreamWrapper(host.get()).Write(data);
    FUZZ_CHECK(put.count >= 0 && put.count <= static_cast<int64_t>(data.size()), "write of %zu counted %lld",
               data.size(), static_cast<long long>(put.count));
    // Success promises that all bytes were written, even when the host's count is a lie; anything
    // less must come with an error.
    if (put.err.ok()) FUZZ_CHECK(put.count == static_cast<int64_t>(data.size()), "write succeeded short");
    if (!honest || data.empty()) return;
    // The wrapper does not retry: 10 bytes with a limit of 4 per call count 4 and must give
    // ErrShortWrite.
    const int64_t k = host.maxWritePerCall < 0 ? static_cast<int64_t>(data.size())
                                               : std::min<int64_t>(host.maxWritePerCall, data.size());
    FUZZ_CHECK(put.count == k, "honest write counted %lld of %lld", static_cast<long long>(put.count),
               static_cast<long long>(k));
    if (k < static_cast<int64_t>(data.size())) FUZZ_CHECK(put.err.is(vst3::ErrShortWrite), "short write not reported");
  }

  void seek(int64_t pos, int32_t mode) {
    const base::Result<int64_t> r = vst3::StreamWrapper(host.get()).Seek(pos, mode);
    // A host's negative answer must not come through as a successful position, whether it is
    // honest or not; equality with its real position is asked only of an honest one.
    if (r.ok()) {
      FUZZ_CHECK(*r >= 0, "negative position %lld", static_cast<long long>(*r));
      if (honest) FUZZ_CHECK(*r == host.position, "seek result is not the position");
    } else {
      FUZZ_CHECK(r.error().is(vst3::ErrStreamFailure) || r.error().is(vst3::ErrInvalidLength), "seek: %s",
                 r.error().text().c_str());
    }
  }

  void tell() {
    const base::Result<int64_t> r = vst3::StreamWrapper(host.get()).Tell();
    // A failed tell is accepted from any host, whatever the error.
    if (r.ok()) {
      FUZZ_CHECK(*r >= 0, "negative position");
      if (honest) FUZZ_CHECK(*r == host.position, "tell is not the position");
    }
  }

  void readAll() {
    const int64_t before = host.position;
    // The position and contents are saved before the call, so the expected bytes do not depend on
    // what the call does to the host.
    const std::vector<uint8_t> contents = host.data;
    const base::Result<std::vector<uint8_t>> r = vst3::StreamWrapper(host.get()).ReadAll();
    // The size limit is required of a lying host too, so it stands before the honest test.
    if (r.ok()) FUZZ_CHECK(static_cast<int64_t>(r->size()) <= vst3::kMaxStreamSize, "ReadAll past the limit");
    if (!honest) return;
    FUZZ_CHECK(r.ok(), "honest ReadAll: %s", r.error().text().c_str());
    const int64_t start = std::min<int64_t>(before, contents.size());
    int64_t want = static_cast<int64_t>(contents.size()) - start;
    // This applies only to an unseekable host. With 100 bytes left and a limit of 30, below the
    // chunk size, 30 are expected; a seekable host with the same limit must still give all 100.
    if (host.unseekable && host.maxReadPerCall >= 0 && host.maxReadPerCall < vst3::kStreamChunkSize)
      want = std::min<int64_t>(want, host.maxReadPerCall);  // the first short chunk ends a chunked read
    // The size is compared first because std::equal with three iterators reads as many bytes from
    // the contents as the result holds, and a longer result would run past their end.
    FUZZ_CHECK(static_cast<int64_t>(r->size()) == want &&
                   std::equal(r->begin(), r->end(), contents.begin() + start),
               "ReadAll returned %zu bytes, not %lld", r->size(), static_cast<long long>(want));
  }

  testhost::FakeStream host;
  // Set at the end of the constructor, once all flags are known; the steps only read it.
  bool honest = false;
};

}  // namespace

// The first byte picks the kind of run and the rest drives it. Each run lives in its own block, so
// the memory stream's final release is checked before the function returns.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const uint8_t setup = in.u8();
  if (setup & kHostStream) {
    HostStreamRun run(in);
    run.run(in);
  } else {
    MemoryStreamRun run((setup & kSeekable) != 0);
    run.run(in);
  }
  return 0;
}
