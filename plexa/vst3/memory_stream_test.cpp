/*
 * Exercises the in-memory stream both by direct calls and through its function table, and looks
 * into the record's fields to check what a call left behind. The fixture gives each of its tests a
 * fresh seekable stream and expects to drop the last reference afterwards, so a test that takes
 * extra references must return them first. The tests without the fixture create and release
 * streams of their own. Output variables are often preset to an odd value so that an untouched one
 * can be told from a written one.
 */
#include "plexa/vst3/memory_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "plexa/vst3/abi.h"

namespace plexa::vst3 {
namespace {

// A stream released at the end of the test: LeakSanitizer sees a missing free.
class MemoryStreamTest : public testing::Test {
 protected:
  void SetUp() override {
    s = goMemStreamNew(1);
    ASSERT_NE(s, nullptr);
  }
  void TearDown() override {
    // TearDown also runs when the assertion in SetUp failed, and then there is no stream to
    // release.
    if (s != nullptr) {
      EXPECT_EQ(goMemStreamRelease(s), 0u);
    }
  }

  abi::tresult write(const std::vector<uint8_t>& bytes, int32_t* written = nullptr) {
    // The const_cast is needed because the write function takes a plain void*; the stream only
    // copies from it.
    return goMemStreamWrite(s, const_cast<uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()), written);
  }
  abi::tresult seek(int64_t pos, int32_t mode, int64_t* result = nullptr) {
    return goMemStreamSeek(s, pos, mode, result);
  }
  std::vector<uint8_t> contents() const { return std::vector<uint8_t>(s->data, s->data + s->size); }

  MemoryStream* s = nullptr;
};

TEST_F(MemoryStreamTest, StartsEmptyWithOneReference) {
  EXPECT_EQ(s->stream.vtbl->unknown.addRef, &goMemStreamAddRef);
  EXPECT_EQ(s->stream.vtbl->read, &goMemStreamRead);
  EXPECT_EQ(s->stream.vtbl->tell, &goMemStreamTell);
  EXPECT_EQ(s->data, nullptr);
  EXPECT_EQ(s->size, 0);
  EXPECT_EQ(s->capacity, 0);
  EXPECT_EQ(s->position, 0);
  EXPECT_EQ(s->count.load(), 1);
  EXPECT_EQ(s->seekable, 1);
}

TEST_F(MemoryStreamTest, QueryInterface) {
  void* out = nullptr;
  EXPECT_EQ(goMemStreamQueryInterface(s, abi::IIDIBStream.data(), &out), abi::kResultOk);
  EXPECT_EQ(out, s);
  EXPECT_EQ(goMemStreamQueryInterface(s, abi::IIDFUnknown.data(), &out), abi::kResultOk);
  // One reference from creation plus one for each of the two successful queries.
  EXPECT_EQ(s->count.load(), 3);
  EXPECT_EQ(goMemStreamRelease(s), 2u);
  EXPECT_EQ(goMemStreamRelease(s), 1u);

  // out starts non-null so that the failing call can be seen to clear it.
  out = s;
  EXPECT_EQ(goMemStreamQueryInterface(s, abi::IIDIComponent.data(), &out), abi::kNoInterface);
  EXPECT_EQ(out, nullptr);
  out = s;
  EXPECT_EQ(goMemStreamQueryInterface(s, nullptr, &out), abi::kInvalidArgument);
  EXPECT_EQ(out, nullptr);
  // With no place for the result, or no stream, the call stops before touching the count, which
  // the last check confirms.
  EXPECT_EQ(goMemStreamQueryInterface(s, abi::IIDIBStream.data(), nullptr), abi::kInvalidArgument);
  EXPECT_EQ(goMemStreamQueryInterface(nullptr, abi::IIDIBStream.data(), &out), abi::kInvalidArgument);
  EXPECT_EQ(s->count.load(), 1);
}

TEST_F(MemoryStreamTest, CountingThroughTheTable) {
  // Calls the entries as a host would, which also shows that they sit in the right slots.
  const abi::FUnknownVtbl& t = s->stream.vtbl->unknown;
  EXPECT_EQ(t.addRef(s), 2u);
  EXPECT_EQ(t.addRef(s), 3u);
  EXPECT_EQ(t.release(s), 2u);
  EXPECT_EQ(t.release(s), 1u);
  EXPECT_EQ(goMemStreamAddRef(nullptr), 0u);
  EXPECT_EQ(goMemStreamRelease(nullptr), 0u);
}

TEST(MemoryStream, FinalReleaseFreesBufferAndRecord) {
  MemoryStream* s = goMemStreamNew(0);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->seekable, 0);
  uint8_t byte = 1;
  // One byte makes the stream allocate its buffer, so the final release has two blocks to free.
  ASSERT_EQ(goMemStreamWrite(s, &byte, 1, nullptr), abi::kResultOk);
  goMemStreamAddRef(s);
  EXPECT_EQ(goMemStreamRelease(s), 1u);
  EXPECT_EQ(goMemStreamRelease(s), 0u);  // a leak here would show under LeakSanitizer
}

TEST(MemoryStream, CapacityGrowth) {
  struct Case {
    std::vector<int32_t> writes;
    int64_t capacity;
  };
  // The second write can force another step: {1, 64} needs 65 bytes and doubles 64 to 128, and
  // {200, 200} goes to 256, then to 512 for 400 bytes.
  const Case cases[] = {
      {{1}, 64}, {{64}, 64}, {{65}, 128}, {{100}, 128}, {{1, 63}, 64}, {{1, 64}, 128}, {{200, 200}, 512}, {{1000}, 1024},
  };
  for (const Case& c : cases) {
    MemoryStream* s = goMemStreamNew(1);
    ASSERT_NE(s, nullptr);
    int64_t total = 0;
    for (int32_t n : c.writes) {
      std::vector<uint8_t> bytes(static_cast<size_t>(n), 0xA5);
      int32_t written = -1;
      ASSERT_EQ(goMemStreamWrite(s, bytes.data(), n, &written), abi::kResultOk);
      EXPECT_EQ(written, n);
      total += n;
    }
    EXPECT_EQ(s->capacity, c.capacity) << "after " << c.writes.size() << " writes, first " << c.writes[0];
    EXPECT_EQ(s->size, total);
    EXPECT_EQ(s->position, total);
    // Bytes past the size must be zero, since a later write beyond it would expose them.
    for (int64_t i = s->size; i < s->capacity; ++i) ASSERT_EQ(s->data[i], 0) << "byte " << i;
    goMemStreamRelease(s);
  }
}

TEST_F(MemoryStreamTest, WriteReadRoundTrip) {
  ASSERT_EQ(write({1, 2, 3, 4, 5}), abi::kResultOk);
  // From offset 1 three bytes are 2, 3, 4, which leaves the position at 4 with one byte to go.
  ASSERT_EQ(seek(1, abi::kIBSeekSet), abi::kResultOk);
  uint8_t buf[8] = {};
  int32_t got = -1;
  EXPECT_EQ(goMemStreamRead(s, buf, 3, &got), abi::kResultOk);
  EXPECT_EQ(got, 3);
  EXPECT_EQ(std::vector<uint8_t>(buf, buf + 3), (std::vector<uint8_t>{2, 3, 4}));
  EXPECT_EQ(goMemStreamRead(s, buf, 8, &got), abi::kResultOk);
  EXPECT_EQ(got, 1) << "only what is left";
  EXPECT_EQ(buf[0], 5);
  EXPECT_EQ(goMemStreamRead(s, buf, 8, &got), abi::kResultOk);
  EXPECT_EQ(got, 0);
  EXPECT_EQ(goMemStreamRead(s, buf, 0, nullptr), abi::kResultOk);

  // Overwriting inside the data keeps the size.
  ASSERT_EQ(seek(0, abi::kIBSeekSet), abi::kResultOk);
  ASSERT_EQ(write({9, 9}), abi::kResultOk);
  EXPECT_EQ(contents(), (std::vector<uint8_t>{9, 9, 3, 4, 5}));
  EXPECT_EQ(s->position, 2);
}

TEST_F(MemoryStreamTest, ReadingBeyondTheEndReadsNothing) {
  ASSERT_EQ(write({1, 2, 3}), abi::kResultOk);
  ASSERT_EQ(seek(10, abi::kIBSeekSet), abi::kResultOk);
  uint8_t buf[4] = {7, 7, 7, 7};
  int32_t got = -1;
  EXPECT_EQ(goMemStreamRead(s, buf, 4, &got), abi::kResultOk);
  EXPECT_EQ(got, 0);
  EXPECT_EQ(buf[0], 7);
  EXPECT_EQ(s->position, 10);
}

TEST_F(MemoryStreamTest, WritingBeyondTheEndFillsTheGapWithZeros) {
  ASSERT_EQ(write(std::vector<uint8_t>(10, 0xFF)), abi::kResultOk);
  // Moving to 100 allocates nothing yet. The write ends at 101, so the 64 bytes from the first
  // write double to 128, and offsets 10 to 99 must read as zeros.
  ASSERT_EQ(seek(100, abi::kIBSeekSet), abi::kResultOk);
  ASSERT_EQ(write({0x42}), abi::kResultOk);
  EXPECT_EQ(s->size, 101);
  EXPECT_EQ(s->capacity, 128);
  std::vector<uint8_t> want(101, 0);
  std::fill(want.begin(), want.begin() + 10, 0xFF);
  want[100] = 0x42;
  EXPECT_EQ(contents(), want);
}

TEST_F(MemoryStreamTest, BadReadAndWriteArguments) {
  uint8_t buf[1] = {};
  int32_t n = 5;
  EXPECT_EQ(goMemStreamRead(s, buf, -1, &n), abi::kInvalidArgument);
  EXPECT_EQ(goMemStreamRead(s, nullptr, 1, &n), abi::kInvalidArgument);
  EXPECT_EQ(goMemStreamRead(nullptr, buf, 1, &n), abi::kInvalidArgument);
  EXPECT_EQ(goMemStreamWrite(s, buf, -1, &n), abi::kInvalidArgument);
  EXPECT_EQ(goMemStreamWrite(s, nullptr, 1, &n), abi::kInvalidArgument);
  EXPECT_EQ(goMemStreamWrite(nullptr, buf, 1, &n), abi::kInvalidArgument);
  EXPECT_EQ(n, 5) << "failed calls leave the cell";
  // A null buffer is refused only when bytes are to be moved; with a count of 0 the call succeeds
  // and reports 0.
  EXPECT_EQ(goMemStreamWrite(s, nullptr, 0, &n), abi::kResultOk);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(goMemStreamRead(s, nullptr, 0, &n), abi::kResultOk);
  EXPECT_EQ(s->capacity, 0) << "an empty write allocates nothing";
}

TEST_F(MemoryStreamTest, WritesThatCannotGrowChangeNothing) {
  ASSERT_EQ(write({1, 2, 3}), abi::kResultOk);
  // Kept to prove that a refused write neither moved nor replaced the buffer.
  const uint8_t* data = s->data;
  // A position so far out that position + n overflows, and one whose
  // capacity would need a doubling step from beyond 2^40 bytes.
  const int64_t positions[] = {INT64_MAX, INT64_MAX - 1, (int64_t{1} << 41), (int64_t{1} << 62)};
  // The first two fail the overflow check. For 2^41 the end is 2^41 + 2, so doubling reaches 2^41,
  // still too small, and the next step is refused; 2^62 stops at the same step.
  for (int64_t pos : positions) {
    // Seeking this far succeeds, as the position is not bound by size or capacity.
    ASSERT_EQ(seek(pos, abi::kIBSeekSet), abi::kResultOk);
    uint8_t two[2] = {8, 8};
    int32_t written = -1;
    EXPECT_EQ(goMemStreamWrite(s, two, 2, &written), abi::kOutOfMemory) << pos;
    EXPECT_EQ(written, -1);
    EXPECT_EQ(s->position, pos);
    EXPECT_EQ(s->size, 3);
    EXPECT_EQ(s->capacity, 64);
    EXPECT_EQ(s->data, data);
    EXPECT_EQ(contents(), (std::vector<uint8_t>{1, 2, 3}));
  }
}

TEST_F(MemoryStreamTest, Seek) {
  ASSERT_EQ(write(std::vector<uint8_t>(50, 1)), abi::kResultOk);  // size 50, position 50
  struct Case {
    int64_t start;  // position before the seek
    int64_t offset;
    int32_t mode;
    abi::tresult result;
    int64_t position;  // afterwards
  };
  // With size 50, an end offset of -1 lands on 49 and -51 on -1, which is refused. INT64_MAX + 1
  // is refused as an overflow, whereas 20 + INT64_MIN fits and is refused for being negative.
  const Case cases[] = {
      {50, 10, abi::kIBSeekSet, abi::kResultOk, 10},
      {50, 0, abi::kIBSeekSet, abi::kResultOk, 0},
      {20, 5, abi::kIBSeekCur, abi::kResultOk, 25},
      {20, -20, abi::kIBSeekCur, abi::kResultOk, 0},
      {20, -21, abi::kIBSeekCur, abi::kInvalidArgument, 20},
      {20, -1, abi::kIBSeekEnd, abi::kResultOk, 49},
      {20, 1000, abi::kIBSeekEnd, abi::kResultOk, 1050},
      {20, -51, abi::kIBSeekEnd, abi::kInvalidArgument, 20},
      {20, -1, abi::kIBSeekSet, abi::kInvalidArgument, 20},
      {20, 0, 3, abi::kInvalidArgument, 20},
      {20, 0, -1, abi::kInvalidArgument, 20},
      {INT64_MAX, 1, abi::kIBSeekCur, abi::kInvalidArgument, INT64_MAX},
      {INT64_MAX, 0, abi::kIBSeekCur, abi::kResultOk, INT64_MAX},
      {20, INT64_MAX, abi::kIBSeekEnd, abi::kInvalidArgument, 20},
      {20, INT64_MIN, abi::kIBSeekCur, abi::kInvalidArgument, 20},
  };
  for (const Case& c : cases) {
    // An absolute seek sets the start, so no case depends on where the previous one ended.
    ASSERT_EQ(seek(c.start, abi::kIBSeekSet), abi::kResultOk);
    // Stays -99 when the seek fails, because the result is stored only on success.
    int64_t result = -99;
    EXPECT_EQ(seek(c.offset, c.mode, &result), c.result) << c.start << " " << c.offset << " mode " << c.mode;
    EXPECT_EQ(s->position, c.position) << c.start << " " << c.offset << " mode " << c.mode;
    EXPECT_EQ(result, c.result == abi::kResultOk ? c.position : -99);
  }
  EXPECT_EQ(seek(3, abi::kIBSeekSet, nullptr), abi::kResultOk);
  EXPECT_EQ(s->position, 3);
  EXPECT_EQ(goMemStreamSeek(nullptr, 0, abi::kIBSeekSet, nullptr), abi::kInvalidArgument);
}

TEST(MemoryStream, SeekOnEmptyStreamFromTheEnd) {
  MemoryStream* s = goMemStreamNew(1);
  ASSERT_NE(s, nullptr);
  int64_t result = 0;
  // The size is 0, so -1 from the end is before the start while 0 is a valid position.
  EXPECT_EQ(goMemStreamSeek(s, -1, abi::kIBSeekEnd, &result), abi::kInvalidArgument);
  EXPECT_EQ(goMemStreamSeek(s, 0, abi::kIBSeekEnd, &result), abi::kResultOk);
  EXPECT_EQ(result, 0);
  goMemStreamRelease(s);
}

TEST_F(MemoryStreamTest, Tell) {
  ASSERT_EQ(write({1, 2, 3, 4}), abi::kResultOk);
  int64_t pos = -1;
  EXPECT_EQ(goMemStreamTell(s, &pos), abi::kResultOk);
  EXPECT_EQ(pos, 4);
  ASSERT_EQ(seek(1000, abi::kIBSeekSet), abi::kResultOk);
  EXPECT_EQ(s->stream.vtbl->tell(s, &pos), abi::kResultOk);
  EXPECT_EQ(pos, 1000);
  EXPECT_EQ(goMemStreamTell(s, nullptr), abi::kInvalidArgument);
  EXPECT_EQ(goMemStreamTell(nullptr, &pos), abi::kInvalidArgument);
}

TEST(MemoryStream, NotSeekable) {
  MemoryStream* s = goMemStreamNew(0);
  ASSERT_NE(s, nullptr);
  uint8_t bytes[3] = {1, 2, 3};
  int32_t n = 0;
  EXPECT_EQ(goMemStreamWrite(s, bytes, 3, &n), abi::kResultOk);
  int64_t pos = -1;
  EXPECT_EQ(goMemStreamSeek(s, 0, abi::kIBSeekSet, &pos), abi::kNotImplemented);
  EXPECT_EQ(goMemStreamTell(s, &pos), abi::kNotImplemented);
  // Both refused calls left the cell alone.
  EXPECT_EQ(pos, -1);
  EXPECT_EQ(s->position, 3);
  // The write moved the position to 3 and nothing can move it back, so no data is left to read.
  EXPECT_EQ(goMemStreamRead(s, bytes, 3, &n), abi::kResultOk);
  EXPECT_EQ(n, 0);
  goMemStreamRelease(s);
}

}  // namespace
}  // namespace plexa::vst3
