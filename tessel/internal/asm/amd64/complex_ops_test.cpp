// The three ways of applying a root of unity, element by element against the
// arithmetic they stand for (std::fma where they fuse), at 256 and 128 bits.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <type_traits>
#include <vector>

#include "tessel/internal/asm/amd64/vec_prelude.h"
#include "tessel/internal/cpu/features.h"

// Only the vector code belongs in this region. The fixture and the expected arithmetic stay
// outside, so the feature check can run before any AVX2 or FMA instruction.
SUNDRIFT_TARGET_REGION_BEGIN("avx2,fma")
#include "tessel/internal/asm/amd64/complex_ops.h"
#include "tessel/internal/asm/amd64/vec_avx2.h"

namespace tessel::amd64 {
namespace {

// A failure prints the form as its number, from 0 for RotateMinusI to 5 for PlainSignMask.
enum class Form { RotateMinusI, RotatePlusI, Fused, FusedConj, Plain, PlainSignMask };

// Declared without a general definition, so a vector type needs its own specialisation, built from
// the mask of its precision.
template <typename V>
V negImag();
template <>
F32x8 negImag<F32x8>() {
  return F32x8::broadcastBlock(F32x4::loadBits(maskNegHiPS));
}
template <>
F64x4 negImag<F64x4>() {
  return F64x4::broadcastBlock(F64x2::loadBits(maskNegHiPD));
}
template <typename V>
V negReal();
template <>
F32x8 negReal<F32x8>() {
  return F32x8::broadcastBlock(F32x4::loadBits(maskNegLoPS));
}
template <>
F64x4 negReal<F64x4>() {
  return F64x4::broadcastBlock(F64x2::loadBits(maskNegLoPD));
}

// Handles one vector: x, w and out must each hold V::kComplex elements. Data enters and leaves
// through memory, so no vector type crosses the region's edge.
template <typename V, typename C>
void applyVector(Form form, const C* x, const C* w, C* out) {
  const V xv = V::load(x), wv = V::load(w);
  V r = xv;
  switch (form) {
    case Form::RotateMinusI:
      r = rotate(xv, negImag<V>());
      break;
    case Form::RotatePlusI:
      r = rotate(xv, negReal<V>());
      break;
    case Form::Fused:
      r = fusedProduct(xv, split(wv));
      break;
    case Form::FusedConj:
      r = fusedProductConj(xv, split(wv));
      break;
    case Form::Plain:
      r = plainProduct(xv, split(wv));
      break;
    case Form::PlainSignMask:
      // Takes w unsplit, because this form duplicates the parts of x instead.
      r = plainProductSignMask(xv, wv, negReal<V>());
      break;
  }
  store(out, r);
  clearUpperState();
}

}  // namespace
}  // namespace tessel::amd64
SUNDRIFT_TARGET_REGION_END()

namespace tessel::amd64 {
namespace {

// With x = 1+2i and w = 3+4i the products give -5+10i, the conjugated form 11+2i, and the rotation
// by -i gives 2-i.
template <typename C>
C Expected(Form form, C x, C w) {
  switch (form) {
    case Form::RotateMinusI:
      return C{x.im, -x.re};
    case Form::RotatePlusI:
      return C{-x.im, x.re};
    case Form::Fused:
      // The inner product is rounded first and the fma rounds once more, as in the vector code;
      // swapping which product is fused would change the last bits.
      return C{std::fma(x.re, w.re, -(x.im * w.im)), std::fma(x.im, w.re, x.re * w.im)};
    case Form::FusedConj:
      return C{std::fma(x.re, w.re, x.im * w.im), std::fma(x.im, w.re, -(x.re * w.im))};
    case Form::Plain:
    case Form::PlainSignMask:
      return C{x.re * w.re - x.im * w.im, x.im * w.re + x.re * w.im};
  }
  return x;
}

template <typename C>
class ComplexOpsTest : public ::testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running, so applyVector is not reached without both
  // features.
  void SetUp() override {
    const cpu::Features f = cpu::DetectFeatures();
    if (!f.HasAVX2 || !f.HasFMA) GTEST_SKIP() << "needs AVX2 and FMA";
  }
};
using Elements = ::testing::Types<Complex64, Complex128>;
TYPED_TEST_SUITE(ComplexOpsTest, Elements);

TYPED_TEST(ComplexOpsTest, EveryFormGivesItsArithmeticBitForBit) {
  using C = TypeParam;
  using V = std::conditional_t<std::is_same_v<C, Complex64>, F32x8, F64x4>;
  // The fixed seed makes a failing round repeatable; the forms draw from one stream, so each sees
  // different inputs.
  std::mt19937_64 rng(101);
  std::uniform_real_distribution<RealOfT<C>> value(-1, 1);
  for (const Form form :
       {Form::RotateMinusI, Form::RotatePlusI, Form::Fused, Form::FusedConj, Form::Plain, Form::PlainSignMask}) {
    int fusedDiffers = 0;
    for (int round = 0; round < 200; ++round) {
      C x[V::kComplex], w[V::kComplex], got[V::kComplex];
      for (int k = 0; k < V::kComplex; ++k) {
        x[k] = C{value(rng), value(rng)};
        w[k] = C{value(rng), value(rng)};
      }
      applyVector<V>(form, x, w, got);
      for (int k = 0; k < V::kComplex; ++k) {
        const C want = Expected(form, x[k], w[k]);
        // Comparing bytes also tells -0 from +0, which == would treat as equal.
        ASSERT_EQ(std::memcmp(&got[k], &want, sizeof(C)), 0) << static_cast<int>(form) << " round " << round;
        const C plain = Expected(Form::Plain, x[k], w[k]);
        fusedDiffers += std::memcmp(&want, &plain, sizeof(C)) != 0;
      }
    }
    // Guards the test itself: if no input separated fused from plain, a kernel using the wrong
    // product would pass unnoticed.
    if (form == Form::Fused) {
      EXPECT_GT(fusedDiffers, 0) << "the inputs never tell fused from plain";
    }
  }
}

}  // namespace
}  // namespace tessel::amd64
