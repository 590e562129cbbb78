/*
 * Tests the conformance checks themselves, using small codelets written here. A radix-2 transform
 * and a direct sum serve as correct subjects that must pass. Template parameters plant one fault
 * at a time in the same code, and each check must then fail or pass exactly as a table says.
 * Further tests cover the wording of failures, the sampled mode, the long-double reference and the
 * random input.
 */
#include "tests/support/fft_conformance/conformance.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/fft_conformance/detail.h"

namespace tessel::conformance {
namespace {

using ::testing::HasSubstr;

// Faults a codelet can have; each must be caught by the check named for it.
enum class Fault { None, WrongTwiddle, SwappedOutputs, NoScale, NotInPlace, WritesBeforeRefusing, WritesPastN };

template <typename C>
C Mul(C a, C b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

// Mirrors the low bits of i: with 3 bits, 1 (001) becomes 4 (100) and 6 (110) becomes 3 (011).
std::size_t ReverseBits(std::size_t i, int bits) {
  std::size_t r = 0;
  for (int b = 0; b < bits; ++b) r |= ((i >> b) & 1) << (bits - 1 - b);
  return r;
}

// Iterative radix-2 in the element's own precision. N is the length of src, a
// power of two from 2 on (so that a src one short is refused); only
// twiddle[0..N/2) is read.
template <typename C, bool Inverse, Fault F = Fault::None>
bool Radix2(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  using T = RealOfT<C>;
  const std::size_t n = src.size();
  // Every length is tested before anything is written, because a refusal must leave dst as it was.
  // The test for n < 2 is needed for 1, which counts as a power of two.
  const bool refuse = n < 2 || !std::has_single_bit(n) || dst.size() < n || twiddle.size() < n || scratch.size() < n;
  // The empty test keeps the planted write inside the view.
  if constexpr (F == Fault::WritesBeforeRefusing) {
    if (refuse && !dst.empty()) dst[0] = {0, 0};
  }
  if (refuse) return false;
  // Through scratch, so that dst may be src.
  std::span<const C> from = src;
  // With this fault the reordering below reads src while it writes dst. That is harmless for
  // separate buffers, but in place it overwrites elements not yet read.
  if constexpr (F != Fault::NotInPlace) {
    std::copy(src.begin(), src.end(), scratch.begin());
    from = scratch.first(n);
  }
  // For a power of two the trailing zeros are the base-2 logarithm: 8 gives 3.
  const int bits = std::countr_zero(n);
  for (std::size_t i = 0; i < n; ++i) dst[ReverseBits(i, bits)] = from[i];
  for (std::size_t half = 1; half < n; half *= 2) {
    // The stride that makes a table of size n serve a butterfly group of 2 * half. For n = 8, half
    // = 1 gives step 4 and reads entry 0 only; half = 4 gives step 1 and reads entries 0 to 3. The
    // index stays below n / 2.
    const std::size_t step = n / (2 * half);
    for (std::size_t start = 0; start < n; start += 2 * half) {
      for (std::size_t j = 0; j < half; ++j) {
        std::size_t index = j * step;
        if constexpr (F == Fault::WrongTwiddle) {
          // Index 1 comes up only in the last stage, at j = 1, so the fault spoils just bins 1 and
          // n / 2 + 1. An impulse at 0 doesn't show it, because each value multiplied by a twiddle
          // is then zero.
          if (index == 1) index = 2;
        }
        C w = twiddle[index];
        // The table is the forward one; its conjugate turns the sum into the inverse.
        if constexpr (Inverse) w.im = -w.im;
        // Both inputs are read before either output is stored, since the butterfly writes back to
        // the same two places.
        const C a = dst[start + j];
        const C b = Mul(dst[start + j + half], w);
        dst[start + j] = {a.re + b.re, a.im + b.im};
        dst[start + j + half] = {a.re - b.re, a.im - b.im};
      }
    }
  }
  if constexpr (Inverse && F != Fault::NoScale) {
    // n is a power of two, so 1/n is exact and the impulse check can ask for equality.
    const T scale = T(1) / static_cast<T>(n);
    for (std::size_t k = 0; k < n; ++k) dst[k] = {dst[k].re * scale, dst[k].im * scale};
  }
  if constexpr (F == Fault::SwappedOutputs) {
    // Size 2 has no element 2 to swap. The impulse check misses this fault, because all its
    // outputs are equal.
    if (n > 2) std::swap(dst[1], dst[2]);
  }
  if constexpr (F == Fault::WritesPastN) {
    // Happens only when dst is longer than n, so it stays in bounds and shows up only in a check
    // that passes longer views.
    if (dst.size() > n) dst[n] = dst[0];
  }
  return true;
}

// A direct sum of fixed size N accumulated in double: any size, and a src
// longer than N is accepted (only its first N elements are read, unless the
// fault sums over the whole view).
template <typename C, std::size_t N, bool Inverse, bool ReadsPastN = false>
bool DirectSum(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  using T = RealOfT<C>;
  if (src.size() < N || dst.size() < N || twiddle.size() < N || scratch.size() < N) return false;
  // With views of exactly N elements both choices are the same, so the fault stays hidden until
  // src is longer.
  const std::size_t terms = ReadsPastN ? src.size() : N;
  for (std::size_t k = 0; k < N; ++k) {
    double re = 0, im = 0;
    for (std::size_t j = 0; j < terms; ++j) {
      // Twiddles repeat with period N, so the product is reduced first: for N = 12, j = 5 and k =
      // 7 give 35 % 12 = 11.
      const C w = twiddle[(j * k) % N];
      const double wr = w.re, wi = Inverse ? -w.im : w.im;
      re += src[j].re * wr - src[j].im * wi;
      im += src[j].re * wi + src[j].im * wr;
    }
    if (Inverse) {
      re /= static_cast<double>(N);
      im /= static_cast<double>(N);
    }
    // Each output needs all of src, so results wait in scratch and reach dst only after the last
    // sum. That makes dst equal to src allowed.
    scratch[k] = {static_cast<T>(re), static_cast<T>(im)};
  }
  std::copy(scratch.begin(), scratch.begin() + N, dst.begin());
  return true;
}

// Describes a Radix2 codelet to the checks. srcExactLength is set because Radix2 takes N from src,
// and the upper half of the table is listed as unread: entries 4 to 7 for n = 8.
template <typename C>
Subject<C> Radix2Subject(std::int64_t n, bool inverse, CodeletFunc<C> fn, std::string name = "radix2") {
  Subject<C> s{.name = std::move(name), .fn = fn, .n = n, .inverse = inverse, .srcExactLength = true};
  for (std::int64_t k = n / 2; k < n; ++k) s.unreadTwiddles.push_back(k);
  return s;
}

template <typename C>
Subject<C> Radix2Subject(std::int64_t n, bool inverse) {
  return Radix2Subject<C>(n, inverse, inverse ? &Radix2<C, true> : &Radix2<C, false>);
}

// N is a template argument of the codelet, so each size is a function of its own. The pair is
// forward first, then inverse.
template <typename C, std::size_t N>
std::pair<Subject<C>, Subject<C>> DirectSumSubjects() {
  return {Subject<C>{.name = "direct", .fn = &DirectSum<C, N, false>, .n = N},
          Subject<C>{.name = "direct", .fn = &DirectSum<C, N, true>, .n = N, .inverse = true}};
}

// Sets TESSEL_SAMPLED_BINS for one scope and restores what was there.
class ScopedSampledBins {
 public:
  explicit ScopedSampledBins(const char* value) {
    // Copied into a string before setenv, which may invalidate the pointer from getenv. An empty
    // old_ means the variable was not set, which differs from set to an empty value, so the
    // destructor removes it in that case.
    if (const char* old = std::getenv("TESSEL_SAMPLED_BINS")) old_ = old;
    setenv("TESSEL_SAMPLED_BINS", value, 1);
  }
  ~ScopedSampledBins() {
    if (old_) {
      setenv("TESSEL_SAMPLED_BINS", old_->c_str(), 1);
    } else {
      unsetenv("TESSEL_SAMPLED_BINS");
    }
  }

 private:
  std::optional<std::string> old_;
};

template <typename C>
class ConformanceTest : public ::testing::Test {};
using ElementTypes = ::testing::Types<Complex64, Complex128>;
TYPED_TEST_SUITE(ConformanceTest, ElementTypes);

// 4096 is the naive sum's last size, 8192 compares with FFTW.
TYPED_TEST(ConformanceTest, Radix2ConformsInBothDirections) {
  using C = TypeParam;
  for (const std::int64_t n : {2, 8, 64, 4096, 8192}) {
    const auto forward = Radix2Subject<C>(n, false);
    const auto inverse = Radix2Subject<C>(n, true);
    EXPECT_TRUE(Conforms(forward));
    EXPECT_TRUE(Conforms(inverse));
    EXPECT_TRUE(RoundTrip(forward, inverse));
  }
}

TYPED_TEST(ConformanceTest, DirectSumsConformAtSizesNotPowersOfTwo) {
  using C = TypeParam;
  // One odd size, one even size and one larger size, none of which Radix2 would accept.
  const std::pair<Subject<C>, Subject<C>> pairs[] = {DirectSumSubjects<C, 3>(), DirectSumSubjects<C, 12>(),
                                                     DirectSumSubjects<C, 100>()};
  for (const auto& [forward, inverse] : pairs) {
    EXPECT_TRUE(Conforms(forward));
    EXPECT_TRUE(Conforms(inverse));
    EXPECT_TRUE(RoundTrip(forward, inverse));
  }
}

// Each check is one bit, so a set of them fits in one number: kAccurate | kRoundTrip is 17.
enum Check : unsigned { kAccurate = 1, kImpulse = 2, kInPlace = 4, kContract = 8, kRoundTrip = 16 };

// A faulty codelet pair and the exact set of checks that must notice it.
template <typename C>
struct BrokenCase {
  const char* name;
  CodeletFunc<C> forward;
  CodeletFunc<C> inverse;
  unsigned failing;  // checks that must fail, on the forward or the inverse subject
};

template <typename C>
std::vector<BrokenCase<C>> BrokenCases() {
  // A row lists every check that fails, not just the main one. The missing scale has a correct
  // forward codelet, so its failures come from the inverse and the round trip.
  return {
      {"wrong twiddle", &Radix2<C, false, Fault::WrongTwiddle>, &Radix2<C, true, Fault::WrongTwiddle>,
       kAccurate | kRoundTrip},
      {"swapped outputs", &Radix2<C, false, Fault::SwappedOutputs>, &Radix2<C, true, Fault::SwappedOutputs>,
       kAccurate | kRoundTrip},
      {"no 1/N scale", &Radix2<C, false>, &Radix2<C, true, Fault::NoScale>, kAccurate | kImpulse | kRoundTrip},
      {"not in place", &Radix2<C, false, Fault::NotInPlace>, &Radix2<C, true, Fault::NotInPlace>, kInPlace},
      {"writes before refusing", &Radix2<C, false, Fault::WritesBeforeRefusing>,
       &Radix2<C, true, Fault::WritesBeforeRefusing>, kContract},
      {"writes past n", &Radix2<C, false, Fault::WritesPastN>, &Radix2<C, true, Fault::WritesPastN>, kContract},
  };
}

TYPED_TEST(ConformanceTest, EachFaultIsCaughtByItsCheckOnly) {
  using C = TypeParam;
  for (const auto& c : BrokenCases<C>()) {
    // The reference uses its naive sum at 8 and FFTW at 8192, so each fault is tried against both.
    for (const std::int64_t n : {8, 8192}) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(n));
      const auto forward = Radix2Subject<C>(n, false, c.forward, c.name);
      const auto inverse = Radix2Subject<C>(n, true, c.inverse, c.name);
      // Tests both directions: a listed check must fail for at least one of the two subjects, and
      // an unlisted one must pass for both. With failing = 17, kImpulse (2) gives 0, so any
      // impulse failure is an error here.
      const auto expect = [&](Check check, const ::testing::AssertionResult& f,
                              const ::testing::AssertionResult& i) {
        const bool caught = !f || !i;
        EXPECT_EQ(caught, (c.failing & check) != 0) << "check " << check << ": " << f.message() << i.message();
        if (caught) {
          EXPECT_THAT(std::string(f.message()) + i.message(), HasSubstr(c.name));
        }
      };
      expect(kAccurate, Accurate(forward), Accurate(inverse));
      expect(kImpulse, ImpulseExact(forward), ImpulseExact(inverse));
      expect(kInPlace, InPlaceMatches(forward), InPlaceMatches(inverse));
      expect(kContract, KeepsContract(forward), KeepsContract(inverse));
      // RoundTrip already takes both subjects, so a plain success fills the second place.
      expect(kRoundTrip, RoundTrip(forward, inverse), ::testing::AssertionSuccess());
      // Conforms leaves out the round trip, yet this holds for each row because each one also
      // lists a check that Conforms runs.
      EXPECT_FALSE(Conforms(forward) && Conforms(inverse));
    }
  }
}

TYPED_TEST(ConformanceTest, MessagesNameTheBinOrElement) {
  using C = TypeParam;
  const auto swapped = Radix2Subject<C>(8, false, &Radix2<C, false, Fault::SwappedOutputs>, "swapped");
  EXPECT_THAT(std::string(Accurate(swapped).message()), HasSubstr("swapped (n=8, forward"));
  const auto early = Radix2Subject<C>(8, false, &Radix2<C, false, Fault::WritesBeforeRefusing>, "early");
  // The 7 is the stated length of 8 less one, from the step that shortens each view in turn.
  EXPECT_THAT(std::string(KeepsContract(early).message()), HasSubstr("wrote dst[0] before refusing a dst of 7"));
  const auto past = Radix2Subject<C>(8, false, &Radix2<C, false, Fault::WritesPastN>, "past");
  EXPECT_THAT(std::string(KeepsContract(past).message()), HasSubstr("wrote dst[8] past its stated length"));
  const auto unscaled = Radix2Subject<C>(8, true, &Radix2<C, true, Fault::NoScale>, "unscaled");
  // A scaled inverse would give 1/8 in every bin, so bin 0 is already wrong.
  EXPECT_THAT(std::string(ImpulseExact(unscaled).message()), HasSubstr("impulse response bin 0 is (1, 0)"));
}

// Entry 1 is read: NaN there must show, while the untouched second half of
// the table may hold anything.
TYPED_TEST(ConformanceTest, NaNInATwiddleEntryThatIsReadIsCaught) {
  using C = TypeParam;
  auto s = Radix2Subject<C>(8, false);
  EXPECT_TRUE(IgnoresUnreadTwiddles(s));
  s.unreadTwiddles = {1};
  EXPECT_FALSE(IgnoresUnreadTwiddles(s));
  // The table has entries 0 to 7, so 8 lies outside it and the check must report failure.
  s.unreadTwiddles = {8};
  EXPECT_FALSE(IgnoresUnreadTwiddles(s));
}

// Past n, a longer src holds NaN: a codelet that reads it is caught, and so
// is one that takes N from src's length yet is said to accept a longer one.
TYPED_TEST(ConformanceTest, SrcPastNIsCheckedWhenALongerSrcIsAllowed) {
  using C = TypeParam;
  auto s = DirectSumSubjects<C, 12>().first;
  EXPECT_TRUE(KeepsContract(s));
  s.fn = &DirectSum<C, 12, false, true>;
  // Still accurate, because this check passes a src of exactly 12 elements. Only the longer src of
  // KeepsContract exposes the extra reads.
  EXPECT_TRUE(Accurate(s));
  EXPECT_THAT(std::string(KeepsContract(s).message()), HasSubstr("bin 0 differs with views longer than stated"));

  auto radix2 = Radix2Subject<C>(8, false);
  // Makes the subject claim something untrue of Radix2: it reads N from a longer src and then
  // refuses, as that length is no power of two or exceeds the 8-entry twiddle view.
  radix2.srcExactLength = false;
  EXPECT_FALSE(KeepsContract(radix2));
}

TYPED_TEST(ConformanceTest, SampledBinsCatchFaultsAndAgreeWithTheFullReference) {
  using C = TypeParam;
  // Must come before any check, and its destructor restores the variable even if the ASSERT below
  // leaves the test early.
  const ScopedSampledBins sampled("1");
  ASSERT_TRUE(SampledBins());
  for (const std::int64_t n : {64, 8192}) {
    EXPECT_TRUE(Accurate(Radix2Subject<C>(n, false)));
    EXPECT_TRUE(Accurate(Radix2Subject<C>(n, true)));
    // This fault changes only bins 1 and n / 2 + 1, so the line passes only if the sample contains
    // at least one of them.
    EXPECT_FALSE(Accurate(Radix2Subject<C>(n, false, &Radix2<C, false, Fault::WrongTwiddle>)));
    EXPECT_FALSE(Accurate(Radix2Subject<C>(n, true, &Radix2<C, true, Fault::NoScale>)));

    const auto x = RandomInput<C>(n);
    const auto bins = detail::SampleBins(n);
    EXPECT_EQ(bins.size(), 32u);
    for (const bool inverse : {false, true}) {
      const auto full = Reference<C>(x, inverse);
      const auto some = detail::ReferenceBins<C>(x, inverse, bins);
      for (std::size_t i = 0; i < bins.size(); ++i) {
        // some is indexed by position in the sample, full by bin number. The tolerance is relative
        // to the bin's own size.
        EXPECT_LE(std::abs(some[i] - full[bins[i]]), 1e-15L * std::abs(full[bins[i]])) << "bin " << bins[i];
      }
    }
  }
}

// The oracle itself: Parseval's identity and the exact impulse, on the naive
// path (4096) and FFTW's (8192).
TYPED_TEST(ConformanceTest, ReferenceKeepsParsevalAndTheImpulse) {
  using C = TypeParam;
  for (const std::int64_t n : {12, 4096, 8192}) {
    const auto x = RandomInput<C>(n);
    const auto X = Reference<C>(x, false);
    long double energy = 0, spectrum = 0;
    for (std::int64_t k = 0; k < n; ++k) {
      energy += std::norm(detail::Widen(x[k]));
      spectrum += std::norm(X[k]);
    }
    // Parseval for an unscaled forward transform: the spectrum's energy is n times the input's, so
    // the ratio is 1 at every size.
    EXPECT_NEAR(static_cast<double>(spectrum / (energy * n)), 1.0, 1e-15) << n;

    std::vector<C> impulse(n, C{0, 0});
    // Placed at 1 rather than 0 so that the bins differ in phase. An impulse at 0 gives the same
    // value in each bin and could not reveal a wrong sign in the exponent.
    impulse[1] = {1, 0};
    const auto inverse = Reference<C>(impulse, true);
    // x = delta(j - 1): X[k] = e^(2*pi*i*k/n) / n; bin n/4 is i/n.
    EXPECT_NEAR(static_cast<double>(inverse[n / 4].real() * n), 0.0, 1e-17) << n;
    EXPECT_NEAR(static_cast<double>(inverse[n / 4].imag() * n), n % 4 == 0 ? 1.0 : 0.0, 1e-17) << n;
  }
}

TEST(RandomInput, IsFixedAndWithinTheSquare) {
  const auto a = RandomInput<Complex64>(1000, 7);
  // The same seed must repeat the values exactly, or a failure could not be reproduced; a
  // different seed must change them.
  EXPECT_EQ(a, RandomInput<Complex64>(1000, 7));
  EXPECT_NE(a, RandomInput<Complex64>(1000, 8));
  for (const auto& c : RandomInput<Complex128>(1000)) {
    // The interval is half open, so exactly 1 fails, and so does a NaN, for which each comparison
    // is false.
    EXPECT_TRUE(c.re >= -1 && c.re < 1 && c.im >= -1 && c.im < 1);
  }
}

}  // namespace
}  // namespace tessel::conformance
