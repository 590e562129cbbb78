/*
 * Checks that a pool makes empty buffers, returns put-back ones with size and storage intact, and
 * shares none between holders.
 */
#include "tessel/internal/fft/scratch_pool.h"

#include <gtest/gtest.h>

namespace tessel::fft {
namespace {

TEST(ScratchPool, ANewBufferIsEmpty) {
  ScratchPool<Complex128> pool;
  const auto buffer = pool.take();
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(buffer->size(), 0u);
  EXPECT_EQ(buffer->capacity(), 0u);
}

TEST(ScratchPool, APutBackBufferIsReusedAsItWasLeft) {
  ScratchPool<Complex64> pool;
  auto buffer = pool.take();
  buffer->resize(300, Complex64{1, 2});
  // The storage address identifies the buffer: moving the unique_ptr leaves the vector and its
  // heap block in place.
  const Complex64* storage = buffer->data();
  pool.put(std::move(buffer));
  const auto again = pool.take();
  EXPECT_EQ(again->data(), storage);
  EXPECT_EQ(again->size(), 300u);
  // The only buffer is still held by again, so this take finds nothing idle and makes a new one.
  EXPECT_EQ(pool.take()->size(), 0u);
}

TEST(ScratchPool, BuffersInUseAtTheSameTimeAreDistinct) {
  ScratchPool<Complex128> pool;
  auto a = pool.take();
  auto b = pool.take();
  EXPECT_NE(a.get(), b.get());
  const auto* first = a.get();
  const auto* second = b.get();
  pool.put(std::move(a));
  pool.put(std::move(b));
  auto c = pool.take();
  auto d = pool.take();
  // Either order passes; what matters is that both buffers come back, one to each taker.
  EXPECT_TRUE((c.get() == first && d.get() == second) || (c.get() == second && d.get() == first));
}

TEST(ScratchPool, PuttingBackNothingKeepsThePoolUsable) {
  ScratchPool<Complex64> pool;
  pool.put(nullptr);
  // A stored null would be popped and returned here.
  EXPECT_NE(pool.take(), nullptr);
}

TEST(ScratchPool, TheDriverPoolsHandOutBuffers) {
  auto single = mrScratchPool64.take();
  auto dual = mrScratchPool128.take();
  ASSERT_NE(single, nullptr);
  ASSERT_NE(dual, nullptr);
  single->resize(16);
  dual->resize(16);
  mrScratchPool64.put(std::move(single));
  mrScratchPool128.put(std::move(dual));
}

}  // namespace
}  // namespace tessel::fft
