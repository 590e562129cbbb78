/*
 * Drives the stream wrapper against a scripted fake host stream and, at the end, a real memory
 * stream. A typical test sets the fake's answers, runs one operation, then compares the result
 * with the log of calls and sizes the fake received. That log matters as much as the result: it
 * shows when the host must not be called at all, how large requests are split and which path
 * ReadAll took. Where failOnCall is set, the number counts host calls of every sort, so it depends
 * on the exact order of tell, seek and read inside the wrapper.
 */
#include "plexa/vst3/stream_wrapper.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>
#include <numeric>
#include <span>
#include <vector>

#include "plexa/vst3/memory_stream.h"
#include "plexa/vst3/result_codes.h"
#include "tests/host/host_kit.h"

namespace plexa::vst3 {
namespace {

using testhost::FakeStream;

std::vector<uint8_t> countingBytes(size_t n) {
  std::vector<uint8_t> v(n);
  // i * 7 alone repeats every 256 bytes; adding i / 256 shifts each block, so byte 0 is 0 but byte
  // 256 is 1. Data taken from the wrong block therefore fails the comparison.
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 7 + i / 256);
  return v;
}

// Address space for operations over more than 2^31 bytes; never touched
// by the fakes, so it costs no memory.
class HugeBuffer {
 public:
  explicit HugeBuffer(size_t size) : size_(size) {
    // Mapped read-only and without reserving swap, so the size costs address space only; a stray
    // write into it would crash the test.
    void* p = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    // A failed mapping becomes null, which the tests assert on before they use the buffer.
    data_ = p == MAP_FAILED ? nullptr : static_cast<uint8_t*>(p);
  }
  ~HugeBuffer() {
    if (data_ != nullptr) munmap(data_, size_);
  }
  uint8_t* data() const { return data_; }

 private:
  size_t size_;
  uint8_t* data_;
};

TEST(StreamWrapper, EveryOperationOnNoStreamFails) {
  StreamWrapper w = NewStreamWrapper(nullptr);
  EXPECT_FALSE(w.usable());
  uint8_t buf[4];
  const std::vector<base::Error> errs = {
      w.Read(buf).err,
      w.Write(std::span<const uint8_t>(buf, 4)).err,
      w.Seek(0, abi::kIBSeekSet).error(),
      w.Tell().error(),
      w.ReadAll().error(),
  };
  for (const base::Error& e : errs) {
    EXPECT_TRUE(e.is(ErrNilStream));
    EXPECT_EQ(e.text(), "nil stream");
  }
  // Even an empty read or write reports the missing stream.
  EXPECT_TRUE(w.Read({}).err.is(ErrNilStream));
  // Write would skip its loop for zero bytes and report success, so this holds only while the null
  // check comes first.
  EXPECT_TRUE(w.Write({}).err.is(ErrNilStream));
}

TEST(StreamWrapper, StreamErrorText) {
  struct Case {
    const char* op;
    int32_t code;
    const char* text;
  };
  // The negative codes check that the value is formatted as unsigned, with all eight digits and no
  // minus sign.
  const Case cases[] = {
      {"read", 1, "vst3: stream read failed with tresult 0x00000001"},
      {"write", 3, "vst3: stream write failed with tresult 0x00000003"},
      {"seek", -1, "vst3: stream seek failed with tresult 0xFFFFFFFF"},
      {"tell", -2147483647 - 1, "vst3: stream tell failed with tresult 0x80000000"},
  };
  for (const Case& c : cases) {
    base::Error e = NewStreamError(c.op, c.code);
    EXPECT_EQ(e.text(), c.text);
    EXPECT_TRUE(e.is(ErrStreamFailure));
    EXPECT_FALSE(e.is(ErrShortWrite));
  }
}

// Offers an 8-byte buffer to a 20-byte stream, with one scripted host answer per row. Fewer bytes
// than asked, 0 included, is a success; a count below 0 or above 8 is an error and is reported as
// 0 bytes moved.
TEST(StreamWrapperRead, HostAnswers) {
  struct Case {
    const char* name;
    std::function<void(FakeStream&)> script;
    int64_t count;
    const char* error;  // nullptr: success
  };
  const Case cases[] = {
      {"whole", [](FakeStream&) {}, 8, nullptr},
      {"short read", [](FakeStream& s) { s.maxReadPerCall = 3; }, 3, nullptr},
      {"end of stream", [](FakeStream& s) { s.position = 20; }, 0, nullptr},
      {"cell left unset", [](FakeStream& s) { s.leaveCellsUnset = true; }, 0, nullptr},
      {"host failure", [](FakeStream& s) { s.readResult = abi::kResultFalse; }, 0,
       "vst3: stream read failed with tresult 0x00000001"},
      {"negative count", [](FakeStream& s) { s.reportRead = -1; }, 0, "invalid length"},
      {"more than asked", [](FakeStream& s) { s.reportReadExtra = 1; }, 0, "invalid length"},
      {"far more than asked", [](FakeStream& s) { s.reportRead = 2147483647; }, 0, "invalid length"},
  };
  for (const Case& c : cases) {
    FakeStream s(countingBytes(20));
    c.script(s);
    uint8_t buf[8] = {};
    StreamCount got = NewStreamWrapper(s.get()).Read(buf);
    EXPECT_EQ(got.count, c.count) << c.name;
    if (c.error == nullptr) {
      EXPECT_TRUE(got.err.ok()) << c.name << ": " << got.err.text();
    } else {
      EXPECT_EQ(got.err.text(), c.error) << c.name;
    }
    // One request of 8 bytes in every row: Read doesn't ask again after a short answer, that is
    // left to its caller.
    EXPECT_EQ(s.readSizes(), std::vector<int64_t>{8}) << c.name;
  }
}

TEST(StreamWrapperRead, FailureIsAStreamFailure) {
  FakeStream s(countingBytes(4));
  s.readResult = abi::kResultFalse;
  uint8_t buf[4];
  // The table above compares texts only; callers test for the kind, so it is checked here.
  EXPECT_TRUE(NewStreamWrapper(s.get()).Read(buf).err.is(ErrStreamFailure));
}

TEST(StreamWrapperRead, EmptyBufferNeverReachesTheHost) {
  FakeStream s(countingBytes(4));
  StreamCount got = NewStreamWrapper(s.get()).Read({});
  EXPECT_EQ(got.count, 0);
  EXPECT_TRUE(got.err.ok());
  // No call logged means the empty buffer was answered before the host was involved.
  EXPECT_TRUE(s.calls.empty());
}

TEST(StreamWrapperRead, AsksForAtMostTheInt32Limit) {
  // Ten bytes past 2^31, a size that would turn negative if it were narrowed to int32 before being
  // limited.
  const size_t size = (size_t{1} << 31) + 10;
  HugeBuffer huge(size);
  ASSERT_NE(huge.data(), nullptr);
  FakeStream s;  // empty: the read delivers nothing and writes nothing
  StreamCount got = NewStreamWrapper(s.get()).Read(std::span<uint8_t>(huge.data(), size));
  EXPECT_TRUE(got.err.ok());
  // A single request at the limit; the remaining 11 bytes are not asked for, since Read makes just
  // one host call.
  EXPECT_EQ(s.readSizes(), std::vector<int64_t>{2147483647});
}

// Writes 12 bytes against one scripted answer per row. Unlike Read, taking fewer bytes than
// offered is an error here, and so is claiming more; the count still tells how many bytes can have
// been written, held between 0 and 12.
TEST(StreamWrapperWrite, HostAnswers) {
  struct Case {
    const char* name;
    std::function<void(FakeStream&)> script;
    int64_t count;
    const char* error;
  };
  const Case cases[] = {
      {"whole", [](FakeStream&) {}, 12, nullptr},
      {"10 of 12", [](FakeStream& s) { s.maxWritePerCall = 10; }, 10, "short write"},
      {"none taken", [](FakeStream& s) { s.maxWritePerCall = 0; }, 0, "short write"},
      {"cell left unset", [](FakeStream& s) { s.leaveCellsUnset = true; }, 0, "short write"},
      {"claims more", [](FakeStream& s) { s.reportWritten = 13; }, 12, "short write"},
      {"claims negative", [](FakeStream& s) { s.reportWritten = -4; }, 0, "short write"},
      {"host failure", [](FakeStream& s) { s.writeResult = abi::kNotImplemented; }, 0,
       "vst3: stream write failed with tresult 0x00000003"},
  };
  const std::vector<uint8_t> bytes = countingBytes(12);
  for (const Case& c : cases) {
    FakeStream s;
    c.script(s);
    StreamCount got = NewStreamWrapper(s.get()).Write(bytes);
    EXPECT_EQ(got.count, c.count) << c.name;
    if (c.error == nullptr) {
      EXPECT_TRUE(got.err.ok()) << c.name << ": " << got.err.text();
      EXPECT_EQ(s.data, bytes);
    } else {
      EXPECT_EQ(got.err.text(), c.error) << c.name;
    }
    // One request even after a short answer: Write gives up instead of offering the rest again.
    EXPECT_EQ(s.writeSizes(), std::vector<int64_t>{12}) << c.name;
  }
}

TEST(StreamWrapperWrite, ShortWriteKind) {
  FakeStream s;
  s.maxWritePerCall = 1;
  const uint8_t two[2] = {1, 2};
  base::Error e = NewStreamWrapper(s.get()).Write(two).err;
  EXPECT_TRUE(e.is(ErrShortWrite));
  // The host returned success here and merely took 1 byte of 2, so the error must not pass for a
  // failing host code.
  EXPECT_FALSE(e.is(ErrStreamFailure));
}

TEST(StreamWrapperWrite, EmptyBytesNeverReachTheHost) {
  FakeStream s;
  StreamCount got = NewStreamWrapper(s.get()).Write({});
  EXPECT_EQ(got.count, 0);
  EXPECT_TRUE(got.err.ok());
  EXPECT_TRUE(s.calls.empty());
}

TEST(StreamWrapperWrite, HugeWritesGoInChunks) {
  // 2^31 + 5 is 2147483653: one request of 2147483647 bytes and a second one of the 6 left.
  const size_t size = (size_t{1} << 31) + 5;
  HugeBuffer huge(size);
  ASSERT_NE(huge.data(), nullptr);
  std::span<const uint8_t> bytes(huge.data(), size);
  {
    FakeStream s;
    s.discardWrites = true;
    StreamCount got = NewStreamWrapper(s.get()).Write(bytes);
    EXPECT_TRUE(got.err.ok()) << got.err.text();
    EXPECT_EQ(got.count, static_cast<int64_t>(size));
    EXPECT_EQ(s.writeSizes(), (std::vector<int64_t>{2147483647, 6}));
    EXPECT_EQ(s.discardedBytes, static_cast<int64_t>(size));
  }
  {
    FakeStream s;
    s.discardWrites = true;
    // Fails the second request, the one of 6 bytes; the count must still include the first.
    s.failOnCall = 2;
    StreamCount got = NewStreamWrapper(s.get()).Write(bytes);
    EXPECT_EQ(got.err.text(), "vst3: stream write failed with tresult 0x00000001");
    EXPECT_EQ(got.count, 2147483647) << "the first chunk was written";
  }
}

TEST(StreamWrapperPosition, SeekAndTell) {
  FakeStream s(countingBytes(100));
  StreamWrapper w = NewStreamWrapper(s.get());
  EXPECT_EQ(*w.Seek(-10, abi::kIBSeekEnd), 90);
  EXPECT_EQ(*w.Tell(), 90);
  // Relative to the position 90 left by the first seek: 90 + 5 = 95.
  EXPECT_EQ(*w.Seek(5, abi::kIBSeekCur), 95);

  // From here the host reports success with a negative position, which the wrapper must refuse.
  s.reportTell = -1;
  EXPECT_EQ(w.Tell().error().text(), "invalid length");
  s.reportSeek = -7;
  EXPECT_EQ(w.Seek(0, abi::kIBSeekSet).error().text(), "invalid length");
  // The negative positions set above stay in force, so these checks also show that a failing host
  // code is reported in preference to a bad position.
  s.seekResult = abi::kInvalidArgument;
  s.tellResult = abi::kInternalError;
  EXPECT_EQ(w.Seek(0, abi::kIBSeekSet).error().text(), "vst3: stream seek failed with tresult 0x00000002");
  EXPECT_EQ(w.Tell().error().text(), "vst3: stream tell failed with tresult 0x00000004");
  EXPECT_TRUE(w.Tell().error().is(ErrStreamFailure));
}

TEST(StreamWrapperReadAll, FromTheCurrentPositionInOneRead) {
  const std::vector<uint8_t> bytes = countingBytes(1000);
  FakeStream s(bytes);
  s.position = 100;
  base::Result<std::vector<uint8_t>> all = NewStreamWrapper(s.get()).ReadAll();
  ASSERT_TRUE(all.ok()) << all.error().text();
  EXPECT_EQ(*all, std::vector<uint8_t>(bytes.begin() + 100, bytes.end()));
  // 1000 - 100 = 900 bytes, asked for at once because the size was known from the positions.
  EXPECT_EQ(s.readSizes(), std::vector<int64_t>{900});
  EXPECT_EQ(s.position, 1000);
}

TEST(StreamWrapperReadAll, NothingLeftPutsTheStreamBack) {
  // Exactly at the end the size is 0; at 1200 it is 1000 - 1200 = -200. Both count as nothing left
  // to read.
  for (int64_t position : {int64_t{1000}, int64_t{1200}}) {
    FakeStream s(countingBytes(1000));
    s.position = position;
    base::Result<std::vector<uint8_t>> all = NewStreamWrapper(s.get()).ReadAll();
    ASSERT_TRUE(all.ok()) << all.error().text();
    EXPECT_TRUE(all->empty());
    // Finding the size moved the stream to 1000, so for 1200 this passes only if the position was
    // restored.
    EXPECT_EQ(s.position, position);
    EXPECT_EQ(s.callCount("read"), 0);
  }
  FakeStream s(countingBytes(10));
  s.position = 10;
  // With nothing to read, a failed seek back is returned as the error; it doesn't lead to a
  // chunked read as it does when bytes remain.
  s.failOnCall = 3;  // tell, seek to the end, seek back
  EXPECT_EQ(NewStreamWrapper(s.get()).ReadAll().error().text(), "vst3: stream seek failed with tresult 0x00000001");
}

TEST(StreamWrapperReadAll, SizeLimit) {
  {
    FakeStream s;
    s.zeroFilledSize = kMaxStreamSize + 1;
    base::Result<std::vector<uint8_t>> all = NewStreamWrapper(s.get()).ReadAll();
    EXPECT_EQ(all.error().text(), "invalid length");
    EXPECT_TRUE(all.error().is(ErrInvalidLength));
    EXPECT_EQ(s.callCount("read"), 0) << "refused before anything is allocated or read";
    EXPECT_EQ(s.position, kMaxStreamSize + 1) << "left at its end";
  }
  {
    FakeStream s;
    // Exactly the limit is still accepted, and is read in one request.
    s.zeroFilledSize = kMaxStreamSize;
    base::Result<std::vector<uint8_t>> all = NewStreamWrapper(s.get()).ReadAll();
    ASSERT_TRUE(all.ok()) << all.error().text();
    EXPECT_EQ(static_cast<int64_t>(all->size()), kMaxStreamSize);
    EXPECT_EQ(s.readSizes(), std::vector<int64_t>{kMaxStreamSize});
  }
  {
    // A stream that claims a huge end is refused without reading.
    FakeStream s(countingBytes(10));
    // Gives a size of 2^62 - 0, far above the limit, so the check must act before a buffer of that
    // size is allocated.
    s.reportSeek = int64_t{1} << 62;
    EXPECT_EQ(NewStreamWrapper(s.get()).ReadAll().error().text(), "invalid length");
    EXPECT_EQ(s.callCount("read"), 0);
  }
}

TEST(StreamWrapperReadAll, ShortReadsAreFollowedUp) {
  const std::vector<uint8_t> bytes = countingBytes(1000);
  FakeStream s(bytes);
  s.maxReadPerCall = 300;
  base::Result<std::vector<uint8_t>> all = NewStreamWrapper(s.get()).ReadAll();
  ASSERT_TRUE(all.ok()) << all.error().text();
  EXPECT_EQ(*all, bytes);
  // Each request asks for all that is still missing: 1000, then 700, 400 and 100 as the host hands
  // over 300 at a time.
  EXPECT_EQ(s.readSizes(), (std::vector<int64_t>{1000, 700, 400, 100}));
}

TEST(StreamWrapperReadAll, StreamShorterThanItsEndGivesWhatItHas) {
  const std::vector<uint8_t> bytes = countingBytes(10);
  FakeStream s(bytes);
  // The seek back to 0 reports 25 as well, which does no harm: ReadAll looks only at whether that
  // seek failed.
  s.reportSeek = 25;  // claims an end at 25
  base::Result<std::vector<uint8_t>> all = NewStreamWrapper(s.get()).ReadAll();
  ASSERT_TRUE(all.ok()) << all.error().text();
  EXPECT_EQ(*all, bytes);
  // The first read asks for 25 and gets 10; the second asks for the other 15, gets 0 and ends the
  // loop. The result is cut from 25 bytes to 10.
  EXPECT_EQ(s.readSizes(), (std::vector<int64_t>{25, 15}));
}

// An error in any read replaces the whole result: in the first row the 400 bytes already read are
// dropped and not returned as a partial success.
TEST(StreamWrapperReadAll, BrokenReadsFailTheWholeRead) {
  struct Case {
    const char* name;
    std::function<void(FakeStream&)> script;
    const char* error;
  };
  const Case cases[] = {
      {"second read fails",
       [](FakeStream& s) {
         s.maxReadPerCall = 400;
         s.failOnCall = 5;  // tell, seek, seek, read, read
       },
       "vst3: stream read failed with tresult 0x00000001"},
      {"claims more than asked", [](FakeStream& s) { s.reportReadExtra = 1; }, "invalid length"},
      {"negative count", [](FakeStream& s) { s.reportRead = -1; }, "invalid length"},
  };
  for (const Case& c : cases) {
    FakeStream s(countingBytes(1000));
    c.script(s);
    base::Result<std::vector<uint8_t>> all = NewStreamWrapper(s.get()).ReadAll();
    ASSERT_TRUE(all.failed()) << c.name;
    EXPECT_EQ(all.error().text(), c.error) << c.name;
  }
}

// Streams that can't tell or seek are read 4096 bytes at a time until a chunk comes back short.
// 10000 bytes are 4096 + 4096 + 1808, so the third read ends it. 8192 bytes fill two chunks
// exactly and need a third read that returns 0. A negative position makes Tell fail, so it leads
// to the same path.
TEST(StreamWrapperReadAll, UnpositionableStreamsAreReadInChunks) {
  struct Case {
    const char* name;
    size_t size;
    std::function<void(FakeStream&)> script;
    std::vector<int64_t> reads;
  };
  const Case cases[] = {
      {"cannot tell", 10000, [](FakeStream& s) { s.tellResult = abi::kNotImplemented; }, {4096, 4096, 4096}},
      {"cannot seek", 10000, [](FakeStream& s) { s.seekResult = abi::kResultFalse; }, {4096, 4096, 4096}},
      {"neither", 8192, [](FakeStream& s) { s.unseekable = true; }, {4096, 4096, 4096}},
      {"empty", 0, [](FakeStream& s) { s.unseekable = true; }, {4096}},
      {"tells a negative position", 100, [](FakeStream& s) { s.reportTell = -5; }, {4096}},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> bytes = countingBytes(c.size);
    FakeStream s(bytes);
    c.script(s);
    base::Result<std::vector<uint8_t>> all = NewStreamWrapper(s.get()).ReadAll();
    ASSERT_TRUE(all.ok()) << c.name << ": " << all.error().text();
    EXPECT_EQ(*all, bytes) << c.name;
    EXPECT_EQ(s.readSizes(), c.reads) << c.name;
  }
}

TEST(StreamWrapperReadAll, ChunkedReadsStopAfterAShortChunk) {
  FakeStream s(countingBytes(10000));
  s.unseekable = true;
  // 1000 is less than 4096, so the first read already counts as the end and ReadAll succeeds with
  // those bytes alone.
  s.maxReadPerCall = 1000;  // the first chunk is short already
  base::Result<std::vector<uint8_t>> all = NewStreamWrapper(s.get()).ReadAll();
  ASSERT_TRUE(all.ok());
  EXPECT_EQ(all->size(), 1000u);
  EXPECT_EQ(s.callCount("read"), 1);
}

// The size came out as 100 - 40 = 60, but after the failed seek the chunked read starts at
// position 100. Its first read returns 0, so the result is an empty success and not an error.
TEST(StreamWrapperReadAll, LostPositionReadsOnFromWhereTheStreamIs) {
  FakeStream s(countingBytes(100));
  s.position = 40;
  s.failOnCall = 3;  // the seek back to 40 fails; the stream stays at its end
  base::Result<std::vector<uint8_t>> all = NewStreamWrapper(s.get()).ReadAll();
  ASSERT_TRUE(all.ok());
  EXPECT_TRUE(all->empty());
}

TEST(StreamWrapperReadAll, ChunkedSizeLimit) {
  FakeStream s;
  s.unseekable = true;
  s.zeroFilledSize = kMaxStreamSize + 1;
  base::Result<std::vector<uint8_t>> all = NewStreamWrapper(s.get()).ReadAll();
  EXPECT_EQ(all.error().text(), "invalid length");
  // 65536 full chunks of 4096 bytes reach the limit exactly; the next read brings the one byte too
  // many. Here the size is found out only by reading, so the refusal comes late.
  EXPECT_EQ(s.callCount("read"), 65537);
}

TEST(StreamWrapperReadAll, ChunkedReadErrors) {
  FakeStream s(countingBytes(10000));
  s.unseekable = true;
  // The failing tell sends ReadAll straight to the chunks, without a seek. Two full chunks, 8192
  // bytes, arrive before the third read fails, and they are dropped.
  s.failOnCall = 4;  // tell, read, read, read
  s.failCode = abi::kInternalError;
  EXPECT_EQ(NewStreamWrapper(s.get()).ReadAll().error().text(), "vst3: stream read failed with tresult 0x00000004");
}

TEST(StreamWrapper, RoundTripThroughAMemoryStream) {
  MemoryStream* m = goMemStreamNew(1);
  ASSERT_NE(m, nullptr);
  // The wrapper holds a bare pointer and releases nothing, so the test must release m itself,
  // after the last use of w.
  StreamWrapper w = NewStreamWrapper(&m->stream);
  const std::vector<uint8_t> bytes = countingBytes(5000);
  StreamCount put = w.Write(bytes);
  ASSERT_TRUE(put.err.ok());
  EXPECT_EQ(put.count, 5000);
  // The write left the stream at its end; without this seek ReadAll would find nothing. From 1000
  // it must return the last 4000 bytes.
  ASSERT_EQ(*w.Seek(1000, abi::kIBSeekSet), 1000);
  base::Result<std::vector<uint8_t>> all = w.ReadAll();
  ASSERT_TRUE(all.ok()) << all.error().text();
  EXPECT_EQ(*all, std::vector<uint8_t>(bytes.begin() + 1000, bytes.end()));
  EXPECT_EQ(goMemStreamRelease(m), 0u);
}

}  // namespace
}  // namespace plexa::vst3
