/*
 * Pins the text String gives for the KernelType and SIMDLevel values, numbers outside the named
 * ones included, and the line that fatal leaves on stderr as it dies.
 */
#include "tessel/internal/fftypes/fftypes.h"

#include <gtest/gtest.h>

namespace tessel {
namespace {

TEST(FFTypes, KernelTypeTexts) {
  EXPECT_EQ(String(KernelType::Core), "core");
  EXPECT_EQ(String(KernelType::DIT), "dit");
  EXPECT_EQ(String(static_cast<KernelType>(2)), "unknown");
  EXPECT_EQ(String(static_cast<KernelType>(-1)), "unknown");
}

TEST(FFTypes, SIMDLevelTexts) {
  // Indexed by the numeric level, so the order fixes the enumerator values: 3 must be avx2 and 5
  // neon.
  constexpr std::string_view kTexts[] = {"generic", "sse2", "sse3", "avx2", "avx512", "neon"};
  for (int level = 0; level < 6; ++level) {
    EXPECT_EQ(String(static_cast<SIMDLevel>(level)), kTexts[level]);
  }
  EXPECT_EQ(String(static_cast<SIMDLevel>(6)), "unknown");
  EXPECT_EQ(String(static_cast<SIMDLevel>(255)), "unknown");
}

TEST(FFTypesDeathTest, FatalWritesItsTextAndAborts) {
  EXPECT_DEATH(fatal("radix must be at least 2"), "^tessel: radix must be at least 2\n");
}

}  // namespace
}  // namespace tessel
