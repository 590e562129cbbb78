/*
 * Typed tests call the templates here, which choose the single or double precision function by the
 * size of the element, 8 bytes meaning Complex64. Results are judged in one of two ways: against a
 * long-double reference within a bound that grows with log2 of the length, or bit for bit against
 * another result. The reference is first brought to the driver's scaling, in which neither
 * direction divides by n.
 */
#pragma once
// What the tests of the driver, its stages and its element-wise paths share:
// the library's initialisation, the functions of one precision by type, and
// the comparison with the long-double reference.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tessel/internal/fft/mixed_radix.h"
#include "tessel/internal/fft/mixed_radix_hooks.h"
#include "tessel/internal/fft/mixed_radix_stage.h"
#include "tessel/internal/fft/stage_twiddle.h"
#include "tessel/internal/kernels/butterflies.h"
#include "tessel/internal/kernels/permutation_tables.h"
#include "tests/support/fft_conformance/conformance.h"

namespace tessel::fft::testing {

inline void initializeLibrary() {
  kernels::InitializePermutationTables();
  kernels::InitializeButterflyTables();
  InitializeFFT();
}

// Calls the same names through which the scalar driver recurses into its child steps.
template <typename C>
void recursiveStep(std::span<C> dst, std::span<const C> src, std::span<C> scratch, const mixedRadixPlanStep<C>& s) {
  if constexpr (sizeof(C) == 8) {
    recursiveStep64(dst, src, scratch, s);
  } else {
    recursiveStep128(dst, src, scratch, s);
  }
}

// An empty result is a valid answer: the driver then takes its twiddles from the plan's shared
// table.
template <typename C>
std::span<const C> stageTwiddle(std::int64_t n, std::int64_t radix, std::int64_t twiddleStride,
                                std::int64_t twiddleCount, bool inverse) {
  if constexpr (sizeof(C) == 8) {
    return stageTwiddle64(n, radix, twiddleStride, twiddleCount, inverse);
  } else {
    return stageTwiddle128(n, radix, twiddleStride, twiddleCount, inverse);
  }
}

// `in` is a mutable span because the driver passes dst itself as input on the last radix.
template <typename C>
void stage(std::span<C> dst, std::span<C> in, std::span<const C> table, std::int64_t n, std::int64_t m,
           std::int64_t radix, bool inverse) {
  if constexpr (sizeof(C) == 8) {
    mixedRadixStageComplex64(dst, in, table, n, m, radix, inverse);
  } else {
    mixedRadixStageComplex128(dst, in, table, n, m, radix, inverse);
  }
}

// Half the spacing of numbers at 1, for significands of 24 and 53 bits.
template <typename C>
constexpr long double kUnitRoundoff = sizeof(C) == 8 ? 0x1p-24L : 0x1p-53L;

// Rounds up: 5 and 8 both give 3. The result is at least 1, so length 1 does not get an error
// bound of zero.
inline int ceilLog2(std::int64_t n) {
  int bits = 0;
  while ((std::int64_t{1} << bits) < n) ++bits;
  return bits < 1 ? 1 : bits;
}

// The unnormalised transform: the reference, times n for the inverse.
template <typename C>
std::vector<std::complex<long double>> unnormalisedReference(std::span<const C> x, bool inverse) {
  auto reference = conformance::Reference<C>(x, inverse);
  if (inverse) {
    // The reference inverse carries the factor 1/n, which this undoes.
    for (auto& v : reference) v *= static_cast<long double>(x.size());
  }
  return reference;
}

// ||X - X_ref||_2 <= 8 u ceil(log2 n) ||X_ref||_2.
template <typename C>
::testing::AssertionResult closeToReference(std::span<const C> actual,
                                            const std::vector<std::complex<long double>>& reference) {
  if (actual.size() != reference.size()) return ::testing::AssertionFailure() << "length " << actual.size();
  long double error = 0;
  long double norm = 0;
  for (std::size_t k = 0; k < actual.size(); ++k) {
    const long double dr = actual[k].re - reference[k].real();
    const long double di = actual[k].im - reference[k].imag();
    // Stops at the first NaN or infinity, so the failure names the bin instead of a meaningless
    // total.
    if (!std::isfinite(dr) || !std::isfinite(di)) return ::testing::AssertionFailure() << "bin " << k << " not finite";
    error += dr * dr + di * di;
    norm += std::norm(reference[k]);
  }
  // For 1024 single-precision points this is 8 * 2^-24 * 10, about 4.8e-6.
  const long double bound = 8 * kUnitRoundoff<C> * ceilLog2(static_cast<std::int64_t>(actual.size()));
  // The error is relative to the whole spectrum, not to each bin, so the reference needs a nonzero
  // norm.
  const long double relative = std::sqrt(error) / std::sqrt(norm);
  if (relative <= bound) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "relative error " << static_cast<double>(relative) << " above "
                                       << static_cast<double>(bound);
}

// Stricter than equality by value: +0 and -0 differ, while NaNs with identical bits match.
template <typename C>
bool bitwiseEqual(std::span<const C> a, std::span<const C> b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::memcmp(&a[i], &b[i], sizeof(C)) != 0) return false;
  }
  return true;
}

template <typename C>
std::string precisionName() {
  return sizeof(C) == 8 ? "Complex64" : "Complex128";
}

}  // namespace tessel::fft::testing
