/*
 * Checks the multiply and scale kernels bit for bit against scalar models written out here. Typed
 * suites run each test for Complex64 and Complex128, with Multiply and ScaleKernels choosing the
 * kernels of the type. The multiply tests split each length into whole vectors and a tail, since
 * in single precision the two round differently. Multiply tests are skipped where AVX2 or FMA is
 * absent, while scale tests still run their SSE2 kernels.
 */
#include "tessel/internal/asm/amd64/elementwise_kernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "tessel/internal/cpu/features.h"

namespace tessel::amd64 {
namespace {

// The two products of the kernels, written out: s is the second array's
// element, d the destination's.
template <typename C>
C fusedProduct(C d, C s) {
  // The cross products s.im * d.im and s.re * d.im are rounded first; the other product enters the
  // multiply-add unrounded, so each part is rounded twice in all.
  return C{std::fma(s.re, d.re, -(s.im * d.im)), std::fma(s.im, d.re, s.re * d.im)};
}
template <typename C>
C plainProduct(C d, C s) {
  // This model needs the products rounded separately; contracted into multiply-adds, it would
  // become the fused form.
  const auto rr = s.re * d.re, ir = s.im * d.re, ii = s.im * d.im, ri = s.re * d.im;
  return C{rr - ii, ir + ri};
}

// Stricter than ==: it tells -0.0 from 0.0, and equal NaN patterns match.
bool SameBits(const void* a, const void* b, std::size_t bytes) { return std::memcmp(a, b, bytes) == 0; }

// A pair whose fused and plain products differ in both parts, so a row
// shows which one the kernel took.
template <typename C>
std::pair<C, C> PairWhereFusedAndPlainDiffer() {
  std::mt19937_64 rng(103);
  std::uniform_real_distribution<RealOfT<C>> value(-1, 1);
  for (;;) {
    const C d{value(rng), value(rng)};
    const C s{value(rng), value(rng)};
    const C f = fusedProduct(d, s);
    const C p = plainProduct(d, s);
    // Both parts must differ, so that a kernel using the wrong form in just one part is still
    // caught. Small integers would not do: (1 + 2i)^2 is -3 + 4i in either form.
    if (f.re != p.re && f.im != p.im) return {d, s};
  }
}

bool HasAVX2AndFMA() {
  const cpu::Features f = cpu::DetectFeatures();
  return f.HasAVX2 && f.HasFMA;
}

template <typename C>
void Multiply(std::span<C> dst, std::span<const C> second) {
  // The choice must be made at compile time, because a span of one element type does not convert
  // to a span of the other.
  if constexpr (std::is_same_v<C, Complex64>) {
    ComplexMulArrayInPlaceComplex64AVX2Asm(dst, second);
  } else {
    ComplexMulArrayInPlaceComplex128AVX2Asm(dst, second);
  }
}

template <typename C>
class ComplexMulTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so no unsupported instruction is
    // reached.
    if (!HasAVX2AndFMA()) GTEST_SKIP() << "the multiply kernels need AVX and FMA";
  }
};
using Elements = ::testing::Types<Complex64, Complex128>;
TYPED_TEST_SUITE(ComplexMulTest, Elements);

// Every length up to three vectors and a bit: the body elements take the
// fused product; the tail the plain one in single precision and the fused
// one in double precision.
TYPED_TEST(ComplexMulTest, BodyIsFusedAndTailFollowsItsPrecision) {
  using C = TypeParam;
  constexpr std::size_t kVector = std::is_same_v<C, Complex64> ? 4 : 2;
  const auto [d, s] = PairWhereFusedAndPlainDiffer<C>();
  // Lengths run to 15 in single and 9 in double precision, covering every possible tail length
  // after zero to three vectors.
  for (std::size_t n = 0; n <= 3 * kVector + 3; ++n) {
    std::vector<C> dst(n, d);
    const std::vector<C> second(n, s);
    Multiply<C>(dst, second);
    // Integer division drops the tail: n = 7 in single precision gives 7 / 4 * 4 = 4, so elements
    // 4 to 6 are expected to be plain.
    const std::size_t body = n / kVector * kVector;
    for (std::size_t i = 0; i < n; ++i) {
      const bool plain = std::is_same_v<C, Complex64> && i >= body;
      const C want = plain ? plainProduct(d, s) : fusedProduct(d, s);
      EXPECT_TRUE(SameBits(&dst[i], &want, sizeof(C))) << "n=" << n << " element " << i;
    }
  }
}

TYPED_TEST(ComplexMulTest, RandomArraysMatchTheModelElementByElement) {
  using C = TypeParam;
  constexpr std::size_t kVector = std::is_same_v<C, Complex64> ? 4 : 2;
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<RealOfT<C>> value(-2, 2);
  // In single precision 1 and 3 are all tail, 5 is one vector plus one, 64 has no tail and 67
  // leaves three.
  for (const std::size_t n : {1u, 5u, 3u, 64u, 67u}) {
    std::vector<C> dst(n), second(n);
    for (std::size_t i = 0; i < n; ++i) {
      dst[i] = C{value(rng), value(rng)};
      second[i] = C{value(rng), value(rng)};
    }
    // The kernel overwrites dst, which is also an operand, so the model needs the old values.
    const std::vector<C> before = dst;
    Multiply<C>(dst, second);
    const std::size_t body = n / kVector * kVector;
    for (std::size_t i = 0; i < n; ++i) {
      const bool plain = std::is_same_v<C, Complex64> && i >= body;
      const C want = plain ? plainProduct(before[i], second[i]) : fusedProduct(before[i], second[i]);
      EXPECT_TRUE(SameBits(&dst[i], &want, sizeof(C))) << "n=" << n << " element " << i;
    }
  }
}

TYPED_TEST(ComplexMulTest, SameArrayAsSecondSquaresEveryElement) {
  using C = TypeParam;
  constexpr std::size_t kVector = std::is_same_v<C, Complex64> ? 4 : 2;
  // Five elements leave exactly one in the tail for either vector size, so squaring in place is
  // tested in both paths.
  std::vector<C> x = {{1, 2}, {-3, 0.5}, {0.25, -4}, {2, 2}, {-1, -1}};
  const std::vector<C> before = x;
  Multiply<C>(x, x);
  for (std::size_t i = 0; i < x.size(); ++i) {
    const bool plain = std::is_same_v<C, Complex64> && i >= x.size() / kVector * kVector;
    const C want = plain ? plainProduct(before[i], before[i]) : fusedProduct(before[i], before[i]);
    EXPECT_TRUE(SameBits(&x[i], &want, sizeof(C))) << i;
  }
  EXPECT_EQ(x[0], (C{-3, 4}));  // (1 + 2i)^2, exact either way
}

TYPED_TEST(ComplexMulTest, EmptyDestinationReadsNothing) {
  using C = TypeParam;
  // Default spans have null data, so a load made before the length is checked would fault.
  Multiply<C>(std::span<C>(), std::span<const C>());  // no array to read at all
}

TYPED_TEST(ComplexMulTest, SecondShorterThanDestinationStops) {
  using C = TypeParam;
  std::vector<C> dst(5, C{1, 1});
  const std::vector<C> second(4, C{1, 1});
  // The death test runs the call in a child process and matches its error output. With four
  // elements against five, the first single-precision vector is complete and only the tail lacks
  // its operand.
  EXPECT_DEATH(Multiply<C>(dst, second), "^tessel: complex multiply: second array shorter than the destination\n");
}

// --- scale ---

template <typename C>
using ScaleFn = void (*)(std::span<C>, RealOfT<C>);

template <typename C>
struct ScaleKernel {
  const char* name;
  ScaleFn<C> fn;
  bool needsAVX2;
};

template <typename C>
std::vector<ScaleKernel<C>> ScaleKernels() {
  if constexpr (std::is_same_v<C, Complex64>) {
    return {{"ScaleComplex64AVX2Asm", &ScaleComplex64AVX2Asm, true},
            {"ScaleComplex64SSE2Asm", &ScaleComplex64SSE2Asm, false}};
  } else {
    return {{"ScaleComplex128AVX2Asm", &ScaleComplex128AVX2Asm, true},
            {"ScaleComplex128SSE2Asm", &ScaleComplex128SSE2Asm, false}};
  }
}

template <typename C>
class ScaleTest : public ::testing::Test {
 protected:
  // The kernels this processor can run (the SSE2 ones on every x86-64).
  std::vector<ScaleKernel<C>> runnable() const {
    std::vector<ScaleKernel<C>> kernels;
    for (const auto& k : ScaleKernels<C>()) {
      // The flag is tested before a kernel is listed, so tests may call whatever they get.
      if (!k.needsAVX2 || cpu::DetectFeatures().HasAVX2) kernels.push_back(k);
    }
    return kernels;
  }
};
TYPED_TEST_SUITE(ScaleTest, Elements);

// Body and tail alike: every part one rounded multiply, whatever the length.
TYPED_TEST(ScaleTest, EveryLengthGivesTheElementWiseProducts) {
  using C = TypeParam;
  using Real = RealOfT<C>;
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<Real> value(-3, 3);
  const Real factor = value(rng);
  for (const auto& k : this->runnable()) {
    // Eleven elements make two 256-bit vectors and three over in single precision, five and one
    // over in double.
    for (std::size_t n = 0; n <= 11; ++n) {
      std::vector<C> x(n);
      for (auto& e : x) e = C{value(rng), value(rng)};
      const std::vector<C> before = x;
      k.fn(x, factor);
      for (std::size_t i = 0; i < n; ++i) {
        const C want{before[i].re * factor, before[i].im * factor};
        EXPECT_TRUE(SameBits(&x[i], &want, sizeof(C))) << k.name << " n=" << n << " element " << i;
      }
    }
  }
}

TYPED_TEST(ScaleTest, HalvesExactlyAndTurnsInfinityTimesZeroIntoNaNInThatPartOnly) {
  using C = TypeParam;
  using Real = RealOfT<C>;
  const Real inf = std::numeric_limits<Real>::infinity();
  for (const auto& k : this->runnable()) {
    // Halving is exact here, even for 0x1p-100, whose half is still a normal float. The last
    // element's -0.0 must keep its sign, which only the bit comparison sees.
    std::vector<C> halves = {{3, -5}, {0x1p-100, 7}, {-1, 1}, {6, 0}, {9, -0.0}};
    k.fn(halves, Real{0.5});
    const std::vector<C> wantHalves = {{1.5, -2.5}, {0x1p-101, 3.5}, {-0.5, 0.5}, {3, 0}, {4.5, -0.0}};
    EXPECT_TRUE(SameBits(halves.data(), wantHalves.data(), halves.size() * sizeof(C))) << k.name;

    // Infinity times zero is NaN. A full complex multiply by 0 + 0i would mix the parts and spread
    // that NaN to the finite one, so the zero checks beside each NaN prove that the parts stay
    // apart.
    std::vector<C> x = {{inf, 2}, {1, -inf}, {2, 3}};
    k.fn(x, Real{0});
    EXPECT_TRUE(std::isnan(x[0].re)) << k.name;
    EXPECT_EQ(x[0].im, 0) << k.name;
    EXPECT_EQ(x[1].re, 0) << k.name;
    EXPECT_TRUE(std::isnan(x[1].im)) << k.name;
    EXPECT_EQ(x[2], (C{0, 0})) << k.name;
  }
}

TYPED_TEST(ScaleTest, EmptyArrayIsLeftAlone) {
  using C = TypeParam;
  for (const auto& k : this->runnable()) k.fn(std::span<C>(), RealOfT<C>{2});
}

}  // namespace
}  // namespace tessel::amd64
