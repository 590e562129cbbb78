// The numeric checks: error bounds against the reference, exact impulse
// responses, in place against out of place, and the round trip.

#include <cmath>
#include <cstring>

#include "tests/support/fft_conformance/conformance.h"
#include "tests/support/fft_conformance/detail.h"

namespace tessel::conformance {
namespace {

using detail::Describe;
using detail::Format;
using detail::LongComplex;
using detail::Widen;

// Euclidean length of a vector. std::norm gives the squared magnitude, so the root is taken once
// at the end; an empty span gives 0.
long double Norm(std::span<const LongComplex> v) {
  long double sum = 0;
  for (const auto& c : v) sum += std::norm(c);
  return std::sqrt(sum);
}

// Widens each element before squaring it, so the squares are formed in long double and not in the
// element's own precision.
template <typename C>
long double Norm(std::span<const C> v) {
  long double sum = 0;
  for (const auto& c : v) sum += std::norm(Widen(c));
  return std::sqrt(sum);
}

// The failure for a codelet that returned false although its views had the lengths the subject
// states. what names the call that was refused.
template <typename C>
::testing::AssertionResult Refused(const Subject<C>& s, const char* what) {
  return ::testing::AssertionFailure() << Describe(s) << ": refused " << what << " at the stated view lengths";
}

}  // namespace

// Runs the codelet once on random input and holds the result to two bounds: one on the norm of the
// whole error, one on the worst single bin. The second catches an error confined to a few bins,
// which the norm over thousands could hide.
template <typename C>
::testing::AssertionResult Accurate(const Subject<C>& s) {
  const auto x = RandomInput<C>(s.n);
  const auto twiddle = detail::TwiddleOf(s);
  std::vector<C> out;
  if (!detail::Transform<C>(s, x, twiddle, out)) return Refused(s, "random input");

  std::vector<std::int64_t> bins;
  std::vector<LongComplex> want;
  // bins and want run in parallel in both modes: want[i] belongs to output bin bins[i]. From here
  // on i is a position in the list, and only bins[i] may index out.
  if (SampledBins()) {
    bins = detail::SampleBins(s.n);
    want = detail::ReferenceBins<C>(x, s.inverse, bins);
  } else {
    for (std::int64_t k = 0; k < s.n; ++k) bins.push_back(k);
    want = Reference<C>(x, s.inverse);
  }

  std::vector<LongComplex> error(bins.size());
  std::size_t worst = 0;
  long double worstError = 0;
  for (std::size_t i = 0; i < bins.size(); ++i) {
    error[i] = Widen(out[bins[i]]) - want[i];
    const long double e = std::abs(error[i]);
    // A NaN stays the worst.
    if (!std::isnan(worstError) && !(e <= worstError)) {
      worst = i;
      worstError = e;
    }
  }
  const long double relative = detail::RelativeBound(s);
  // In the sampled mode want holds only the sampled bins, and so does error, so both sides of the
  // comparison cover the same bins. The per-bin bound uses the norm of the whole input instead: by
  // Parseval that is the root mean square size of a forward output bin.
  const long double normBound = relative * Norm(std::span<const LongComplex>(want));
  // Each inverse output carries the 1/N scale, and so does its error.
  const long double binBound = relative * Norm<C>(x) / (s.inverse ? static_cast<long double>(s.n) : 1.0L);
  const long double normError = Norm(std::span<const LongComplex>(error));
  // A NaN makes both comparisons false and so ends in the failure below.
  if (normError <= normBound && worstError <= binBound) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << Describe(s) << ": normwise error " << Format(normError) << " (bound " << Format(normBound)
         << "); worst bin " << bins[worst] << ": got " << Format(Widen(out[bins[worst]])) << ", want "
         << Format(want[worst]) << ", error " << Format(worstError) << " (bound " << Format(binBound) << ")"
         << (SampledBins() ? ", sampled bins" : "");
}

// With only x[0] set, every output is x[0] times a twiddle of 1, so no rounding is allowed for and
// the comparison is exact.
template <typename C>
::testing::AssertionResult ImpulseExact(const Subject<C>& s) {
  using T = RealOfT<C>;
  std::vector<C> x(static_cast<std::size_t>(s.n), C{0, 0});
  x[0] = {1, 0};
  std::vector<C> out;
  if (!detail::Transform<C>(s, x, detail::TwiddleOf(s), out)) return Refused(s, "an impulse");
  // The inverse value is computed in the element's own precision, as 0.125 for n = 8, because the
  // long double quotient could differ from what a codelet can store.
  const C want{s.inverse ? T(1) / static_cast<T>(s.n) : T(1), 0};
  for (std::int64_t k = 0; k < s.n; ++k) {
    if (!(out[k] == want)) {
      return ::testing::AssertionFailure() << Describe(s) << ": impulse response bin " << k << " is "
                                           << Format(Widen(out[k])) << ", want exactly " << Format(Widen(want));
    }
  }
  return ::testing::AssertionSuccess();
}

// Compares two runs of the same codelet, so it needs no reference and no error bound.
template <typename C>
::testing::AssertionResult InPlaceMatches(const Subject<C>& s) {
  const auto x = RandomInput<C>(s.n);
  const auto twiddle = detail::TwiddleOf(s);
  std::vector<C> outOfPlace;
  if (!detail::Transform<C>(s, x, twiddle, outOfPlace)) return Refused(s, "out of place");

  const auto dstLength = detail::DstLength(s.n, s.dstLength);
  // One buffer serves as dst and src, so it must hold the longer of the stated dst length and n.
  // Elements past the input start as canaries.
  std::vector<C> buffer(static_cast<std::size_t>(std::max(dstLength, s.n)), detail::Canary<C>());
  std::copy(x.begin(), x.end(), buffer.begin());
  std::vector<C> scratch(detail::DstLength(s.n, s.scratchLength), detail::Canary<C>());
  // dst and src begin at the same element but may differ in length. scratch stays a separate
  // buffer.
  const std::span<C> dst = std::span<C>(buffer).first(dstLength);
  if (!s.fn(dst, std::span<const C>(buffer).first(s.n), twiddle, scratch)) return Refused(s, "in place");
  if (const auto i = detail::FirstChanged<C>(std::span<const C>(buffer).first(s.n), outOfPlace)) {
    return ::testing::AssertionFailure() << Describe(s) << ": in place bin " << *i << " is "
                                         << Format(Widen(buffer[*i])) << ", out of place "
                                         << Format(Widen(outOfPlace[*i]));
  }
  return ::testing::AssertionSuccess();
}

template <typename C>
::testing::AssertionResult RoundTrip(const Subject<C>& forward, const Subject<C>& inverse) {
  // Swapped arguments or different sizes would otherwise show up as a huge numeric error, so they
  // are reported as a misuse of the check.
  if (forward.n != inverse.n || forward.inverse || !inverse.inverse) {
    return ::testing::AssertionFailure() << Describe(forward) << " and " << Describe(inverse)
                                         << " are not a forward and an inverse subject of one size";
  }
  const auto x = RandomInput<C>(forward.n);
  std::vector<C> y, z;
  if (!detail::Transform<C>(forward, x, detail::TwiddleOf(forward), y)) return Refused(forward, "random input");
  if (!detail::Transform<C>(inverse, y, detail::TwiddleOf(inverse), z)) return Refused(inverse, "its forward's output");
  std::vector<LongComplex> error(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) error[i] = Widen(z[i]) - Widen(x[i]);
  const long double relative = std::max(detail::RelativeBound(forward), detail::RelativeBound(inverse));
  // Twice the larger bound, for two transforms: the inverse scales the forward's error down
  // together with the signal, so it keeps its relative size, and the inverse then adds its own.
  const long double bound = 2 * relative * Norm<C>(x);
  const long double normError = Norm(std::span<const LongComplex>(error));
  if (normError <= bound) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Describe(inverse) << " after " << Describe(forward)
                                       << ": round-trip error " << Format(normError) << " over bound "
                                       << Format(bound) << "; element 0 is " << Format(Widen(z[0])) << ", was "
                                       << Format(Widen(x[0]));
}

// The templates are defined in this source file, so other files can link them only for the element
// types instantiated here.
#define TESSEL_CONFORMANCE_INSTANTIATE(C)                                   \
  template ::testing::AssertionResult Accurate(const Subject<C>&);          \
  template ::testing::AssertionResult ImpulseExact(const Subject<C>&);      \
  template ::testing::AssertionResult InPlaceMatches(const Subject<C>&);    \
  template ::testing::AssertionResult RoundTrip(const Subject<C>&, const Subject<C>&);
TESSEL_CONFORMANCE_INSTANTIATE(Complex64)
TESSEL_CONFORMANCE_INSTANTIATE(Complex128)
#undef TESSEL_CONFORMANCE_INSTANTIATE

}  // namespace tessel::conformance
