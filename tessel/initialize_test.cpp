#include "tessel/initialize.h"

#include <gtest/gtest.h>

#include "tessel/internal/cpu/cycle_counter.h"
#include "tessel/internal/kernels/butterflies.h"
#include "tessel/internal/kernels/codelets/stockham.h"
#include "tessel/internal/kernels/permutation_tables.h"
#include "tessel/internal/kernels/precomputed_tables.h"
#include "tessel/internal/transform/stockham_values.h"

namespace tessel {
namespace {

TEST(Initialize, BuildsEveryLoadTimeTableOnce) {
  ASSERT_TRUE(kernels::bitrevSize65536Radix4.empty());
  Initialize();
  EXPECT_GT(cpu::CyclesPerNanosecond(), 0.0);
  EXPECT_EQ(kernels::bitrevSize65536Radix4.size(), 65536u);
  EXPECT_EQ(kernels::bitrev32Radix4Then2.size(), 32u);
  EXPECT_EQ(kernels::dit384Sub128InvTwiddleC128.size(), 132u);
  EXPECT_NE(kernels::radix11Cos128[0], 0.0);
  EXPECT_EQ(transform::forwardStockhamComplex64, kernels::ForwardStockhamComplex64);
  EXPECT_EQ(transform::forwardStockhamComplex128, kernels::ForwardStockhamComplex128);

  const auto* table = kernels::bitrevSize65536Radix4.data();
  Initialize();
  EXPECT_EQ(kernels::bitrevSize65536Radix4.data(), table);
}

}  // namespace
}  // namespace tessel
