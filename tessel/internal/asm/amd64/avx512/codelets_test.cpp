// The AVX-512 fixed-size codelets and the radix-2 kernel with its adapters:
// the conformance harness on every member through the emulated backend
// (and the native one where the processor has AVX-512F), native and
// emulated bit for bit, and the known answers the members state.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tessel/internal/asm/amd64/avx512/codelet_constants.h"
#include "tessel/internal/asm/amd64/avx512/codelet_tables.h"
#include "tessel/internal/cpu/features.h"
#include "tessel/internal/kernels/permutation_tables.h"
#include "tessel/internal/math/permutation.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/fft_conformance/conformance.h"
#include "tests/support/fft_models/avx512_codelet_members.h"

namespace tessel::amd64 {
namespace {

using conformance::Subject;

bool hasAVX512() { return cpu::DetectFeatures().HasAVX512; }
bool hasAVX2FMA() {
  const cpu::Features f = cpu::DetectFeatures();
  return f.HasAVX2 && f.HasFMA;
}

// These are macros because GTEST_SKIP returns from the function it stands in: inside a helper
// function it would leave only the helper, and the test body would go on to run instructions the
// processor lacks.
#define SKIP_WITHOUT_AVX2_FMA() \
  if (!hasAVX2FMA()) GTEST_SKIP() << "the emulated backend needs AVX2 and FMA"
#define SKIP_WITHOUT_AVX512() \
  if (!hasAVX512()) GTEST_SKIP() << "no AVX-512F here: the native instantiation is compiled, not run"

class AVX512CodeletsTest : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite. The radix-2 adapters need the bit-reversal
  // tables and the fixed-size codelets the rotation tables; without the second call those codelets
  // would multiply by zeros.
  static void SetUpTestSuite() {
    kernels::InitializePermutationTables();
    InitializeAVX512CodeletTables();
  }
};

template <typename C>
Subject<C> subject(const Member<C>& m, Backend backend, bool inverse) {
  Subject<C> s;
  s.name = std::string(inverse ? "inverse " : "forward ") + m.name + (backend == Backend::Native ? "" : " (emulated)");
  s.fn = m.function(backend, inverse);
  s.n = m.n;
  s.inverse = inverse;
  // The codelets refuse a src longer than n as well as a shorter one, while dst, twiddle and
  // scratch may be longer, so the harness has to be told that src is exact.
  s.srcExactLength = true;
  s.unreadTwiddles = m.unreadTwiddles();
  return s;
}

template <typename C>
void expectConforms(Backend backend) {
  // Each direction is checked alone before the pair makes a round trip, because two matching
  // errors, such as a wrong scale and its reciprocal, could cancel in the round trip.
  for (const Member<C>& m : members<C>()) {
    const Subject<C> forward = subject(m, backend, false);
    const Subject<C> inverse = subject(m, backend, true);
    EXPECT_TRUE(conformance::Conforms(forward));
    EXPECT_TRUE(conformance::Conforms(inverse));
    EXPECT_TRUE(conformance::RoundTrip(forward, inverse));
  }
}

TEST_F(AVX512CodeletsTest, EveryMemberConformsThroughTheEmulatedBackend) {
  SKIP_WITHOUT_AVX2_FMA();
  expectConforms<Complex64>(Backend::Emulated);
  expectConforms<Complex128>(Backend::Emulated);
}

TEST_F(AVX512CodeletsTest, EveryMemberConformsThroughTheNativeBackend) {
  SKIP_WITHOUT_AVX512();
  expectConforms<Complex64>(Backend::Native);
  expectConforms<Complex128>(Backend::Native);
}

// Random values with infinities, NaNs, signed zeros and huge values mixed in.
template <typename C>
std::vector<C> awkwardInput(std::int64_t n, std::uint64_t seed) {
  using T = RealOfT<C>;
  std::vector<C> x = conformance::RandomInput<C>(n, seed);
  const T specials[] = {std::numeric_limits<T>::infinity(),  -std::numeric_limits<T>::infinity(),
                        std::numeric_limits<T>::quiet_NaN(), T{-0.0},
                        std::numeric_limits<T>::max(),       std::numeric_limits<T>::denorm_min()};
  // The state depends on the seed alone, so a failing seed gives the same input again on the next
  // run. Arithmetic on the unsigned state wraps modulo 2^64.
  std::uint64_t state = seed * 0x9E3779B97F4A7C15u + 1;
  for (C& c : x) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    // The real part is replaced when the top four bits are 0, about one time in 16, and the
    // imaginary part when the next four are, so either can be special alone. In 64 elements that
    // makes about four of each. The decisions use high bits because the low bits of such a
    // generator repeat after short periods.
    if ((state >> 60) == 0) c.re = specials[(state >> 20) % 6];
    if (((state >> 56) & 15) == 0) c.im = specials[(state >> 24) % 6];
  }
  return x;
}

// Equal bit for bit, except that a NaN matches any NaN: the compilers may
// exchange the operands of a commutative addition or multiplication, which
// changes only which NaN's payload an operation passes on.
template <typename C>
::testing::AssertionResult sameBits(const std::vector<C>& a, const std::vector<C>& b) {
  using T = RealOfT<C>;
  if (a.size() != b.size()) return ::testing::AssertionFailure() << "lengths " << a.size() << " and " << b.size();
  for (std::size_t i = 0; i < a.size(); ++i) {
    const T pa[2] = {a[i].re, a[i].im};
    const T pb[2] = {b[i].re, b[i].im};
    for (int k = 0; k < 2; ++k) {
      const bool bothNaN = std::isnan(pa[k]) && std::isnan(pb[k]);
      // Bytes are compared because == would accept 0.0 for -0.0, which differ in the sign bit. NaN
      // pairs are let through first, since their payloads may differ.
      if (!bothNaN && std::memcmp(&pa[k], &pb[k], sizeof(T)) != 0) {
        return ::testing::AssertionFailure() << "element " << i << (k ? " im " : " re ") << pa[k] << " and " << pb[k];
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// dst and scratch after one call, in place or not.
template <typename C>
struct Outcome {
  std::vector<C> dst, scratch;
  bool result;
};

template <typename C>
Outcome<C> call(CodeletFunc<C> fn, const std::vector<C>& x, const std::vector<C>& twiddle, bool inPlace) {
  // dst starts as a copy of the input, which is what the in-place call transforms. Scratch is
  // filled with (7, 7) so that a write to it shows; expectScratchUntouched relies on this same
  // value.
  Outcome<C> o{x, std::vector<C>(x.size(), C{7, 7}), false};
  // A buffer of its own keeps the out-of-place call apart from dst and leaves x unchanged for the
  // caller's next call.
  std::vector<C> src = x;
  if (inPlace) {
    o.result = fn(o.dst, o.dst, twiddle, o.scratch);
  } else {
    o.result = fn(o.dst, src, twiddle, o.scratch);
  }
  return o;
}

template <typename C>
void expectNativeMatchesEmulated() {
  for (const Member<C>& m : members<C>()) {
    const std::vector<C> twiddle = conformance::ForwardTable<C>(m.n);
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
      // Seed 1 keeps to plain random values, and seeds 2 to 4 mix in the special ones. With two
      // directions and two placements this makes 4 * 2 * 2 = 16 comparisons per member.
      const std::vector<C> x = seed == 1 ? conformance::RandomInput<C>(m.n, seed) : awkwardInput<C>(m.n, seed);
      for (const bool inverse : {false, true}) {
        for (const bool inPlace : {false, true}) {
          const Outcome<C> native = call(m.function(Backend::Native, inverse), x, twiddle, inPlace);
          const Outcome<C> emulated = call(m.function(Backend::Emulated, inverse), x, twiddle, inPlace);
          const std::string what = m.name + (inverse ? " inverse" : " forward") + (inPlace ? " in place" : "") +
                                   " seed " + std::to_string(seed);
          EXPECT_TRUE(native.result && emulated.result) << what;
          EXPECT_TRUE(sameBits(native.dst, emulated.dst)) << what;
          // Scratch is compared too, because the members that work there leave intermediate
          // results in it when called in place. A difference between the backends can show there
          // before the last stage.
          EXPECT_TRUE(sameBits(native.scratch, emulated.scratch)) << what;
        }
      }
    }
  }
}

TEST_F(AVX512CodeletsTest, NativeAndEmulatedGiveTheSameBits) {
  SKIP_WITHOUT_AVX512();
  expectNativeMatchesEmulated<Complex64>();
  expectNativeMatchesEmulated<Complex128>();
}

// The backends this processor runs.
std::vector<Backend> backendsHere() {
  // Tests that begin with SKIP_WITHOUT_AVX2_FMA get at least the emulated backend from here, so
  // their loops over this list cannot pass by running zero times.
  std::vector<Backend> here;
  if (hasAVX2FMA()) here.push_back(Backend::Emulated);
  if (hasAVX512()) here.push_back(Backend::Native);
  return here;
}

TEST_F(AVX512CodeletsTest, TheTwo64PointMembersGiveTheSameBits) {
  SKIP_WITHOUT_AVX2_FMA();
  const std::vector<Member<Complex64>> all = members<Complex64>();
  // Both names lead to the body size64Complex64 and differ only in its EightPoint argument. That
  // choice may change how the eight-point step is arranged, but not one rounding, so the results
  // are compared by bits and not within a tolerance.
  const Member<Complex64> radix2 = findMember(all, "dit64_radix2_avx512");
  const Member<Complex64> radix4 = findMember(all, "dit64_radix4_avx512");
  const std::vector<Complex64> twiddle = conformance::ForwardTable<Complex64>(64);
  for (const Backend backend : backendsHere()) {
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
      const std::vector<Complex64> x = awkwardInput<Complex64>(64, seed);
      for (const bool inverse : {false, true}) {
        const Outcome<Complex64> a = call(radix2.function(backend, inverse), x, twiddle, false);
        const Outcome<Complex64> b = call(radix4.function(backend, inverse), x, twiddle, false);
        EXPECT_TRUE(sameBits(a.dst, b.dst)) << "seed " << seed << (inverse ? " inverse" : " forward");
      }
    }
  }
}

TEST_F(AVX512CodeletsTest, TheDouble128PointMemberReadsNoTwiddle) {
  SKIP_WITHOUT_AVX2_FMA();
  const Member<Complex128> m = findMember(members<Complex128>(), "dit128_radix4_then2_avx512");
  const std::vector<Complex128> standard = conformance::ForwardTable<Complex128>(128);
  // This table contains infinities, NaNs and huge values, so an entry that entered the arithmetic
  // would disturb the finite result obtained with the standard table.
  const std::vector<Complex128> garbage = awkwardInput<Complex128>(128, 99);
  const std::vector<Complex128> x = conformance::RandomInput<Complex128>(128, 5);
  for (const Backend backend : backendsHere()) {
    for (const bool inverse : {false, true}) {
      const Outcome<Complex128> a = call(m.function(backend, inverse), x, standard, false);
      const Outcome<Complex128> b = call(m.function(backend, inverse), x, garbage, false);
      EXPECT_TRUE(sameBits(a.dst, b.dst)) << (inverse ? "inverse" : "forward");
    }
  }
}

// In place, the 128-point double codelet leaves the odd samples in
// scratch[0..63] and the first half's transform in scratch[64..127]: the
// 64-point codelet's transform of the even samples (halved for the inverse,
// whose halves carry 1/128 instead of 1/64).
TEST_F(AVX512CodeletsTest, TheDouble128PointMemberLeavesItsHalvesInScratch) {
  SKIP_WITHOUT_AVX2_FMA();
  const std::vector<Member<Complex128>> all = members<Complex128>();
  const Member<Complex128> m128 = findMember(all, "dit128_radix4_then2_avx512");
  const Member<Complex128> m64 = findMember(all, "dit64_radix4_avx512");
  const std::vector<Complex128> x = conformance::RandomInput<Complex128>(128, 11);
  std::vector<Complex128> even(64), odd(64);
  for (int m = 0; m < 64; ++m) {
    even[m] = x[2 * m];
    odd[m] = x[2 * m + 1];
  }
  for (const Backend backend : backendsHere()) {
    for (const bool inverse : {false, true}) {
      // The twiddle arguments are all zeros, which is enough because neither codelet reads an
      // entry; only the length is checked. The same test therefore also fails if one of them
      // starts using its argument.
      const Outcome<Complex128> inPlace = call(m128.function(backend, inverse), x, std::vector<Complex128>(128), true);
      Outcome<Complex128> half = call(m64.function(backend, inverse), even, std::vector<Complex128>(64), false);
      if (inverse) {
        // Halving turns the factor 1/64 into 1/128. Multiplying by a power of two changes only the
        // exponent of these values, so the bits can still be compared exactly.
        for (Complex128& c : half.dst) c = {c.re * 0.5, c.im * 0.5};
      }
      EXPECT_TRUE(sameBits(std::vector<Complex128>(inPlace.scratch.begin(), inPlace.scratch.begin() + 64), odd));
      EXPECT_TRUE(sameBits(std::vector<Complex128>(inPlace.scratch.begin() + 64, inPlace.scratch.end()), half.dst))
          << (inverse ? "inverse" : "forward");
    }
  }
}

std::int64_t reverseBits(std::int64_t i, int bits) {
  std::int64_t r = 0;
  // Bit b moves to position bits - 1 - b. With 7 bits, 1 becomes 64 and 3 (0000011) becomes 96
  // (1100000). Bits of i at or above the given width are dropped.
  for (int b = 0; b < bits; ++b) r |= ((i >> b) & 1) << (bits - 1 - b);
  return r;
}

// In place, the 256-point codelet leaves the first half's transform in
// scratch[0..127] (the 128-point codelet's transform of the even inputs,
// unscaled) and the odd inputs in bit-reversed order in scratch[128..255].
TEST_F(AVX512CodeletsTest, The256PointMemberLeavesItsHalvesInScratch) {
  SKIP_WITHOUT_AVX2_FMA();
  const std::vector<Member<Complex64>> all = members<Complex64>();
  const Member<Complex64> m256 = findMember(all, "dit256_radix8_then2_avx512");
  const Member<Complex64> m128 = findMember(all, "dit128_radix8_then2_avx512");
  const std::vector<Complex64> x = conformance::RandomInput<Complex64>(256, 12);
  std::vector<Complex64> even(128), oddReversed(128);
  for (int m = 0; m < 128; ++m) {
    even[m] = x[2 * m];
    // The reversal covers the 7-bit index among the odd inputs, not the 8-bit index into x. For m
    // = 1 it gives 64, so the element is x[129].
    oddReversed[m] = x[1 + 2 * reverseBits(m, 7)];
  }
  for (const Backend backend : backendsHere()) {
    for (const bool inverse : {false, true}) {
      const Outcome<Complex64> inPlace =
          call(m256.function(backend, inverse), x, conformance::ForwardTable<Complex64>(256), true);
      Outcome<Complex64> half =
          call(m128.function(backend, inverse), even, conformance::ForwardTable<Complex64>(128), false);
      if (inverse) {
        // Takes back the 1/128 of the smaller inverse, since the half in scratch is not scaled
        // yet. The factor is a power of two, so this adds no rounding error.
        for (Complex64& c : half.dst) c = {c.re * 128.0f, c.im * 128.0f};
      }
      // The halves lie the other way round than in the double-precision 128-point member: here the
      // transform comes first and the odd inputs second.
      const std::vector<Complex64> first(inPlace.scratch.begin(), inPlace.scratch.begin() + 128);
      const std::vector<Complex64> second(inPlace.scratch.begin() + 128, inPlace.scratch.end());
      EXPECT_TRUE(sameBits(first, half.dst)) << (inverse ? "inverse" : "forward");
      EXPECT_TRUE(sameBits(second, oddReversed));
    }
  }
}

// With a twiddle table of ones the last stage only adds and subtracts the
// two 128-point halves, which take no entry of the argument.
TEST_F(AVX512CodeletsTest, The256PointHalvesUseOnlyTheirOwnTables) {
  SKIP_WITHOUT_AVX2_FMA();
  const std::vector<Member<Complex64>> all = members<Complex64>();
  const Member<Complex64> m256 = findMember(all, "dit256_radix8_then2_avx512");
  const Member<Complex64> m128 = findMember(all, "dit128_radix8_then2_avx512");
  const std::vector<Complex64> x = conformance::RandomInput<Complex64>(256, 13);
  std::vector<Complex64> even(128), odd(128);
  for (int m = 0; m < 128; ++m) {
    even[m] = x[2 * m];
    odd[m] = x[2 * m + 1];
  }
  const std::vector<Complex64> table128 = conformance::ForwardTable<Complex64>(128);
  for (const Backend backend : backendsHere()) {
    // Multiplying by (1, 0) leaves the odd half as it is, so the closing pass becomes a plain sum
    // and difference. Only the forward direction runs, which keeps the 1/256 scale out of the
    // expected values. If a half took its rotations from this argument, its result would no longer
    // match the 128-point codelet, which gets its proper table.
    const Outcome<Complex64> out = call(m256.function(backend, false), x, std::vector<Complex64>(256, {1, 0}), false);
    const std::vector<Complex64> e = call(m128.function(backend, false), even, table128, false).dst;
    const std::vector<Complex64> o = call(m128.function(backend, false), odd, table128, false).dst;
    std::vector<Complex64> expected(256);
    for (int k = 0; k < 128; ++k) {
      // One pair of 128-point results gives two outputs: k = 5 yields the sum at 5 and the
      // difference at 133.
      expected[k] = {e[k].re + o[k].re, e[k].im + o[k].im};
      expected[k + 128] = {e[k].re - o[k].re, e[k].im - o[k].im};
    }
    EXPECT_TRUE(sameBits(out.dst, expected));
  }
}

TEST_F(AVX512CodeletsTest, RotationTablesHoldTheRuleValues) {
  const AVX512CodeletTables& t = avx512CodeletTables;
  const double quarterTurn = 6.123233995736757e-17;
  // Ties the decimal literal to its exact bit pattern first, because the comparisons below use it
  // as an exact value.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(quarterTurn), 0x3C91A62633145C00u);
  // w_16^4 in the s2c family (c = 2, b = 2) and in the p128 copy.
  for (const SplitRow64* row : {&t.s2c[1][1], &t.p128_s2c[1][1]}) {
    // All eight slots are checked: four lanes, each stored twice, and the exponent b * c = 4 does
    // not depend on the lane.
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(row->re[i], quarterTurn);
      EXPECT_EQ(row->im[i], -1.0);
    }
  }
  // w_16^2: the cosine ...476, the sine ...475.
  EXPECT_EQ(t.s2c[0][1].re[0], 0.7071067811865476);
  EXPECT_EQ(t.s2c[0][1].im[0], -0.7071067811865475);
  // Slot 2 belongs to lane 1, so this is w_64^5 from a = 1 and 4 * 1 + 1. Exact equality is fair:
  // 1/64 is a power of two, so multiplying by it and dividing by 64 agree.
  EXPECT_EQ(t.s3b_inv[1][0].re[2], t.s3b[1][0].re[2] / 64);
  // Slot 7 is lane 3, and a = 3 with 4 * 3 + 3 = 15 makes the exponent 45.
  EXPECT_EQ(t.p128_s3b_inv[3][2].im[7], t.p128_s3b[3][2].im[7] / 128);
  EXPECT_EQ(t.p128_s4k[0].im[0], -0.0);
  // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign needs this check of its own.
  EXPECT_TRUE(std::signbit(t.p128_s4k[0].im[0]));
  EXPECT_EQ(t.p128_s4k[8].re[0], quarterTurn);  // w_128^32

  const float quarterTurn32 = 6.123234e-17f;
  EXPECT_EQ(quarterTurn32, static_cast<float>(quarterTurn));
  // Entry 4 of a 16-point circle and entry 32 of a 128-point one are both the quarter turn, so
  // they must round to the same float.
  EXPECT_EQ(t.avx512f32Radix8W16[4].re, quarterTurn32);
  EXPECT_EQ(t.avx512f32Radix8W128[32].re, quarterTurn32);
  EXPECT_EQ(t.avx512c64s16_w1.re[8], quarterTurn32);  // lane 4: w_16^4
  // The second slot of the same lane; the fused product needs both copies.
  EXPECT_EQ(t.avx512c64s16_w1.re[9], quarterTurn32);
  EXPECT_TRUE(std::signbit(t.avx512c64s16_w1.im[0]));
  const Complex64 w8[8] = {{1, 0},
                           {1, 0},
                           {1, 0},
                           {1, 0},
                           {1, -0.0f},
                           {0.70710677f, -0.70710677f},
                           {quarterTurn32, -1},
                           {-0.70710677f, -0.70710677f}};
  for (int l = 0; l < 8; ++l) {
    // The cast compares both parts at once and keeps the sign of zero. That matters in entries 3
    // and 4, which differ only in the imaginary part being +0 or -0.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(t.avx512f32Radix8W8[l]), std::bit_cast<std::uint64_t>(w8[l])) << l;
  }
  EXPECT_EQ(t.avx512F32Size64CrossTw[1].re[8], 0.70710677f);  // row 2, lane 4: w_64^8
  EXPECT_EQ(t.avx512F32Size64CrossTw[1].im[9], -0.70710677f);
  // The tables the standard twiddle table also holds agree with it.
  const std::vector<Complex64> table128 = conformance::ForwardTable<Complex64>(128);
  // Only the first 64 of the 128 standard entries have a counterpart, which is the half circle
  // that a closing radix-2 pass over 128 points uses.
  EXPECT_EQ(std::memcmp(t.avx512f32Radix8W128, table128.data(), 64 * sizeof(Complex64)), 0);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(kRootHalf32), 0x3F3504F3u);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(kRootHalf64), 0x3FE6A09E667F3BCDu);
  EXPECT_EQ(ztwA8i[2], 0.08838834764831845);
  EXPECT_EQ(coefI[2], 0.088388346f);
}

// The radix-2 kernel's own rules, through direct calls.
TEST_F(AVX512CodeletsTest, TheRadix2KernelFollowsItsSizeRules) {
  SKIP_WITHOUT_AVX2_FMA();
  for (const Backend backend : backendsHere()) {
    for (const bool inverse : {false, true}) {
      const Radix2Kernel kernel = radix2Kernel(backend, inverse);
      std::vector<Complex64> none;
      EXPECT_TRUE(kernel(none, none, none, none, {}));

      // dst and scratch start with different values, so the test can tell a copied element from an
      // untouched buffer.
      const std::vector<Complex64> one = {{3, -5}};
      std::vector<Complex64> dst = {{9, 9}};
      std::vector<Complex64> scratch = {{8, 8}};
      const std::vector<std::int64_t> table1 = {0};
      EXPECT_TRUE(kernel(dst, one, std::vector<Complex64>(1), scratch, table1));
      EXPECT_EQ(dst[0], one[0]);
      EXPECT_EQ(scratch[0], (Complex64{8, 8}));

      // The first three lie above the minimum of 16 but are not powers of two. The loop adds 2 to
      // 15, among them 2, 4 and 8, which are powers of two but too short for the kernel.
      std::vector<std::int64_t> refused = {24, 48, 1000};
      for (std::int64_t n = 2; n < 16; ++n) refused.push_back(n);
      for (const std::int64_t n : refused) {
        const std::vector<Complex64> src = conformance::RandomInput<Complex64>(n);
        std::vector<Complex64> out(n, {9, 9});
        std::vector<Complex64> work(n, {8, 8});
        // Every buffer has the full length n, so the size alone can cause the refusal. Zeros are
        // valid source indices, and the kernel does not check the contents.
        const std::vector<std::int64_t> table(n, 0);
        EXPECT_FALSE(kernel(out, src, conformance::ForwardTable<Complex64>(n), work, table)) << n;
        EXPECT_EQ(out, std::vector<Complex64>(n, {9, 9}));
        EXPECT_EQ(work, std::vector<Complex64>(n, {8, 8}));
      }

      const std::int64_t n = 16;
      const std::vector<Complex64> src = conformance::RandomInput<Complex64>(n);
      const std::vector<Complex64> twiddle = conformance::ForwardTable<Complex64>(n);
      const std::vector<std::int64_t> table = *math::ComputePermutationIndices(n, 2);
      std::vector<Complex64> out(n, {9, 9});
      std::vector<Complex64> work(n, {8, 8});
      // The size 16 is one the kernel accepts, and each of the four calls shortens a single buffer
      // by one element. A refusal therefore points to the length check of that one argument.
      EXPECT_FALSE(kernel(out, src, twiddle, work, std::span(table).first(n - 1)));
      EXPECT_FALSE(kernel(out, src, std::span(twiddle).first(n - 1), work, table));
      EXPECT_FALSE(kernel(std::span(out).first(n - 1), src, twiddle, work, table));
      EXPECT_FALSE(kernel(out, src, twiddle, std::span(work).first(n - 1), table));
      // Checked once after all four calls, which share these buffers, so a write by any of them
      // before its refusal would still show.
      EXPECT_EQ(out, std::vector<Complex64>(n, {9, 9}));
      EXPECT_EQ(work, std::vector<Complex64>(n, {8, 8}));
    }
  }
}

// The kernel at every power of two from 16, given the tables of
// ComputePermutationIndices; the adapters serve only their four sizes.
TEST_F(AVX512CodeletsTest, TheRadix2KernelConformsAtSmallSizes) {
  SKIP_WITHOUT_AVX2_FMA();
  for (const Backend backend : backendsHere()) {
    // The sizes include even and odd powers of two, such as 16 = 2^4 and 32 = 2^5. At 2048 a
    // direct call is the only way in, as the adapters refuse that length.
    for (const std::int64_t n : {16, 32, 64, 128, 256, 512, 2048}) {
      const Subject<Complex64> forward = radix2Subject(backend, n, false);
      const Subject<Complex64> inverse = radix2Subject(backend, n, true);
      EXPECT_TRUE(conformance::Conforms(forward));
      EXPECT_TRUE(conformance::Conforms(inverse));
      EXPECT_TRUE(conformance::RoundTrip(forward, inverse));
    }
  }
}

TEST_F(AVX512CodeletsTest, TheAdaptersRefuseOtherSizes) {
  SKIP_WITHOUT_AVX2_FMA();
  for (const Backend backend : backendsHere()) {
    for (const bool inverse : {false, true}) {
      const CodeletFunc<Complex64> adapter = radix2Adapter(backend, inverse);
      // The kernel itself would accept 0, 1, 16, 2048 and 32768, so a refusal here must come from
      // the adapter. 32768 is the next power of two above the largest size served, and 1023 is one
      // short of the smallest.
      for (const std::int64_t n : {0, 1, 16, 2048, 32768, 1023}) {
        const std::vector<Complex64> src = conformance::RandomInput<Complex64>(n);
        std::vector<Complex64> dst(n, {9, 9});
        std::vector<Complex64> scratch(n, {8, 8});
        EXPECT_FALSE(adapter(dst, src, conformance::ForwardTable<Complex64>(n), scratch)) << n;
        EXPECT_EQ(dst, std::vector<Complex64>(n, {9, 9}));
        EXPECT_EQ(scratch, std::vector<Complex64>(n, {8, 8}));
      }
    }
  }
}

// In place the inverse computes in scratch, which keeps the unscaled result;
// dst receives it times 1/n.
TEST_F(AVX512CodeletsTest, TheRadix2InverseInPlaceLeavesTheUnscaledResultInScratch) {
  SKIP_WITHOUT_AVX2_FMA();
  const std::int64_t n = 1024;
  const std::vector<Complex64> x = conformance::RandomInput<Complex64>(n, 3);
  for (const Backend backend : backendsHere()) {
    const Outcome<Complex64> o = call(radix2Adapter(backend, true), x, conformance::ForwardTable<Complex64>(n), true);
    // Stops the test on a refusal, which would otherwise be followed by up to 2048 failed
    // comparisons.
    ASSERT_TRUE(o.result);
    for (std::int64_t i = 0; i < n; ++i) {
      // Since 1/1024 is an exact power of two, the expected product is exact as well and needs no
      // tolerance.
      EXPECT_EQ(o.dst[i].re, o.scratch[i].re * (1.0f / 1024)) << i;
      EXPECT_EQ(o.dst[i].im, o.scratch[i].im * (1.0f / 1024)) << i;
    }
  }
}

// Out of place no member touches scratch; in place only the members with a
// work buffer do.
template <typename C>
void expectScratchUntouched() {
  for (const Member<C>& m : members<C>()) {
    const std::vector<C> x = conformance::RandomInput<C>(m.n, 21);
    const std::vector<C> twiddle = conformance::ForwardTable<C>(m.n);
    for (const Backend backend : backendsHere()) {
      for (const bool inverse : {false, true}) {
        for (const bool inPlace : {false, true}) {
          const Outcome<C> o = call(m.function(backend, inverse), x, twiddle, inPlace);
          // ASSERT_TRUE returns from this helper only, so after a failure for one element type the
          // test still goes on to the other.
          ASSERT_TRUE(o.result) << m.name;
          // Members that work in scratch are excused for the in-place call only; their
          // out-of-place call still has to leave it alone.
          if (inPlace && m.worksInScratchInPlace) continue;
          // Compares with the fill that call() gives scratch; the two values must be changed
          // together.
          EXPECT_EQ(o.scratch, std::vector<C>(x.size(), C{7, 7})) << m.name << (inPlace ? " in place" : "");
        }
      }
    }
  }
}

TEST_F(AVX512CodeletsTest, OnlyTheWorkBufferMembersTouchScratchAndOnlyInPlace) {
  SKIP_WITHOUT_AVX2_FMA();
  expectScratchUntouched<Complex64>();
  expectScratchUntouched<Complex128>();
}

TEST_F(AVX512CodeletsTest, CallsAllocateNothing) {
  SKIP_WITHOUT_AVX2_FMA();
  const auto each = [](const auto& list) {
    using C = typename std::decay_t<decltype(list)>::value_type::Element;
    for (const auto& m : list) {
      const std::vector<C> x = conformance::RandomInput<C>(m.n);
      const std::vector<C> twiddle = conformance::ForwardTable<C>(m.n);
      // The buffers are allocated before the counter exists, so that they are not counted.
      std::vector<C> dst(m.n), scratch(m.n);
      for (const Backend backend : backendsHere()) {
        for (const bool inverse : {false, true}) {
          const CodeletFunc<C> fn = m.function(backend, inverse);
          // A new counter for each function covers just the two calls below, out of place and then
          // in place.
          testsupport::CountAllocations counter;
          EXPECT_TRUE(fn(dst, x, twiddle, scratch));
          // Transforms the result of the previous call again. The numbers do not matter here; what
          // counts is that the in-place path, which may go through scratch, runs too.
          EXPECT_TRUE(fn(dst, dst, twiddle, scratch));
          EXPECT_EQ(counter.count(), 0) << m.name;
        }
      }
    }
  };
  each(members<Complex64>());
  each(members<Complex128>());
}

}  // namespace
}  // namespace tessel::amd64
