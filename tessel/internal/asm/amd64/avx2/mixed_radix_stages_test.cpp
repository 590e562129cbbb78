/*
 * Checks the mixed-radix kernels in four ways, for both element types and every radix in a shared
 * table. A scalar model repeats the kernel's arithmetic in the same rounding order, so results can
 * be compared bit for bit. A separate long double DFT checks the mathematics, which the model
 * cannot do because it uses the same constants. The other tests cover in-place use and the stop on
 * short arrays, and the whole suite is skipped on a processor without AVX2 and FMA.
 */
#include "tessel/internal/asm/amd64/avx2/mixed_radix_stages.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <type_traits>
#include <vector>

#include "tessel/internal/cpu/features.h"

namespace tessel::amd64 {
namespace {

template <typename C>
using StageFn = void (*)(std::span<C>, std::span<const C>, std::span<const C>, std::int64_t, bool);

// The constants of the stages as their bit patterns, c_1 .. c_h then
// s_1 .. s_h (radix 3: -0.5 and sqrt(3)/2).
struct StageCase {
  int radix;
  StageFn<Complex64> single;
  StageFn<Complex128> dbl;
  std::vector<std::uint32_t> bits32;
  std::vector<std::uint64_t> bits64;
};

// The bit patterns are written out here instead of being read from the kernel's tables, so
// changing a constant on one side alone breaks the bitwise test. Order matters: the short-array
// test takes index 1 as radix 5.
const std::vector<StageCase>& Stages() {
  static const std::vector<StageCase> stages = {
      {3,
       &MixedRadixStage3Complex64AVX2Asm,
       &MixedRadixStage3Complex128AVX2Asm,
       {0xBF000000, 0x3F5DB3D7},
       {0xBFE0000000000000, 0x3FEBB67AE8584CAA}},
      {5,
       &MixedRadixStage5Complex64AVX2Asm,
       &MixedRadixStage5Complex128AVX2Asm,
       {0x3E9E377A, 0xBF4F1BBD, 0x3F737871, 0x3F167918},
       {0x3FD3C6EF372FE950, 0xBFE9E3779B97F4A8, 0x3FEE6F0E134454FF, 0x3FE2CF2304755A5F}},
      {7,
       &MixedRadixStage7Complex64AVX2Asm,
       &MixedRadixStage7Complex128AVX2Asm,
       {0x3F1F9D07, 0xBE63DC87, 0xBF66A5E5, 0x3F48261C, 0x3F7994E0, 0x3EDE2602},
       {0x3FE3F3A0E28BEDD2, 0xBFCC7B90E3024580, 0xBFECD4BCA9CB5C70, 0x3FE904C37505DE4B, 0x3FEF329C0558E96A,
        0x3FDBC4C04D71ABC3}},
      {11,
       &MixedRadixStage11Complex64AVX2Asm,
       &MixedRadixStage11Complex128AVX2Asm,
       {0x3F575C64, 0x3ED4B147, 0xBE11BAFB, 0xBF27A4F4, 0xBF75A155, 0x3F0A6770, 0x3F68DDA4, 0x3F7D64F0, 0x3F4178CE,
        0x3E903F40},
       {0x3FEAEB8C8764F0BA, 0x3FDA9628D9C712B6, 0xBFC2375F640F44D6, 0xBFE4F49E7F775886, 0xBFEEB42A9BCD5057,
        0x3FE14CEDF8BB580B, 0x3FED1BB48EEE2C13, 0x3FEFAC9E043842F0, 0x3FE82F19BB3A28A2, 0x3FD207E7FD768DBE}},
  };
  return stages;
}

template <typename C>
StageFn<C> Kernel(const StageCase& s) {
  if constexpr (std::is_same_v<C, Complex64>) {
    return s.single;
  } else {
    return s.dbl;
  }
}

template <typename C>
std::vector<RealOfT<C>> Constants(const StageCase& s) {
  std::vector<RealOfT<C>> values;
  if constexpr (std::is_same_v<C, Complex64>) {
    // A bit cast reproduces the exact pattern, with no decimal literal to round.
    for (auto b : s.bits32) values.push_back(std::bit_cast<float>(b));
  } else {
    for (auto b : s.bits64) values.push_back(std::bit_cast<double>(b));
  }
  return values;
}

// The stage's arithmetic written out per element (std::fma where it fuses).
template <typename C>
void ModelStage(const StageCase& s, std::vector<C>& out, const std::vector<C>& in, const std::vector<C>& tw,
                std::int64_t m, std::int64_t columns, bool inverse) {
  const int r = s.radix, h = (r - 1) / 2;
  const auto k = Constants<C>(s);
  // Both lookups count from 1, and the sines follow the h cosines. For radix 5, h is 2, so
  // cosine(1) reads index 0 and sine(1) reads index 2.
  auto cosine = [&](int q) { return k[static_cast<std::size_t>(q - 1)]; };
  auto sine = [&](int q) { return k[static_cast<std::size_t>(h + q - 1)]; };
  for (std::int64_t j = 0; j < columns; ++j) {
    std::vector<C> x(static_cast<std::size_t>(r));
    x[0] = in[static_cast<std::size_t>(j)];
    for (int q = 1; q < r; ++q) {
      const C v = in[static_cast<std::size_t>(q * m + j)], w = tw[static_cast<std::size_t>(q * m + j)];
      // In each part one product is rounded first and the other is fused onto it. Exchanging the
      // roles of v and w would round a different product in the imaginary part and could change
      // the last bit.
      x[static_cast<std::size_t>(q)] = C{std::fma(w.re, v.re, -(w.im * v.im)), std::fma(w.im, v.re, w.re * v.im)};
    }
    // Slot 0 of a and b stays unused so that indices match the a_1 .. a_h of the formulas.
    std::vector<C> a(static_cast<std::size_t>(h + 1)), b(a.size()), y(static_cast<std::size_t>(r));
    for (int q = 1; q <= h; ++q) {
      const C p = x[static_cast<std::size_t>(q)], n = x[static_cast<std::size_t>(r - q)];
      a[static_cast<std::size_t>(q)] = C{p.re + n.re, p.im + n.im};
      b[static_cast<std::size_t>(q)] = C{p.re - n.re, p.im - n.im};
    }
    // Floating-point addition is not associative, so radix 5 must add a_1 and a_2 before x_0, as
    // the kernel does, while the other radices accumulate from x_0.
    if (r == 5) {
      y[0] = C{(a[1].re + a[2].re) + x[0].re, (a[1].im + a[2].im) + x[0].im};
    } else {
      y[0] = x[0];
      for (int q = 1; q <= h; ++q)
        y[0] = C{y[0].re + a[static_cast<std::size_t>(q)].re, y[0].im + a[static_cast<std::size_t>(q)].im};
    }
    for (int p = 1; p <= h; ++p) {
      C t = x[0], u{};
      for (int q = 1; q <= h; ++q) {
        // Folding uses cos(2*pi - t) = cos(t) and sin(2*pi - t) = -sin(t). For radix 7 with p = 2
        // and q = 2, f is 4, which is above h = 3, so the term uses c_3 and -s_3.
        const int f = p * q % r;
        const bool folded = f > h;
        const auto c = cosine(folded ? r - f : f);
        const auto sn = folded ? -sine(r - f) : sine(f);
        const C aq = a[static_cast<std::size_t>(q)], bq = b[static_cast<std::size_t>(q)];
        t = C{std::fma(aq.re, c, t.re), std::fma(aq.im, c, t.im)};
        // The first product stands alone because fusing it onto a zero u could turn a result of -0
        // into +0, which memcmp would report as a difference.
        u = q == 1 ? C{bq.re * sn, bq.im * sn} : C{std::fma(bq.re, sn, u.re), std::fma(bq.im, sn, u.im)};
      }
      // Multiplying by i maps (re, im) to (-im, re), and by -i to (im, -re), so the rotation is a
      // swap and a sign change with no rounding.
      const C rot = inverse ? C{-u.im, u.re} : C{u.im, -u.re};
      y[static_cast<std::size_t>(p)] = C{t.re + rot.re, t.im + rot.im};
      y[static_cast<std::size_t>(r - p)] = C{t.re - rot.re, t.im - rot.im};
    }
    for (int p = 0; p < r; ++p) out[static_cast<std::size_t>(p * m + j)] = y[static_cast<std::size_t>(p)];
  }
}

template <typename C>
std::vector<C> Random(std::size_t n, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<RealOfT<C>> value(-1, 1);
  std::vector<C> v(n);
  // Braced initialisers are evaluated left to right, so the real part is always drawn before the
  // imaginary one, and a given seed repeats the same data within a run.
  for (auto& e : v) e = C{value(rng), value(rng)};
  return v;
}

// The stage twiddle table: W_n^(k*j) at k*m + j, conjugated for the inverse.
template <typename C>
std::vector<C> StageTwiddles(int r, std::int64_t m, bool inverse) {
  const long double n = static_cast<long double>(r * m);
  std::vector<C> tw(static_cast<std::size_t>(r * m));
  for (std::int64_t k = 0; k < r; ++k) {
    for (std::int64_t j = 0; j < m; ++j) {
      const long double angle =
          -2 * 3.14159265358979323846264338327950288L * static_cast<long double>((k * j) % (r * m)) / n;
      using Real = RealOfT<C>;
      // Angles are worked out in long double and narrowed once here. Row 0 and column 0 have angle
      // zero and hold ones.
      tw[static_cast<std::size_t>(k * m + j)] =
          C{static_cast<Real>(std::cos(angle)), static_cast<Real>(inverse ? -std::sin(angle) : std::sin(angle))};
    }
  }
  return tw;
}

template <typename C>
class MixedRadixStageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const cpu::Features f = cpu::DetectFeatures();
    // A skip in SetUp keeps the test body from running, so no AVX2 or FMA instruction is reached
    // on a processor that lacks them.
    if (!f.HasAVX2 || !f.HasFMA) GTEST_SKIP() << "the stage kernels need AVX2 and FMA";
  }
};
using Elements = ::testing::Types<Complex64, Complex128>;
TYPED_TEST_SUITE(MixedRadixStageTest, Elements);

// These repeat the kernel's complex elements per vector, and the expected number of processed
// columns is derived from them.
constexpr std::int64_t kVector64 = 4, kVector128 = 2;
template <typename C>
constexpr std::int64_t kStep = std::is_same_v<C, Complex64> ? kVector64 : kVector128;

// Every processed column bit for bit as the written-out arithmetic; the
// columns past the last whole vector untouched.
TYPED_TEST(MixedRadixStageTest, ProcessedColumnsMatchTheModelAndTheRestIsUntouched) {
  using C = TypeParam;
  const C canary{-9, 9};
  for (const StageCase& s : Stages()) {
    // The sizes cover m below one vector, exact multiples, and multiples with columns left over.
    // In single precision, 7 processes columns 0 to 3 and leaves 4 to 6.
    for (const std::int64_t m : {1, 2, 3, 4, 7, 8, 13}) {
      for (const bool inverse : {false, true}) {
        const auto n = static_cast<std::size_t>(s.radix * m);
        const auto in = Random<C>(n, static_cast<std::uint64_t>(m));
        const auto tw = StageTwiddles<C>(s.radix, m, inverse);
        // Both buffers start with the same fill and the model writes only the processed columns,
        // so comparing all n elements also catches a stray write to a leftover column.
        std::vector<C> got(n, canary), want(n, canary);
        Kernel<C>(s)(got, in, tw, m, inverse);
        ModelStage<C>(s, want, in, tw, m, m - m % kStep<C>, inverse);
        EXPECT_EQ(std::memcmp(got.data(), want.data(), n * sizeof(C)), 0)
            << "radix " << s.radix << " m=" << m << (inverse ? " inverse" : " forward");
      }
    }
  }
}

// Column 0 (twiddles all 1) receives the r-point DFT of the input column,
// within rounding of the exact one; the inverse stage of it gives r times
// the column. This is where a wrong constant shows.
TYPED_TEST(MixedRadixStageTest, ColumnZeroIsTheRPointDFTAndTheInverseGivesRTimesIt) {
  using C = TypeParam;
  using Real = RealOfT<C>;
  const long double u = std::numeric_limits<Real>::epsilon();
  // Eight is a multiple of both vector steps, so the first stage fills all of y before the second
  // reads it.
  const std::int64_t m = 8;
  for (const StageCase& s : Stages()) {
    const int r = s.radix;
    const auto n = static_cast<std::size_t>(r * m);
    const auto in = Random<C>(n, 77);
    const auto twForward = StageTwiddles<C>(r, m, false);
    const auto twInverse = StageTwiddles<C>(r, m, true);
    std::vector<C> y(n), back(n);
    Kernel<C>(s)(y, in, twForward, m, false);
    // Only column 0 makes the round trip. Both stages apply twiddles before their DFT, so in other
    // columns the second set does not undo the first.
    Kernel<C>(s)(back, y, twInverse, m, true);
    for (int p = 0; p < r; ++p) {
      std::complex<long double> exact = 0;
      for (int k = 0; k < r; ++k) {
        const C x = in[static_cast<std::size_t>(k * m)];
        const long double angle = -2 * 3.14159265358979323846264338327950288L * ((p * k) % r) / r;
        exact += std::complex<long double>(x.re, x.im) * std::polar(1.0L, angle);
      }
      const C got = y[static_cast<std::size_t>(p * m)];
      EXPECT_LE(std::abs(std::complex<long double>(got.re, got.im) - exact), 4 * r * u) << "radix " << r << " p " << p;
      const C x = in[static_cast<std::size_t>(p * m)];
      const C twice = back[static_cast<std::size_t>(p * m)];
      // Neither stage scales, so the result is compared with r times the input. The tolerance is
      // wider than the forward one because the values have grown by r as well: for radix 3 it is
      // 72u against 12u.
      EXPECT_LE(std::abs(std::complex<long double>(twice.re, twice.im) - std::complex<long double>(r * x.re, r * x.im)),
                8 * r * r * u)
          << "radix " << r << " p " << p;
    }
  }
}

TYPED_TEST(MixedRadixStageTest, OutputMayBeTheInput) {
  using C = TypeParam;
  for (const StageCase& s : Stages()) {
    // Twelve is a multiple of both vector steps, so every column is processed and the two buffers
    // can be compared in full.
    const std::int64_t m = 12;
    const auto n = static_cast<std::size_t>(s.radix * m);
    const auto in = Random<C>(n, 5);
    const auto tw = StageTwiddles<C>(s.radix, m, false);
    std::vector<C> separate(n);
    Kernel<C>(s)(separate, in, tw, m, false);
    std::vector<C> same = in;
    // This works because each step loads its columns from all r rows before storing any, and later
    // steps touch other columns.
    Kernel<C>(s)(same, same, tw, m, false);
    EXPECT_EQ(std::memcmp(same.data(), separate.data(), n * sizeof(C)), 0) << "radix " << s.radix;
  }
}

TYPED_TEST(MixedRadixStageTest, AnArrayShorterThanRadixTimesMStops) {
  using C = TypeParam;
  const StageCase& s = Stages()[1];  // radix 5
  const std::int64_t m = 8;
  // Radix 5 with m = 8 needs 40 elements, so 39 is short by exactly one. Each call below shortens
  // a different argument, which shows that all three are checked.
  const std::vector<C> full(40), shortOne(39);
  std::vector<C> out(40), outShort(39);
  // The pattern is a regular expression matched against the dying process's error output, hence
  // the escaped star.
  const char* message = "^tessel: mixed-radix stage: an array holds fewer than radix \\* m elements\n";
  EXPECT_DEATH(Kernel<C>(s)(outShort, full, full, m, false), message);
  EXPECT_DEATH(Kernel<C>(s)(out, shortOne, full, m, false), message);
  EXPECT_DEATH(Kernel<C>(s)(out, full, shortOne, m, false), message);
}

}  // namespace
}  // namespace tessel::amd64
