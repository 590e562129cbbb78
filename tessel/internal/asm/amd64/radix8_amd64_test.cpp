/*
 * Checks the radix-8 codelets and their kernels, for the AVX2, emulated AVX-512 and native AVX-512
 * backends, in both precisions. Each backend is a row in members(), and the typed tests loop over
 * the rows the processor can run, so a new backend is covered by adding a row. Results are
 * compared with a scalar model of the same steps, with each other and with the shared conformance
 * checks. Further tests cover which twiddle entries are read, which sizes and short views are
 * refused, how scratch is used and whether a warm call allocates.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "tessel/internal/asm/amd64/avx2/codelets.h"
#include "tessel/internal/asm/amd64/avx512/codelets.h"
#include "tessel/internal/asm/amd64/radix8_ladder_driver.h"
#include "tessel/internal/asm/amd64/radix8_ladder_kernels.h"
#include "tessel/internal/cpu/features.h"
#include "tessel/internal/kernels/radix8_twiddle.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/fft_conformance/conformance.h"

namespace tessel::amd64 {
namespace {

using conformance::Subject;

// What a member needs of the processor: the emulated AVX-512 backend runs on
// AVX2 and FMA like the AVX2 kernels.
enum class Needs { AVX2FMA, AVX512 };

// Must be asked before a codelet is called, since one that uses instructions the processor lacks
// would end the whole test program instead of failing one test.
bool runsHere(Needs needs) {
  const cpu::Features f = cpu::DetectFeatures();
  return needs == Needs::AVX512 ? f.HasAVX512 : f.HasAVX2 && f.HasFMA;
}

// One backend in one precision: its two codelets, the kernel beneath them, and what the tests need
// to know to call them.
template <typename C>
struct Member {
  std::string name;
  CodeletFunc<C> forward;
  CodeletFunc<C> inverse;
  // Called directly by the short-view test, which needs to pass a group table and a radix-8 length
  // of its own choosing.
  Radix8Kernel<C> kernel;
  // The smallest n the codelets and the kernel accept; a smaller power of two must be refused.
  std::int64_t minimum;
  Needs needs;
};

// Only the two specialisations below have a body, so use with another element type fails at link
// time.
template <typename C>
std::vector<Member<C>> members();
template <>
std::vector<Member<Complex64>> members() {
  // The AVX2 row must stay first: EveryBackendGivesTheSameBits takes element 0 as its reference
  // and relies on its minimum being no larger than the others'.
  return {
      {"Radix8AVX2Complex64", &forwardRadix8AVX2Complex64, &inverseRadix8AVX2Complex64, &Radix8Complex64Asm, 32,
       Needs::AVX2FMA},
      {"Radix8AVX512EmulatedComplex64", &emulated::forwardRadix8AVX512Complex64,
       &emulated::inverseRadix8AVX512Complex64, &emulated::Radix8AVX512Complex64Asm, 64, Needs::AVX2FMA},
      {"Radix8AVX512Complex64", &forwardRadix8AVX512Complex64, &inverseRadix8AVX512Complex64, &Radix8AVX512Complex64Asm,
       64, Needs::AVX512},
  };
}
template <>
std::vector<Member<Complex128>> members() {
  // Here all three rows start at 32, unlike the Complex64 rows, where both AVX-512 forms start at
  // 64.
  return {
      {"Radix8AVX2Complex128", &forwardRadix8AVX2Complex128, &inverseRadix8AVX2Complex128, &Radix8Complex128Asm, 32,
       Needs::AVX2FMA},
      {"Radix8AVX512EmulatedComplex128", &emulated::forwardRadix8AVX512Complex128,
       &emulated::inverseRadix8AVX512Complex128, &emulated::Radix8AVX512Complex128Asm, 32, Needs::AVX2FMA},
      {"Radix8AVX512Complex128", &forwardRadix8AVX512Complex128, &inverseRadix8AVX512Complex128,
       &Radix8AVX512Complex128Asm, 32, Needs::AVX512},
  };
}

// The members this processor can run; a test with none is skipped.
template <typename C>
std::vector<Member<C>> runnable() {
  std::vector<Member<C>> here;
  for (const Member<C>& m : members<C>()) {
    if (runsHere(m.needs)) here.push_back(m);
  }
  return here;
}

// A macro and not a function, because GTEST_SKIP returns from the function it stands in and has to
// leave the test body itself.
#define SKIP_UNLESS_ANY(list) \
  if ((list).empty()) GTEST_SKIP() << "no member runs on this processor"

// The table depends on the direction as well as on n, so a test must prepare one for each
// direction it runs.
template <typename C>
std::vector<C> preparedTable(std::int64_t n, bool inverse) {
  std::vector<C> table(static_cast<std::size_t>(kernels::twiddleSizeRadix8(n)));
  if constexpr (std::is_same_v<C, Complex64>) {
    kernels::prepareTwiddleRadix8Complex64(n, inverse, table);
  } else {
    kernels::prepareTwiddleRadix8Complex128(n, inverse, table);
  }
  return table;
}

// Describes one codelet at one size to the conformance checks. For n = 64 the table has 72
// entries, of which 56 to 71 are listed as unread.
template <typename C>
Subject<C> subject(const Member<C>& m, std::int64_t n, bool inverse) {
  Subject<C> s;
  s.name = (inverse ? "inverse" : "forward") + m.name;
  s.fn = inverse ? m.inverse : m.forward;
  s.n = n;
  s.inverse = inverse;
  s.twiddle = preparedTable<C>(n, inverse);
  s.srcExactLength = true;  // n is src's length: one more is another size
  // n - 8 entries are filled and read; the last 16 never.
  for (std::int64_t k = n - 8; k < n + 8; ++k) s.unreadTwiddles.push_back(k);
  return s;
}

// Doubles from the minimum up to and including 65536, so 32 gives twelve sizes and 64 gives
// eleven.
std::vector<std::int64_t> sizesFrom(std::int64_t minimum) {
  std::vector<std::int64_t> sizes;
  for (std::int64_t n = minimum; n <= 65536; n *= 2) sizes.push_back(n);
  return sizes;
}

// Runs out of place with buffers of exactly x's length. It uses EXPECT_TRUE because ASSERT_TRUE
// can only be used in a function returning void.
template <typename C>
std::vector<C> run(CodeletFunc<C> fn, const std::vector<C>& x, const std::vector<C>& twiddle) {
  std::vector<C> dst(x.size()), scratch(x.size());
  EXPECT_TRUE(fn(dst, x, twiddle, scratch));
  return dst;
}

template <typename C>
class Radix8Amd64Test : public ::testing::Test {};
using Precisions = ::testing::Types<Complex64, Complex128>;
// Every TYPED_TEST below is instantiated once for each precision, with TypeParam as the element
// type.
TYPED_TEST_SUITE(Radix8Amd64Test, Precisions);

TYPED_TEST(Radix8Amd64Test, ConformsAtEverySizeInBothDirections) {
  using C = TypeParam;
  const std::vector<Member<C>> here = runnable<C>();
  SKIP_UNLESS_ANY(here);
  for (const Member<C>& m : here) {
    for (const std::int64_t n : sizesFrom(m.minimum)) {
      // The two subjects carry different twiddle tables, and the round trip needs both of them.
      const Subject<C> forward = subject(m, n, false);
      const Subject<C> inverse = subject(m, n, true);
      EXPECT_TRUE(conformance::Conforms(forward));
      EXPECT_TRUE(conformance::Conforms(inverse));
      EXPECT_TRUE(conformance::RoundTrip(forward, inverse));
    }
  }
}

// The ladder's steps one element at a time, every operation one IEEE operation
// (std::fma for the fused multiply-add): the kernels must give these bits.
template <typename C>
struct ScalarLadder {
  using T = RealOfT<C>;
  // Selects the sense of the quarter turn in s() and the 1/n factor; the twiddle table passed in
  // must be for the same direction.
  bool inverse;

  C add(C a, C b) const { return {a.re + b.re, a.im + b.im}; }
  C sub(C a, C b) const { return {a.re - b.re, a.im - b.im}; }
  C scale(C a, T f) const { return {a.re * f, a.im * f}; }
  // A quarter turn by swapping parts and changing one sign, without rounding: multiplication by -i
  // forward and by +i inverse. The value (1, 2) becomes (2, -1) forward and (-2, 1) inverse.
  C s(C a) const { return inverse ? C{-a.im, a.re} : C{a.im, -a.re}; }
  // The products with w.im are rounded first and those with w.re are fused into the sum.
  // Exchanging the two roles could change the last bit, and the comparison would fail.
  C times(C x, C w) const {
    const T tRe = x.im * w.im;
    const T tIm = x.re * w.im;
    return {std::fma(x.re, w.re, -tRe), std::fma(x.im, w.re, tIm)};
  }
  // Fixed by its bit pattern in each precision, so the model's factor does not depend on a library
  // call or a conversion.
  static T root2() {
    if constexpr (std::is_same_v<T, float>) {
      return std::bit_cast<float>(0x3F3504F3u);
    } else {
      return std::bit_cast<double>(0x3FE6A09E667F3BCDull);
    }
  }

  // Eight-point transform in place, natural order in and out. The e values are the four-point
  // transform of the even inputs and the o values that of the odd ones; t1 to t3 are o1 to o3
  // turned by one, two and three eighths of a circle. All inputs are read into locals before the
  // first element of x is written.
  void butterfly(C (&x)[8]) const {
    const C a0 = add(x[0], x[4]), b0 = sub(x[0], x[4]), a2 = add(x[2], x[6]), b2 = sub(x[2], x[6]);
    const C a1 = add(x[1], x[5]), b1 = sub(x[1], x[5]), a3 = add(x[3], x[7]), b3 = sub(x[3], x[7]);
    const C e0 = add(a0, a2), e2 = sub(a0, a2), e1 = add(b0, s(b2)), e3 = sub(b0, s(b2));
    const C o0 = add(a1, a3), o2 = sub(a1, a3), o1 = add(b1, s(b3)), o3 = sub(b1, s(b3));
    const C t1 = scale(add(s(o1), o1), root2()), t2 = s(o2), t3 = scale(sub(s(o3), o3), root2());
    x[0] = add(e0, o0), x[4] = sub(e0, o0), x[1] = add(e1, t1), x[5] = sub(e1, t1);
    x[2] = add(e2, t2), x[6] = sub(e2, t2), x[3] = add(e3, t3), x[7] = sub(e3, t3);
  }

  // Replays the whole ladder: a first stage without twiddles that also reorders the input, then
  // radix-8 stages up to length c, then one radix-2 or radix-4 stage if n is not a power of eight.
  std::vector<C> operator()(const std::vector<C>& src, const std::vector<C>& tw) const {
    const auto n = static_cast<std::int64_t>(src.size());
    // The largest power of eight dividing n. For n = 256 the exponent 8 leaves 2 modulo 3, so c =
    // 64 and a factor of 4 remains.
    const std::int64_t c = n >> (std::countr_zero(static_cast<std::uint64_t>(n)) % 3);
    const T factor = inverse ? T(1) / static_cast<T>(n) : T(1);
    const std::span<const std::int32_t> groups = kernels::radix8GroupIndices(n);
    std::vector<C> w(src.size());
    for (std::int64_t g = 0; g < n / 8; ++g) {
      C x[8];
      // Group g gathers eight inputs n/8 apart, starting at its table entry, and stores its
      // results side by side, which is the order the later stages expect.
      for (std::int64_t k = 0; k < 8; ++k) x[k] = src[groups[g] + k * (n / 8)];
      butterfly(x);
      for (std::int64_t k = 0; k < 8; ++k) w[8 * g + k] = scale(x[k], factor);
    }
    std::int64_t t = 0;
    // Starts at 64 because the first stage has already made blocks of 8. With n = 32, c is 8 and
    // the loop does not run at all.
    for (std::int64_t f = 64; f <= c; f *= 8) {
      const std::int64_t g = f / 8;
      for (std::int64_t b = 0; b < n; b += f) {
        for (std::int64_t j = 0; j < g; ++j) {
          C x[8];
          x[0] = w[b + j];
          // Element 0 has no twiddle, so a stage stores seven rows of g entries, row k - 1
          // belonging to element k. All blocks of a stage share these rows.
          for (std::int64_t k = 1; k < 8; ++k) x[k] = times(w[b + j + k * g], tw[t + (k - 1) * g + j]);
          butterfly(x);
          for (std::int64_t k = 0; k < 8; ++k) w[b + j + k * g] = x[k];
        }
      }
      // Moves past this stage's rows. After the stage of length 64 t is 56, and after that of
      // length 512 it is 56 + 448 = 504.
      t += 7 * g;
    }
    // When c equals n neither branch runs, as the radix-8 stages have already covered the full
    // length. Otherwise the rows start at t, which is c - 8 by now.
    if (2 * c == n) {
      for (std::int64_t j = 0; j < n / 2; ++j) {
        const C x0 = w[j], x1 = times(w[j + n / 2], tw[t + j]);
        w[j] = add(x1, x0);
        w[j + n / 2] = sub(x0, x1);
      }
    } else if (c != n) {
      // Three rows of q entries, for elements 1 to 3. With n = 256, q is 64 and the rows start at
      // 56, 120 and 184, ending at 247 = n - 9.
      const std::int64_t q = n / 4;
      for (std::int64_t j = 0; j < q; ++j) {
        const C x0 = w[j], x1 = times(w[j + q], tw[t + j]), x2 = times(w[j + 2 * q], tw[t + q + j]),
                x3 = times(w[j + 3 * q], tw[t + 2 * q + j]);
        w[j] = add(add(x0, x2), add(x1, x3));
        w[j + q] = add(sub(x0, x2), s(sub(x1, x3)));
        w[j + 2 * q] = sub(add(x0, x2), add(x1, x3));
        w[j + 3 * q] = sub(sub(x0, x2), s(sub(x1, x3)));
      }
    }
    return w;
  }
};

TYPED_TEST(Radix8Amd64Test, GivesTheBitsOfTheScalarSteps) {
  using C = TypeParam;
  const std::vector<Member<C>> here = runnable<C>();
  SKIP_UNLESS_ANY(here);
  for (const Member<C>& m : here) {
    // The sizes cover each remainder: 64, 512, 4096 and 32768 are powers of eight, 128 and 65536
    // leave a factor of 2, and 32, 256 and 2048 leave a factor of 4.
    for (const std::int64_t n : {32, 64, 128, 256, 512, 2048, 4096, 32768, 65536}) {
      if (n < m.minimum) continue;
      for (const bool inverse : {false, true}) {
        const std::vector<C> x = conformance::RandomInput<C>(n, 7);
        const std::vector<C> twiddle = preparedTable<C>(n, inverse);
        // Both sides read the same table, so this compares the arithmetic and its order, not the
        // twiddle values themselves.
        EXPECT_EQ(run(inverse ? m.inverse : m.forward, x, twiddle), (ScalarLadder<C>{inverse}(x, twiddle)))
            << m.name << (inverse ? " inverse" : " forward") << " n=" << n;
      }
    }
  }
}

// One body: every member of a precision gives the same bits at every size
// they share, the AVX2 and the AVX-512 kernels (native and emulated) alike.
TYPED_TEST(Radix8Amd64Test, EveryBackendGivesTheSameBits) {
  using C = TypeParam;
  // Takes the full list, not the runnable one, so that element 0 is the AVX2 member whatever the
  // processor supports.
  const std::vector<Member<C>> all = members<C>();
  const Member<C>& avx2 = all[0];
  if (!runsHere(avx2.needs)) GTEST_SKIP() << "needs AVX2 and FMA";
  for (std::size_t i = 1; i < all.size(); ++i) {
    const Member<C>& other = all[i];
    if (!runsHere(other.needs)) continue;
    // Starting at the other member's minimum keeps both codelets within the sizes they accept.
    for (const std::int64_t n : sizesFrom(other.minimum)) {
      for (const bool inverse : {false, true}) {
        const std::vector<C> x = conformance::RandomInput<C>(n, 11);
        const std::vector<C> twiddle = preparedTable<C>(n, inverse);
        const std::vector<C> want = run(inverse ? avx2.inverse : avx2.forward, x, twiddle);
        const std::vector<C> got = run(inverse ? other.inverse : other.forward, x, twiddle);
        EXPECT_EQ(got, want) << other.name << (inverse ? " inverse" : " forward") << " n=" << n;
      }
    }
  }
}

// The table rows each size reads: NaN at a row's first entry reaches the
// output, NaN in the sixteen entries from n - 8 on does not (Conforms).
TYPED_TEST(Radix8Amd64Test, ReadsTheTableRowsOfItsLayout) {
  using C = TypeParam;
  // A size and the index of the first entry of some of its twiddle rows. For 128, row 48 is the
  // seventh of the radix-8 stage and 56 the start of the radix-2 row.
  struct Layout {
    std::int64_t n;
    std::vector<std::int64_t> rowStarts;
  };
  const Layout layouts[] = {
      {32, {0, 8, 16}},       // rest 4, no radix-8 stage after the first
      {64, {0, 8, 48}},       // rest 1: one stage, seven rows of 8 from 0
      {128, {0, 48, 56}},     // rest 2: the radix-2 row at c - 8
      {256, {56, 120, 184}},  // rest 4: the radix-4 rows from c - 8
  };
  const auto nan = std::numeric_limits<RealOfT<C>>::quiet_NaN();
  const std::vector<Member<C>> here = runnable<C>();
  SKIP_UNLESS_ANY(here);
  for (const Member<C>& m : here) {
    for (const Layout& layout : layouts) {
      if (layout.n < m.minimum) continue;
      const std::vector<C> x = conformance::RandomInput<C>(layout.n, 3);
      for (const std::int64_t row : layout.rowStarts) {
        // A fresh table for each row, so that only one entry is NaN and a NaN in the output can
        // come from nowhere else.
        std::vector<C> twiddle = preparedTable<C>(layout.n, false);
        twiddle[static_cast<std::size_t>(row)] = {nan, nan};
        const std::vector<C> out = run(m.forward, x, twiddle);
        bool reached = false;
        for (const C& v : out) reached = reached || std::isnan(v.re) || std::isnan(v.im);
        EXPECT_TRUE(reached) << m.name << " n=" << layout.n << " ignores twiddle[" << row << "]";
      }
    }
  }
}

TYPED_TEST(Radix8Amd64Test, DriversRefuseOtherSizesAndWriteNothing) {
  using C = TypeParam;
  const std::vector<Member<C>> here = runnable<C>();
  SKIP_UNLESS_ANY(here);
  for (const Member<C>& m : here) {
    // Sizes below every minimum, two that are not powers of two, and one above the upper limit.
    // Zero makes all views empty except the twiddle table.
    std::vector<std::int64_t> sizes = {0, 8, 16, 48, 96, 131072};
    if (m.minimum == 64) sizes.push_back(32);
    for (const std::int64_t n : sizes) {
      for (const bool inverse : {false, true}) {
        const std::vector<C> src = conformance::RandomInput<C>(n);
        // The table has the n + 8 entries a served size would need, so its length gives the
        // codelet no other reason to refuse.
        const std::vector<C> twiddle(static_cast<std::size_t>(n + 8), C{1, 0});
        const std::vector<C> before(static_cast<std::size_t>(n), C{-9, 9});
        std::vector<C> dst = before, scratch = before;
        EXPECT_FALSE((inverse ? m.inverse : m.forward)(dst, src, twiddle, scratch)) << m.name << " n=" << n;
        EXPECT_EQ(dst, before) << m.name << " n=" << n;
        EXPECT_EQ(scratch, before) << m.name << " n=" << n;
      }
    }
  }
}

// The kernels' own tests, one view at a time one short (the group-index table
// one entry short), at the sizes of each layout; below its minimum a kernel
// refuses even with every view long enough.
TYPED_TEST(Radix8Amd64Test, KernelsRefuseShortViewsAndWriteNothing) {
  using C = TypeParam;
  // None is the control: it shows that the full views are accepted, so each refusal is due to the
  // one view that was cut.
  enum class Short { None, Dst, Scratch, Twiddle, Groups };
  const std::vector<Member<C>> here = runnable<C>();
  SKIP_UNLESS_ANY(here);
  for (const Member<C>& m : here) {
    for (const std::int64_t n : {32, 64, 128, 256}) {
      const std::span<const std::int32_t> groups = kernels::radix8GroupIndices(n);
      const std::int64_t c = n >> (std::countr_zero(static_cast<std::uint64_t>(n)) % 3);
      for (const Short which : {Short::None, Short::Dst, Short::Scratch, Short::Twiddle, Short::Groups}) {
        const bool refuses = which != Short::None || n < m.minimum;
        const std::vector<C> src = conformance::RandomInput<C>(n);
        const std::vector<C> twiddle = preparedTable<C>(n, false);
        const std::vector<C> before(static_cast<std::size_t>(n), C{-9, 9});
        std::vector<C> dst = before, scratch = before;
        // The comparison converts to 1 or 0, so the chosen view loses its last element and the
        // others stay whole.
        const auto dstView = std::span<C>(dst).first(dst.size() - (which == Short::Dst));
        const auto scratchView = std::span<C>(scratch).first(scratch.size() - (which == Short::Scratch));
        // One short leaves n + 7 entries, still more than the n - 8 that are read, yet the kernel
        // must refuse: it holds callers to the full table length.
        const auto twiddleView = std::span<const C>(twiddle).first(twiddle.size() - (which == Short::Twiddle));
        const auto groupView = groups.first(groups.size() - (which == Short::Groups));
        const bool done = m.kernel(dstView, src, twiddleView, scratchView, groupView, c, false, RealOfT<C>(1));
        EXPECT_EQ(done, !refuses) << m.name << " n=" << n << " short view " << static_cast<int>(which);
        if (refuses) {
          EXPECT_EQ(dst, before) << m.name << " n=" << n;
          EXPECT_EQ(scratch, before) << m.name << " n=" << n;
        }
      }
    }
  }
}

// In place the work runs in scratch, which keeps a copy of the result; out of
// place scratch is never touched.
TYPED_TEST(Radix8Amd64Test, ScratchOnlyInPlace) {
  using C = TypeParam;
  // No minimum is tested in the loops, since the smallest size used, 64, is served by every
  // member.
  const std::vector<Member<C>> here = runnable<C>();
  SKIP_UNLESS_ANY(here);
  for (const Member<C>& m : here) {
    for (const std::int64_t n : {64, 128, 256, 4096}) {
      for (const bool inverse : {false, true}) {
        const std::vector<C> twiddle = preparedTable<C>(n, inverse);
        const CodeletFunc<C> fn = inverse ? m.inverse : m.forward;
        const std::vector<C> x = conformance::RandomInput<C>(n, 5);
        const std::vector<C> canary(static_cast<std::size_t>(n), C{-9, 9});

        // This first result also serves as the expected value for the in-place run below.
        std::vector<C> dst(static_cast<std::size_t>(n)), scratch = canary;
        ASSERT_TRUE(fn(dst, x, twiddle, scratch));
        EXPECT_EQ(scratch, canary) << m.name << " n=" << n;

        std::vector<C> buffer = x;
        // Filled again so that scratch can match the result only if the in-place call wrote it.
        scratch = canary;
        ASSERT_TRUE(fn(buffer, buffer, twiddle, scratch));
        EXPECT_EQ(buffer, dst) << m.name << " n=" << n;
        EXPECT_EQ(scratch, buffer) << m.name << " n=" << n;
      }
    }
  }
}

TYPED_TEST(Radix8Amd64Test, AllocatesNothingAfterWarmUp) {
  using C = TypeParam;
  const std::vector<Member<C>> here = runnable<C>();
  SKIP_UNLESS_ANY(here);
  for (const Member<C>& m : here) {
    for (const std::int64_t n : {64, 1024, 65536}) {
      const std::vector<C> twiddle = preparedTable<C>(n, false);
      std::vector<C> x = conformance::RandomInput<C>(n), dst(x.size()), scratch(x.size());
      ASSERT_TRUE(m.forward(dst, x, twiddle, scratch));  // builds the group-index table
      // Counting starts after the buffers exist and the first call has built the table, so only
      // the two calls below are measured.
      const testsupport::CountAllocations counter;
      ASSERT_TRUE(m.forward(dst, x, twiddle, scratch));
      // The in-place call comes last because it overwrites x, the input of the calls before it.
      ASSERT_TRUE(m.forward(x, x, twiddle, scratch));
      EXPECT_EQ(counter.count(), 0) << m.name << " n=" << n;
    }
  }
}

}  // namespace
}  // namespace tessel::amd64
