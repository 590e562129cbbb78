#include "tessel/internal/kernels/codelets/codelets.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "tessel/internal/kernels/permutation_tables.h"
#include "tests/support/fft_conformance/conformance.h"

namespace tessel::kernels {
namespace {

constexpr std::int64_t kN = 32;

// The direct sum adds in increasing input index: 1e8 + 1 rounds back to 1e8
// in single precision, so bin 0 of (1e8, 1, -1e8, 0, ...) is exactly 0, and
// so is bin 0 of (1, 1e8, -1e8, 0, ...), which a sum from the top would leave
// at 1. In double precision the 1 survives either way.
TEST(Dit32Radix32, SumsInIncreasingIndexOrder) {
  InitializePermutationTables();
  struct Case {
    const char* name;
    bool inverse;
    std::array<double, 3> head;
    float want64;
    double want128;
  };
  const Case cases[] = {
      {"(1e8, 1, -1e8) forward", false, {1e8, 1, -1e8}, 0.0f, 1.0},
      {"(1e8, 1, -1e8) inverse", true, {1e8, 1, -1e8}, 0.0f, 0.03125},
      {"(1, 1e8, -1e8) forward", false, {1, 1e8, -1e8}, 0.0f, 1.0},
      {"(1, 1e8, -1e8) inverse", true, {1, 1e8, -1e8}, 0.0f, 0.03125},
  };
  const auto t64 = conformance::ForwardTable<Complex64>(kN);
  const auto t128 = conformance::ForwardTable<Complex128>(kN);
  for (const Case& c : cases) {
    std::vector<Complex64> x64(kN, Complex64{0, 0}), y64(kN), s64(kN);
    std::vector<Complex128> x128(kN, Complex128{0, 0}), y128(kN), s128(kN);
    for (std::size_t j = 0; j < c.head.size(); ++j) {
      x64[j] = {static_cast<float>(c.head[j]), 0};
      x128[j] = {c.head[j], 0};
    }
    const auto fn64 = c.inverse ? inverseDIT32Radix32Complex64 : forwardDIT32Radix32Complex64;
    const auto fn128 = c.inverse ? inverseDIT32Radix32Complex128 : forwardDIT32Radix32Complex128;
    ASSERT_TRUE(fn64(y64, x64, t64, s64));
    ASSERT_TRUE(fn128(y128, x128, t128, s128));
    EXPECT_EQ(y64[0].re, c.want64) << c.name;
    EXPECT_EQ(y64[0].im, 0.0f) << c.name;
    EXPECT_EQ(y128[0].re, c.want128) << c.name;
    EXPECT_EQ(y128[0].im, 0.0) << c.name;
  }
}

}  // namespace
}  // namespace tessel::kernels
