// The native 512-bit backend: it must compile in its region with AVX-512
// Foundation alone, and where the processor has AVX-512F it must give the
// emulated backend's results for every operation (the emulated backend is
// held to the scalar model in vec_avx512_emulated_test.cpp).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "tessel/internal/asm/amd64/vec_prelude.h"
#include "tessel/internal/cpu/features.h"
#include "tests/support/fft_models/vec_avx512_ops.h"

// Feeds the same random operands to both 512-bit backends and requires equal bits in every slot,
// except that any NaN matches any other. RunNative is built here on the native types, while
// RunEmulated comes from the emulated backend's test source. The processor check must precede
// both, since either may execute instructions the machine lacks.
SUNDRIFT_TARGET_REGION_BEGIN("avx512f,avx2,fma")
#include "tessel/internal/asm/amd64/vec_avx512.h"
#include "tests/support/fft_models/vec_avx512_run_op.h"
SUNDRIFT_TARGET_REGION_END()

namespace tessel::amd64::testing {

bool RunNative(Op512 op, const Operands32& in, float out[16]) { return runOp<F32x16>(op, in, out); }
bool RunNative(Op512 op, const Operands64& in, double out[8]) { return runOp<F64x8>(op, in, out); }

namespace {

template <typename Operands, typename Real, int kSlots>
void ExpectNativeEqualsEmulated() {
  std::mt19937_64 rng(512);
  std::uniform_real_distribution<Real> value(-4, 4);
  const Real specials[] = {0, -Real{0}, INFINITY, -INFINITY, NAN, Real{1} / 3};
  for (const Op512 op : kOps512) {
    for (int round = 0; round < 200; ++round) {
      Operands o{};
      for (int i = 0; i < kSlots; ++i) {
        // One draw decides for both a and c, so infinities can meet in a multiply-add: a =
        // INFINITY, b = 2, c = -INFINITY gives NaN.
        const bool special = rng() % 4 == 0;
        o.a[i] = special ? specials[rng() % 6] : value(rng);
        o.b[i] = value(rng);
        o.c[i] = special ? specials[rng() % 6] : value(rng);
        o.idx[i] = static_cast<std::int32_t>(rng());
      }
      o.mask = static_cast<decltype(o.mask)>(rng());
      Real native[kSlots];
      Real emulated[kSlots];
      const bool hasNative = RunNative(op, o, native);
      // Both backends must offer the same operations; when neither has this one, the arrays hold
      // no results and the loop must end before the comparison.
      ASSERT_EQ(hasNative, RunEmulated(op, o, emulated)) << Name(op);
      if (!hasNative) break;
      for (int i = 0; i < kSlots; ++i) {
        const bool bothNaN = std::isnan(native[i]) && std::isnan(emulated[i]);
        ASSERT_TRUE(bothNaN || std::memcmp(&native[i], &emulated[i], sizeof(Real)) == 0)
            << Name(op) << " round " << round << " slot " << i << ": " << native[i] << " vs " << emulated[i];
      }
    }
  }
}

TEST(NativeAVX512, GivesTheEmulatedResultsOperationByOperation) {
  const cpu::Features f = cpu::DetectFeatures();
  if (!f.HasAVX512 || !f.HasAVX2 || !f.HasFMA) GTEST_SKIP() << "no AVX-512F here";
  // A failed assertion returns only from the helper, so the double run still follows.
  ExpectNativeEqualsEmulated<Operands32, float, 16>();
  ExpectNativeEqualsEmulated<Operands64, double, 8>();
}

}  // namespace
}  // namespace tessel::amd64::testing
