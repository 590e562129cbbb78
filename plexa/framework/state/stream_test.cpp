/*
 * Checks how the in-memory streams behave at their ends: which error readFull picks, where
 * LimitedReader stops, and that writes are joined in order.
 */
#include "plexa/framework/state/stream.h"

#include <gtest/gtest.h>

namespace plexa::state {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(Stream, ReadFullTellsAnEmptyEndFromAShortOne) {
  const Bytes data = {1, 2, 3, 4, 5};
  BytesReader r(data);
  uint8_t three[3];
  EXPECT_TRUE(readFull(r, three).ok());
  EXPECT_EQ(three[2], 3);
  // Only 4 and 5 are left for three places; they are consumed, so the next call finds nothing and
  // gets ErrEOF.
  EXPECT_TRUE(readFull(r, three).is(ErrUnexpectedEOF));
  EXPECT_TRUE(readFull(r, three).is(ErrEOF));
  EXPECT_TRUE(readFull(r, std::span<uint8_t>()).ok());
}

TEST(Stream, LimitedReaderStopsAtItsLimit) {
  const Bytes data = {1, 2, 3, 4, 5, 6};
  BytesReader inner(data);
  LimitedReader limited(inner, 4);
  uint8_t buffer[8];
  auto n = limited.Read(buffer);
  ASSERT_TRUE(n.ok());
  EXPECT_EQ(*n, 4u);
  EXPECT_EQ(*limited.Read(buffer), 0u);
  EXPECT_EQ(inner.Remaining(), 2u);
  // Two bytes are left, so the data ends before the limit: 100 - 2 = 98 stay unused.
  LimitedReader beyond(inner, 100);
  EXPECT_EQ(*beyond.Read(buffer), 2u);
  EXPECT_EQ(*beyond.Read(buffer), 0u);
  EXPECT_EQ(beyond.Remaining(), 98u);
}

TEST(Stream, BufferWriterAppends) {
  BufferWriter w;
  const uint8_t a[] = {1, 2};
  const uint8_t b[] = {3};
  EXPECT_TRUE(w.Write(a).ok());
  EXPECT_TRUE(w.Write(b).ok());
  EXPECT_EQ(w.Bytes(), (Bytes{1, 2, 3}));
  EXPECT_EQ(w.Take(), (Bytes{1, 2, 3}));
}

}  // namespace
}  // namespace plexa::state
