/*
 * Checks the portable operations in two ways. The functions in ref compute the same results by
 * plainer arithmetic, referenceEntry puts them into an OpEntry, and expectSameEffects compares
 * that entry with the real one bit for bit on identical random workspaces. The other tests use
 * small inputs with hand-computed answers for what random data may not reach: NaN, signed zeros,
 * fused rounding, wraparound of the dither state and continuation across calls. Bitwise equality
 * holds only while both sides round at the same places, so a change to the order of operations in
 * one must be made in the other.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>
#include <vector>

#include "vantor/arch/generic/ops.h"
#include "vantor/arch/op_cases_test.h"

namespace vantor::generic {
namespace {

using registry::DitherState;
using registry::OpEntry;

// Naive scalar versions, written from the operations' definitions.
namespace ref {

void add(std::span<double> d, std::span<const double> a, std::span<const double> b) {
  for (std::size_t i = 0; i < d.size(); ++i) d[i] = a[i] + b[i];
}
void addInPlace(std::span<double> d, std::span<const double> s) {
  for (std::size_t i = 0; i < d.size(); ++i) d[i] += s[i];
}
void mul(std::span<double> d, std::span<const double> a, std::span<const double> b) {
  for (std::size_t i = 0; i < d.size(); ++i) d[i] = a[i] * b[i];
}
void mulInPlace(std::span<double> d, std::span<const double> s) {
  for (std::size_t i = 0; i < d.size(); ++i) d[i] *= s[i];
}
void scale(std::span<double> d, std::span<const double> s, double k) {
  for (std::size_t i = 0; i < d.size(); ++i) d[i] = s[i] * k;
}
void scaleInPlace(std::span<double> d, double k) {
  for (std::size_t i = 0; i < d.size(); ++i) d[i] *= k;
}
void addMul(std::span<double> d, std::span<const double> a, std::span<const double> b, double k) {
  for (std::size_t i = 0; i < d.size(); ++i) {
    // Named intermediates here and below mark where a value is rounded before the next operation
    // uses it.
    const double sum = a[i] + b[i];
    d[i] = sum * k;
  }
}
void mulAdd(std::span<double> d, std::span<const double> a, std::span<const double> b,
            std::span<const double> c) {
  for (std::size_t i = 0; i < d.size(); ++i) {
    const double product = a[i] * b[i];
    d[i] = product + c[i];
  }
}
void addScaledInPlace(std::span<double> d, std::span<const double> s, double k) {
  for (std::size_t i = 0; i < d.size(); ++i) {
    const double scaled = s[i] * k;
    d[i] = scaled + d[i];
  }
}
double maxAbs(std::span<const double> x) {
  double best = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double v = x[i] < 0 ? -x[i] : std::fabs(x[i]);
    // The first element is taken unconditionally, so a leading NaN becomes best and stays, because
    // v > NaN is false.
    if (i == 0 || v > best) best = v;
  }
  return best;
}
double sum(std::span<const double> x) {
  double s = 0.0;
  for (double v : x) s = s + v;
  return s;
}
double dot(std::span<const double> a, std::span<const double> b) {
  double s = 0.0;
  // Stops at the end of the shorter input, the rule DotProduct follows with std::min.
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const double product = a[i] * b[i];
    s = s + product;
  }
  return s;
}
void magnitude(std::span<double> d, std::span<const double> re, std::span<const double> im) {
  for (std::size_t i = 0; i < d.size(); ++i) {
    const double rr = re[i] * re[i];
    const double mm = im[i] * im[i];
    d[i] = std::sqrt(rr + mm);
  }
}
void power(std::span<double> d, std::span<const double> re, std::span<const double> im) {
  for (std::size_t i = 0; i < d.size(); ++i) {
    const double rr = re[i] * re[i];
    const double mm = im[i] * im[i];
    d[i] = rr + mm;
  }
}

// The dither value at `index`, advancing the state as described: wrapping
// adds on unsigned words, halving as floor division of the signed words.
std::int32_t dither(DitherState& st, int index) {
  // The added 64 keeps the remainder from being negative: index 0 gives -1 % 64 = -1, then 63.
  const int prev = ((index - 1) % 64 + 64) % 64;
  const std::uint32_t a = st[index];
  // The sum is formed in 64 bits and reduced by hand, so the wrap does not rest on the unsigned
  // overflow that nextTPDF uses: 0xFFFFFFFF + 1 becomes 0.
  st[prev] = static_cast<std::uint32_t>((std::uint64_t{st[prev]} + a) % (std::uint64_t{1} << 32));
  const std::uint32_t b = st[(index + 2) % 64];
  const int next = (index + 1) % 64;
  st[next] = static_cast<std::uint32_t>((std::uint64_t{st[next]} + b) % (std::uint64_t{1} << 32));
  const auto half = [](std::uint32_t w) {
    // Reads the word as two's complement: 0xFFFFFFFD becomes -3, and floor(-1.5) below gives -2,
    // the result of the arithmetic shift in nextTPDF. A double holds such values exactly.
    const std::int64_t s = w >= 0x80000000u ? std::int64_t{w} - (std::int64_t{1} << 32) : w;
    return static_cast<std::int64_t>(std::floor(static_cast<double>(s) / 2));
  };
  // The halves lie between -2^30 and 2^30 - 1, so their sum fits in 32 bits.
  return static_cast<std::int32_t>(half(a) + half(b));
}
// Unlike GenerateTPDF this has no range check, so the index must already be in 0..63.
int generate(std::span<double> d, double k, DitherState& st, int index) {
  for (double& v : d) {
    v = static_cast<double>(dither(st, index)) * k;
    index = (index + 4) % 64;
  }
  return index;
}
int addDither(std::span<double> d, double k, DitherState& st, int index) {
  for (double& v : d) {
    const double scaled = static_cast<double>(dither(st, index)) * k;
    v = v + scaled;
    index = (index + 4) % 64;
  }
  return index;
}

void rotate(std::span<float> re, std::span<float> im, std::span<const float> c,
            std::span<const float> s, std::span<const float> d) {
  for (std::size_t i = 0; i < re.size(); ++i) {
    // All four products are formed before re[i] is overwritten, since sr needs the old re.
    const float cr = c[i] * re[i], sm = s[i] * im[i], sr = s[i] * re[i], cm = c[i] * im[i];
    const float diff = cr - sm, sum = sr + cm;
    re[i] = diff * d[i];
    im[i] = sum * d[i];
  }
}
void rotateAccumulate(std::span<float> acc, std::span<float> re, std::span<float> im,
                      std::span<const float> c, std::span<const float> s,
                      std::span<const float> d, std::span<const float> w) {
  // Rotating the whole block first gives the same result as the interleaved loop under test,
  // because elements do not influence one another and acc is a separate buffer.
  rotate(re, im, c, s, d);
  for (std::size_t i = 0; i < acc.size(); ++i) {
    const float weighted = w[i] * re[i];
    acc[i] = weighted + acc[i];
  }
}

}  // namespace ref

// Fills a slot for each of the 18 cases in opCases. expectSameEffects asserts that the reference
// has any slot the tested entry has, so a new operation needs a line here as well.
OpEntry referenceEntry() {
  OpEntry e;
  e.AddBlock = ref::add;
  e.AddBlockInPlace = ref::addInPlace;
  e.MulBlock = ref::mul;
  e.MulBlockInPlace = ref::mulInPlace;
  e.ScaleBlock = ref::scale;
  e.ScaleBlockInPlace = ref::scaleInPlace;
  e.AddMulBlock = ref::addMul;
  e.MulAddBlock = ref::mulAdd;
  e.AddScaledBlockInPlace = ref::addScaledInPlace;
  e.MaxAbs = ref::maxAbs;
  e.Sum = ref::sum;
  e.DotProduct = ref::dot;
  e.Magnitude = ref::magnitude;
  e.Power = ref::power;
  e.GenerateTPDF = ref::generate;
  e.AddDitherTPDF = ref::addDither;
  e.RotateDecayComplexF32 = ref::rotate;
  e.RotateDecayAccumulateF32 = ref::rotateAccumulate;
  return e;
}

// Length 0 covers empty input, and the values around 4, 8, 16 and 32 fall on and beside typical
// block sizes. Offset 1 starts the arguments one element into their buffers, so a write before the
// range would show up too.
TEST(GenericOps, EveryOperationMatchesScalarReference) {
  const std::size_t lengths[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 16, 17, 33, 100, 1000};
  const std::size_t offsets[] = {0, 1};
  optest::expectSameEffects(referenceEntry(), Entry(), lengths, offsets);
}

// The workspaces hold at least one element beyond n, so the case with a longer argument still
// describes memory inside the buffer.
TEST(GenericOps, LengthMismatchThrowsAndWritesNothing) {
  optest::expectLengthMismatchWritesNothing(Entry());
}

TEST(GenericOps, DitherIndexOutsideStateIsRefused) { optest::expectDitherIndexChecked(Entry()); }

TEST(GenericOps, ReductionsOfSmallSequences) {
  const std::vector<double> x = {1, 2, 3, 4, 5};
  const std::vector<double> a = {1, 2, 3}, b = {4, 5};
  EXPECT_EQ(Sum(x), 15);
  // 1 * 4 + 2 * 5 = 14; the 3 has no partner.
  EXPECT_EQ(DotProduct(a, b), 14);  // over the shorter length
  EXPECT_EQ(DotProduct(b, a), 14);
  EXPECT_EQ(Sum({}), 0);
  EXPECT_EQ(DotProduct({}, a), 0);
  EXPECT_EQ(MaxAbs({}), 0);
  // The sums start from +0: a sum of negative zeros is +0.
  const std::vector<double> negZeros = {-0.0, -0.0};
  EXPECT_FALSE(std::signbit(Sum(negZeros)));
  // Both products are -0, and +0 + -0 is +0, so a sum started from the first product would fail
  // here.
  EXPECT_FALSE(std::signbit(DotProduct(negZeros, std::vector<double>{1.0, 1.0})));
}

// In {1, nan, 2} the test nan > 1 is false, so 1 stays until 2 replaces it. In {nan, 5, 9} neither
// 5 nor 9 compares greater than NaN, so the result is NaN.
TEST(GenericOps, MaxAbsNeverLetsANaNReplaceTheRunningValue) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::vector<double> x;
    double want;  // NaN means a NaN result
  } cases[] = {
      {{-3, 2, 3}, 3},
      {{0.5, -7, 6}, 7},
      {{1, nan, 2}, 2},
      {{4, nan}, 4},
      {{nan, 5, 9}, nan},
      {{-0.0}, 0},
  };
  for (const Case& c : cases) {
    const double got = MaxAbs(c.x);
    // NaN equals nothing, itself included, so it needs its own test.
    if (std::isnan(c.want)) {
      EXPECT_TRUE(std::isnan(got));
    } else {
      // Comparing bits tells +0 from -0, which == treats as equal; the {-0.0} case depends on it.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(c.want));
    }
  }
}

// Each product and sum rounds on its own: with a·b = 1 − 2⁻⁶⁰ exactly, the
// rounded product is 1 and a·b − 1 is 0, where a fused step would give −2⁻⁶⁰.
TEST(GenericOps, NoFusedMultiplyAdd) {
  const double a = 1 + std::ldexp(1.0, -30), b = 1 - std::ldexp(1.0, -30);
  const std::vector<double> va = {a}, vb = {b}, minusOne = {-1};
  std::vector<double> dst = {42};
  MulAddBlock(dst, va, vb, minusOne);
  EXPECT_EQ(dst[0], 0.0);
  // With dst = -1 the update is a * b - 1 again, this time through AddScaledBlockInPlace with b as
  // the scalar.
  dst = {-1};
  AddScaledBlockInPlace(dst, va, b);
  EXPECT_EQ(dst[0], 0.0);
  // The first product rounds to 1 and the second is -1, so the sum is exactly 0 unless a product
  // is fused into the addition.
  EXPECT_EQ(DotProduct(std::vector<double>{a, 1}, std::vector<double>{b, -1}), 0.0);
}

TEST(GenericOps, EmptyScaleInPlaceDoesNothing) {
  std::vector<double> buffer = {1.5, 2.5};
  // The span has length 0 but points at real elements, so a stray write would change the buffer.
  ScaleBlockInPlace(std::span<double>(buffer.data(), 0), 3.0);
  EXPECT_EQ(buffer, (std::vector<double>{1.5, 2.5}));
}

TEST(GenericOps, DitherFromKnownStates) {
  DitherState zero{};
  std::vector<double> out(10, 7.0);
  // Ten samples move the index by 4 each, from 3 to 43. With an all-zero state the values and the
  // words added to the state are zero too, so the 7.0 fillers must be overwritten with 0.
  EXPECT_EQ(GenerateTPDF(out, 0.5, zero, 3), (3 + 40) % 64);
  EXPECT_EQ(out, std::vector<double>(10, 0.0));
  EXPECT_EQ(zero, DitherState{});

  DitherState state{};
  state[5] = 2;
  std::vector<double> one = {9.0};
  // Position 5 reads word 5 (2) and word 7 (0), so the value is 1 + 0. Word 5 is added to word 4,
  // which becomes 2, and word 7 adds nothing to word 6.
  EXPECT_EQ(GenerateTPDF(one, 1.0, state, 5), 9);
  EXPECT_EQ(one[0], 1.0);
  DitherState want{};
  want[5] = 2;
  want[4] = 2;
  EXPECT_EQ(state, want);

  state = DitherState{};
  state[5] = 2;
  one = {9.0};
  // Position 4 reads words 4 and 6, both 0. Word 5 lies between them: it is added to but not read
  // for the output, so the value is 0 and the state stays as it was.
  EXPECT_EQ(GenerateTPDF(one, 1.0, state, 4), 8);
  EXPECT_EQ(one[0], 0.0);
  want = DitherState{};
  want[5] = 2;
  EXPECT_EQ(state, want);

  // Adding dither: the same value added to what is there.
  state = DitherState{};
  state[5] = 2;
  one = {0.25};
  EXPECT_EQ(AddDitherTPDF(one, 1.0, state, 5), 9);
  EXPECT_EQ(one[0], 1.25);
}

TEST(GenericOps, DitherWrapsAroundTheStateAndHalvesNegativeWordsDownward) {
  // Position 0: the word before it is word 63, and word 63 + 1 wraps to 0.
  DitherState state{};
  state[0] = 0xFFFFFFFFu;  // -1 halves to -1
  state[2] = 0xFFFFFFFDu;  // -3 halves to -2
  state[63] = 1;
  std::vector<double> out = {0.0};
  // The value is -1 + -2 = -3. Word 63 becomes 1 + 0xFFFFFFFF, which wraps to 0, and word 1
  // receives word 2.
  EXPECT_EQ(GenerateTPDF(out, 1.0, state, 0), 4);
  EXPECT_EQ(out[0], -3.0);
  EXPECT_EQ(state[63], 0u);
  EXPECT_EQ(state[1], 0xFFFFFFFDu);
  // Position 62 reads word 0 as its "two ahead" and index 62 + 4 wraps to 2.
  DitherState s2{};
  s2[62] = 0x80000000u;  // most negative word: halves to -2^30
  s2[0] = 0x7FFFFFFFu;   // largest: halves to 2^30 - 1
  out = {0.0};
  // -2^30 + (2^30 - 1) = -1. Word 62 is added to word 61 and word 0 to word 63.
  EXPECT_EQ(GenerateTPDF(out, 1.0, s2, 62), 2);
  EXPECT_EQ(out[0], -1.0);
  EXPECT_EQ(s2[61], 0x80000000u);
  EXPECT_EQ(s2[63], 0x7FFFFFFFu);
}

TEST(GenericOps, DitherContinuesAcrossCalls) {
  DitherState whole{}, split{};
  // The multiplier is odd, so the 64 products are distinct and nonzero modulo 2^32, and a step
  // that touched the wrong word would leave a different state.
  for (int i = 0; i < 64; ++i) whole[i] = split[i] = 0x9E3779B9u * (i + 1);
  std::vector<double> a(11), b(11);
  const int endWhole = GenerateTPDF(a, 1.0, whole, 7);
  // Four samples take the index from 7 to 23, and the remaining seven take it to 51, where the
  // single call of eleven samples also ends. Passing mid on is what joins the two halves.
  const int mid = GenerateTPDF(std::span<double>(b).first(4), 1.0, split, 7);
  const int endSplit = GenerateTPDF(std::span<double>(b).subspan(4), 1.0, split, mid);
  EXPECT_EQ(endWhole, endSplit);
  EXPECT_EQ(a, b);
  EXPECT_EQ(whole, split);
}

TEST(GenericOps, RotateDecayKnownRotations) {
  std::vector<float> re = {1.5f, -2.0f, 0.25f}, im = {3.0f, 0.5f, -4.0f};
  const std::vector<float> ones(3, 1.0f), zeros(3, 0.0f);
  // cos = 1, sin = 0 and decay = 1 leave the vectors unchanged. The inputs are short binary
  // fractions, so float results are exact and can be compared with ==.
  RotateDecayComplexF32(re, im, ones, zeros, ones);
  EXPECT_EQ(re, (std::vector<float>{1.5f, -2.0f, 0.25f}));
  EXPECT_EQ(im, (std::vector<float>{3.0f, 0.5f, -4.0f}));
  RotateDecayComplexF32(re, im, zeros, ones, ones);  // a quarter turn: (r, m) -> (-m, r)
  EXPECT_EQ(re, (std::vector<float>{-3.0f, -0.5f, 4.0f}));
  EXPECT_EQ(im, (std::vector<float>{1.5f, -2.0f, 0.25f}));

  std::vector<float> acc = {10.0f, 20.0f, 30.0f};
  const std::vector<float> half(3, 0.5f), weight = {1.0f, 2.0f, -1.0f};
  // Continues from the turned vectors: the angle is zero and decay halves both parts.
  RotateDecayAccumulateF32(acc, re, im, ones, zeros, half, weight);
  EXPECT_EQ(re, (std::vector<float>{-1.5f, -0.25f, 2.0f}));
  EXPECT_EQ(im, (std::vector<float>{0.75f, -1.0f, 0.125f}));
  // The first element is 10 + 1 * -1.5 = 8.5; using the re from before the decay, -3, would give
  // 7.
  EXPECT_EQ(acc, (std::vector<float>{8.5f, 19.5f, 28.0f}));  // weight times the new re
}

}  // namespace
}  // namespace vantor::generic
