#pragma once
// Checks any codelet from outside: against a long-double reference DFT, for
// exact results where they are known, and for the codelet contract (views one
// element short, canaries, elements past N, NaN in twiddle entries it never
// reads). Each check returns an AssertionResult that names the subject.

#include <gtest/gtest.h>

#include <complex>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::conformance {

template <typename C>
struct Subject {
  std::string name{};
  CodeletFunc<C> fn = nullptr;
  std::int64_t n = 0;
  bool inverse = false;
  // The twiddle view the codelet is given, at the length it must be given;
  // empty means the forward table of size n from our own builder.
  std::vector<C> twiddle{};
  // Lengths of the other views in the ordinary calls; 0 means n.
  std::int64_t dstLength = 0;
  std::int64_t scratchLength = 0;
  // Twiddle entries the codelet never reads: set to NaN in one check.
  std::vector<std::int64_t> unreadTwiddles{};
  // The codelet refuses a src longer than n (so does every codelet that takes
  // N from src's length): a src one element long must then be refused;
  // otherwise the call with longer views gives src NaN past n as well.
  bool srcExactLength = false;
  // Multiplier of the error bounds, 8 by default; direct sums state more.
  double boundFactor = 8;
};

// Our own forward table e^(-2*pi*i*k/n), k < n.
template <typename C>
std::vector<C> ForwardTable(std::int64_t n);

// Random values in [-1, 1)^2 from a fixed seed.
template <typename C>
std::vector<C> RandomInput(std::int64_t n, std::uint64_t seed = 1);

// The exact transform in long double (inverse scaled by 1/N): a naive sum with
// the angle reduced exactly up to 4096 points, FFTW's long-double plan above.
template <typename C>
std::vector<std::complex<long double>> Reference(std::span<const C> x, bool inverse);

// Normwise and per-bin bounds against the reference (only a few dozen bins
// in the sampled mode). An inverse bin's bound carries the 1/N its value does.
template <typename C>
::testing::AssertionResult Accurate(const Subject<C>& s);
// Impulse gives all ones forward, all 1/N inverse, exactly.
template <typename C>
::testing::AssertionResult ImpulseExact(const Subject<C>& s);
// In place gives the out-of-place result bit for bit.
template <typename C>
::testing::AssertionResult InPlaceMatches(const Subject<C>& s);
// Each view one element short gives false and changes no byte of dst, src
// or twiddle; with dst and scratch longer than stated, their elements from
// the stated lengths (n by default) on are never touched, src and twiddle are
// never written, and the result is the same. The twiddle view is never
// padded: some codelets derive a stride from its length.
template <typename C>
::testing::AssertionResult KeepsContract(const Subject<C>& s);
// NaN in the twiddle entries the codelet never reads changes nothing.
template <typename C>
::testing::AssertionResult IgnoresUnreadTwiddles(const Subject<C>& s);
// inverse(forward(x)) returns x within the round-trip bound.
template <typename C>
::testing::AssertionResult RoundTrip(const Subject<C>& forward, const Subject<C>& inverse);
// Every check above that applies to one subject (all but RoundTrip), each
// failure's message on a line of its own.
template <typename C>
::testing::AssertionResult Conforms(const Subject<C>& s);

// True when the harness compares sampled bins only (TESSEL_SAMPLED_BINS=1, as
// the runs under qemu set it).
bool SampledBins();

}  // namespace tessel::conformance
