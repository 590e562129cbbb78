#pragma once
// What the checks of the harness share: the unit roundoff and bound of a
// subject, its views at their stated lengths, canaries and messages.

#include <complex>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tests/support/fft_conformance/conformance.h"

namespace tessel::conformance::detail {

using LongComplex = std::complex<long double>;

template <typename C>
inline constexpr long double kUnitRoundoff = sizeof(RealOfT<C>) == 4 ? 0x1p-24L : 0x1p-53L;

// ceil(log2 n), at least 1 so that a one-point transform is held to the
// bound of a two-point one rather than to exact equality.
int CeilLog2(std::int64_t n);

// boundFactor * u * ceil(log2 n): the relative error a subject may make.
template <typename C>
long double RelativeBound(const Subject<C>& s) {
  return static_cast<long double>(s.boundFactor) * kUnitRoundoff<C> * CeilLog2(s.n);
}

// "name (n=8, inverse, Complex64)".
template <typename C>
std::string Describe(const Subject<C>& s);

std::string Format(long double v);
std::string Format(LongComplex v);

template <typename C>
LongComplex Widen(C c) {
  return {static_cast<long double>(c.re), static_cast<long double>(c.im)};
}

inline std::int64_t DstLength(std::int64_t n, std::int64_t stated) { return stated != 0 ? stated : n; }

// The twiddle view the subject is given.
template <typename C>
std::vector<C> TwiddleOf(const Subject<C>& s) {
  return s.twiddle.empty() ? ForwardTable<C>(s.n) : s.twiddle;
}

// A quiet NaN with a payload of its own, so that neither a result nor a
// stray copy of another element can equal it by chance.
template <typename C>
C Canary();
template <>
Complex64 Canary<Complex64>();
template <>
Complex128 Canary<Complex128>();

// The first element whose bytes differ, if any.
template <typename C>
std::optional<std::size_t> FirstChanged(std::span<const C> now, std::span<const C> before) {
  for (std::size_t i = 0; i < now.size() && i < before.size(); ++i) {
    if (std::memcmp(&now[i], &before[i], sizeof(C)) != 0) return i;
  }
  return std::nullopt;
}

// One call with dst and scratch at their stated lengths (canary-filled) and
// the given twiddle view; out receives dst[0..n) when the call is accepted.
template <typename C>
bool Transform(const Subject<C>& s, std::span<const C> src, std::span<const C> twiddle, std::vector<C>& out) {
  std::vector<C> dst(DstLength(s.n, s.dstLength), Canary<C>());
  std::vector<C> scratch(DstLength(s.n, s.scratchLength), Canary<C>());
  if (!s.fn(dst, src, twiddle, scratch)) return false;
  out.assign(dst.begin(), dst.begin() + s.n);
  return true;
}

// Bins compared in the sampled mode: always 0, 1, n/2 and n-1, the rest from
// a fixed sequence; every bin when n is small.
std::vector<std::int64_t> SampleBins(std::int64_t n);

// The exact transform at the given bins only (inverse scaled by 1/N).
template <typename C>
std::vector<LongComplex> ReferenceBins(std::span<const C> x, bool inverse, std::span<const std::int64_t> bins);

}  // namespace tessel::conformance::detail
