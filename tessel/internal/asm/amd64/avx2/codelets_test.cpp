#include "tessel/internal/asm/amd64/avx2/codelets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tessel/internal/cpu/features.h"
#include "tessel/internal/registration/codelet_rows.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/fft_conformance/conformance.h"
#include "tests/support/fft_models/avx2_codelet_models.h"

namespace tessel::amd64 {
namespace {

using conformance::Subject;

// Which calls write scratch: never, only in place (the work buffer), or on
// every call.
enum class Scratch { Never, InPlace, Always };

template <typename C>
using Model = std::vector<C> (*)(const std::vector<C>& x, const std::vector<C>& twiddle, bool inverse);

template <typename C>
struct Member {
  std::string name;  // the forward entry's without "Forward" and "Asm"
  CodeletFunc<C> forward;
  CodeletFunc<C> inverse;
  Model<C> model;  // its steps in scalar code, the bits it must give
  std::int64_t n;
  std::vector<std::int64_t> read;  // the twiddle entries it reads; NaN elsewhere changes nothing
  Scratch scratch;
  bool needsFMA = true;  // the 4-point pair runs on AVX2 alone
};

// What the tests know of each fixed-size member of the table.
template <typename C>
struct Expected {
  std::string name;
  Model<C> model;
  std::vector<std::int64_t> read;
  Scratch scratch;
  bool needsFMA = true;
};

std::vector<std::int64_t> upTo(std::int64_t end) {
  std::vector<std::int64_t> v;
  for (std::int64_t k = 0; k < end; ++k) v.push_back(k);
  return v;
}

template <typename C>
std::vector<Expected<C>> expected();
template <>
std::vector<Expected<Complex64>> expected() {
  return {
      {"AVX2Size4Radix4Complex64", &models::radix4Size4<Complex64>, {}, Scratch::Never, false},
      {"AVX2Size8Radix2Complex64", &models::radix2MultiplyingAtZero<Complex64>, upTo(4), Scratch::Never},
      {"AVX2Size8Radix4Complex64", &models::radix4Size8<Complex64>, {1, 2, 3}, Scratch::InPlace},
      {"AVX2Size8Radix8Complex64", &models::radix8Size8MultiplyingAtZero<Complex64>, upTo(4), Scratch::Never},
      {"AVX2Size16Radix2Complex64", &models::radix2MultiplyingAtZero<Complex64>, upTo(8), Scratch::Never},
      {"AVX2Size32Radix2Complex64", &models::radix2MultiplyingAtZero<Complex64>, upTo(16), Scratch::InPlace},
      {"AVX2Size64Radix2Complex64", &models::radix2MultiplyingAtZero<Complex64>, upTo(32), Scratch::InPlace},
      {"AVX2Size16Radix16Complex64", &models::radix16Size16, {0, 1, 2, 3, 4, 6}, Scratch::Never},
      {"AVX2Size32Radix32Complex64",
       &models::radix32Size32,
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 15, 18, 21},
       Scratch::Always},
  };
}
template <>
std::vector<Expected<Complex128>> expected() {
  return {
      {"AVX2Size8Radix2Complex128", &models::radix2SkippingZero<Complex128>, {1, 2, 3}, Scratch::Never},
      {"AVX2Size8Radix4Complex128", &models::radix4Size8<Complex128>, {1, 2, 3}, Scratch::InPlace},
      {"AVX2Size8Radix8Complex128", &models::radix8Size8SkippingZero<Complex128>, {1, 2, 3}, Scratch::Never},
  };
}

// The table's fixed-size members (named Forward...Asm), each with what the
// tests know of it; a member without expectations fails the tests.
template <typename C>
std::vector<Member<C>> members() {
  static constexpr auto table = TESSEL_TABLE_MEMBERS(C, TESSEL_AVX2_CODELETS);
  const std::vector<Expected<C>> known = expected<C>();
  std::vector<Member<C>> all;
  for (const registration::TableMember<C>& t : table) {
    if (!t.name.starts_with("Forward") || !t.name.ends_with("Asm")) continue;
    const std::string name(t.name.substr(7, t.name.size() - 10));
    const auto e = std::find_if(known.begin(), known.end(), [&](const Expected<C>& k) { return k.name == name; });
    if (e == known.end()) {
      ADD_FAILURE() << "no expectations for " << t.name;
      continue;
    }
    all.push_back({name, t.forward, t.inverse, e->model, t.size, e->read, e->scratch, e->needsFMA});
  }
  EXPECT_EQ(all.size(), known.size()) << "expectations of members the table does not have";
  return all;
}

template <typename C>
bool runsHere(const Member<C>& m) {
  const cpu::Features f = cpu::DetectFeatures();
  return f.HasAVX2 && (f.HasFMA || !m.needsFMA);
}

// The members this processor can run; a test with none is skipped.
template <typename C>
std::vector<Member<C>> runnable() {
  std::vector<Member<C>> here;
  for (const Member<C>& m : members<C>()) {
    if (runsHere(m)) here.push_back(m);
  }
  return here;
}

#define SKIP_UNLESS_ANY(list) \
  if ((list).empty()) GTEST_SKIP() << "no member runs on this processor"

template <typename C>
Subject<C> subject(const Member<C>& m, bool inverse) {
  Subject<C> s;
  s.name = (inverse ? "Inverse" : "Forward") + m.name;
  s.fn = inverse ? m.inverse : m.forward;
  s.n = m.n;
  s.inverse = inverse;
  s.srcExactLength = true;
  for (std::int64_t k = 0; k < m.n; ++k) {
    if (std::find(m.read.begin(), m.read.end(), k) == m.read.end()) s.unreadTwiddles.push_back(k);
  }
  return s;
}

template <typename C>
std::vector<C> transform(CodeletFunc<C> fn, const std::vector<C>& x, const std::vector<C>& twiddle) {
  std::vector<C> dst(x.size()), scratch(x.size());
  EXPECT_TRUE(fn(dst, x, twiddle, scratch));
  return dst;
}

template <typename C>
std::vector<C> impulseAt(std::int64_t n, std::int64_t at) {
  std::vector<C> x(static_cast<std::size_t>(n), C{0, 0});
  x[static_cast<std::size_t>(at)] = {1, 0};
  return x;
}

template <typename C>
const Member<C>& named(const std::string& name) {
  static const std::vector<Member<C>> all = members<C>();
  for (const Member<C>& m : all) {
    if (m.name == name) return m;
  }
  ADD_FAILURE() << "no member " << name;
  return all.front();
}

template <typename C>
class Avx2CodeletsTest : public ::testing::Test {};
using Precisions = ::testing::Types<Complex64, Complex128>;
TYPED_TEST_SUITE(Avx2CodeletsTest, Precisions);

TYPED_TEST(Avx2CodeletsTest, EveryMemberConformsInBothDirections) {
  using C = TypeParam;
  const std::vector<Member<C>> here = runnable<C>();
  SKIP_UNLESS_ANY(here);
  for (const Member<C>& m : here) {
    const Subject<C> forward = subject(m, false);
    const Subject<C> inverse = subject(m, true);
    EXPECT_TRUE(conformance::Conforms(forward));
    EXPECT_TRUE(conformance::Conforms(inverse));
    EXPECT_TRUE(conformance::RoundTrip(forward, inverse));
  }
}

// Inputs where a fused and a plain product, or one rounding more or less,
// give other bits: random values with random binary exponents down to 2^-64,
// and single values whose two parts differ by about the real part of the
// quarter-turn entries (6e-17, near 2^-54), so that product terms of that size
// meet the other part.
template <typename C>
std::vector<C> demandingInput(std::int64_t n, std::uint64_t seed) {
  std::vector<C> x = conformance::RandomInput<C>(n, seed);
  std::uint64_t state = seed * 0x9E3779B97F4A7C15ull + 1;
  const auto next = [&state](int range) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<int>((state >> 33) % static_cast<std::uint64_t>(range));
  };
  if (seed % 2 == 0) {
    for (C& v : x) {
      v.re = std::ldexp(v.re, -next(65));
      v.im = std::ldexp(v.im, -next(65));
    }
    return x;
  }
  C v = x[0];
  (next(2) == 0 ? v.re : v.im) = std::ldexp(next(2) == 0 ? v.re : v.im, -(44 + next(20)));
  std::fill(x.begin(), x.end(), C{0, 0});
  x[static_cast<std::size_t>(next(static_cast<int>(n)))] = v;
  return x;
}

TYPED_TEST(Avx2CodeletsTest, GivesTheBitsOfItsScalarSteps) {
  using C = TypeParam;
  const std::vector<Member<C>> here = runnable<C>();
  SKIP_UNLESS_ANY(here);
  for (const Member<C>& m : here) {
    const std::vector<C> twiddle = conformance::ForwardTable<C>(m.n);
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
      const std::vector<C> x = seed <= 3 ? conformance::RandomInput<C>(m.n, seed) : demandingInput<C>(m.n, seed);
      ASSERT_EQ(transform(m.forward, x, twiddle), m.model(x, twiddle, false)) << m.name << " forward, seed " << seed;
      ASSERT_EQ(transform(m.inverse, x, twiddle), m.model(x, twiddle, true)) << m.name << " inverse, seed " << seed;
    }
  }
}

// In place every member gives its out-of-place result (Conforms); scratch is
// written only where the member's work buffer or its passes need it, and then
// in all of its first N elements.
TYPED_TEST(Avx2CodeletsTest, WritesScratchOnlyWhereItSays) {
  using C = TypeParam;
  const C canary{-9, 9};
  const std::vector<Member<C>> here = runnable<C>();
  SKIP_UNLESS_ANY(here);
  for (const Member<C>& m : here) {
    for (const bool inverse : {false, true}) {
      for (const bool inPlace : {false, true}) {
        const std::vector<C> twiddle = conformance::ForwardTable<C>(m.n);
        std::vector<C> src = conformance::RandomInput<C>(m.n), dst(src.size());
        std::vector<C> scratch(src.size(), canary);
        const CodeletFunc<C> fn = inverse ? m.inverse : m.forward;
        ASSERT_TRUE(inPlace ? fn(src, src, twiddle, scratch) : fn(dst, src, twiddle, scratch));
        const bool written = m.scratch == Scratch::Always || (m.scratch == Scratch::InPlace && inPlace);
        for (std::size_t i = 0; i < scratch.size(); ++i) {
          EXPECT_EQ(scratch[i] == canary, !written) << m.name << (inverse ? " inverse" : " forward")
                                                    << (inPlace ? " in place" : "") << " scratch[" << i << "]";
        }
      }
    }
  }
}

// The work buffer of the radix-4 8-point pairs and of the 32- and 64-point
// radix-2 forward codelets ends up holding the result.
TYPED_TEST(Avx2CodeletsTest, InPlaceWorkBufferHoldsTheResult) {
  using C = TypeParam;
  const std::vector<Member<C>> here = runnable<C>();
  SKIP_UNLESS_ANY(here);
  for (const Member<C>& m : here) {
    if (m.scratch != Scratch::InPlace) continue;
    const std::vector<C> twiddle = conformance::ForwardTable<C>(m.n);
    std::vector<C> buffer = conformance::RandomInput<C>(m.n), scratch(buffer.size());
    ASSERT_TRUE(m.forward(buffer, buffer, twiddle, scratch));
    EXPECT_EQ(scratch, buffer) << m.name;
  }
}

// An impulse at 2: the radix-2 pairs multiply by twiddle[2] where the others
// rotate exactly, and show its real part (not zero in the table).
TYPED_TEST(Avx2CodeletsTest, EightPointImpulseAtTwoShowsTheQuarterTurn) {
  using C = TypeParam;
  using T = RealOfT<C>;
  const std::string precision = std::is_same_v<C, Complex64> ? "Complex64" : "Complex128";
  const std::vector<C> twiddle = conformance::ForwardTable<C>(8);
  const T r = twiddle[2].re;
  ASSERT_NE(r, T(0));
  struct Case {
    std::string strategy;
    C x1, x3;
  };
  const Case cases[] = {
      {"Radix2", {r, -1}, {-r, 1}},
      {"Radix4", {0, -1}, {0, 1}},
      {"Radix8", {0, -1}, {0, 1}},
  };
  for (const Case& c : cases) {
    const Member<C>& m = named<C>("AVX2Size8" + c.strategy + precision);
    if (!runsHere(m)) GTEST_SKIP() << "needs AVX2 and FMA";
    const std::vector<C> out = transform(m.forward, impulseAt<C>(8, 2), twiddle);
    EXPECT_EQ(out[1], c.x1) << m.name << ": X[1] = (" << out[1].re << ", " << out[1].im << ")";
    EXPECT_EQ(out[3], c.x3) << m.name << ": X[3] = (" << out[3].re << ", " << out[3].im << ")";
  }
}

// The members that multiply by twiddle[0] give another result when it is not 1
// (the others ignore it: Conforms poisons it with NaN).
TYPED_TEST(Avx2CodeletsTest, TwiddleZeroMultipliesWhereItIsRead) {
  using C = TypeParam;
  const std::vector<Member<C>> here = runnable<C>();
  SKIP_UNLESS_ANY(here);
  for (const Member<C>& m : here) {
    if (m.read.empty() || m.read.front() != 0) continue;
    const std::vector<C> x = conformance::RandomInput<C>(m.n);
    const std::vector<C> twiddle = conformance::ForwardTable<C>(m.n);
    std::vector<C> changed = twiddle;
    changed[0] = {RealOfT<C>(0.5), RealOfT<C>(0.25)};
    for (const bool inverse : {false, true}) {
      const CodeletFunc<C> fn = inverse ? m.inverse : m.forward;
      EXPECT_NE(transform(fn, x, changed), transform(fn, x, twiddle)) << m.name;
    }
  }
}

// The 16-point radix-16 pair takes w_16^9 as -twiddle[1]: another twiddle[1]
// changes the bins of column 1 (through w^1) and of column 3 (through w^9),
// and no others.
TEST(Avx2CodeletsSixteenPointTest, TwiddleOneServesTheNinthRootToo) {
  const Member<Complex64>& m = named<Complex64>("AVX2Size16Radix16Complex64");
  if (!runsHere(m)) GTEST_SKIP() << "needs AVX2 and FMA";
  const std::vector<Complex64> twiddle = conformance::ForwardTable<Complex64>(16);
  std::vector<Complex64> changed = twiddle;
  changed[1] = {0.5f, 0.25f};
  for (const bool inverse : {false, true}) {
    const CodeletFunc<Complex64> fn = inverse ? m.inverse : m.forward;
    for (const std::int64_t column : {1, 3}) {
      const std::vector<Complex64> x = impulseAt<Complex64>(16, column);
      const std::vector<Complex64> want = transform(fn, x, twiddle);
      const std::vector<Complex64> got = transform(fn, x, changed);
      for (std::int64_t k = 0; k < 16; ++k) {
        EXPECT_EQ(got[k] == want[k], k % 4 != column)
            << (inverse ? "inverse" : "forward") << " impulse at " << column << ", bin " << k;
      }
    }
  }
}

TYPED_TEST(Avx2CodeletsTest, AllocatesNothing) {
  using C = TypeParam;
  const std::vector<Member<C>> here = runnable<C>();
  SKIP_UNLESS_ANY(here);
  for (const Member<C>& m : here) {
    const std::vector<C> twiddle = conformance::ForwardTable<C>(m.n);
    std::vector<C> x = conformance::RandomInput<C>(m.n), dst(x.size()), scratch(x.size());
    const testsupport::CountAllocations counter;
    ASSERT_TRUE(m.forward(dst, x, twiddle, scratch));
    ASSERT_TRUE(m.inverse(x, x, twiddle, scratch));
    EXPECT_EQ(counter.count(), 0) << m.name;
  }
}

}  // namespace
}  // namespace tessel::amd64
