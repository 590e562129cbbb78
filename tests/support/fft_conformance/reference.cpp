// The oracle: inputs, our forward table, and the exact transform in long
// double, by a naive sum up to 4096 points and by FFTW's long-double plan above.

#include <fftw3.h>

#include <cstdlib>
#include <limits>
#include <numbers>
#include <random>
#include <string_view>

#include "tessel/internal/math/twiddle.h"
#include "tests/support/fft_conformance/conformance.h"
#include "tests/support/fft_conformance/detail.h"

namespace tessel::conformance {
namespace {

using detail::LongComplex;

// Inclusive: 4096 points still use the naive sum, whose cost grows with n squared when all bins
// are wanted.
constexpr std::int64_t kNaiveLimit = 4096;
constexpr std::size_t kSampledBinCount = 32;

// e^(-+2*pi*i*m/n) for m < n, from the C library's long-double routines: the
// index reduction (j*k) mod n is exact, so every angle lies in [0, 2*pi).
std::vector<LongComplex> Roots(std::int64_t n, bool inverse) {
  // The forward transform has the negative exponent. For n = 4 and m = 1 the root is close to -i
  // forward and +i inverse.
  const long double sign = inverse ? 1.0L : -1.0L;
  std::vector<LongComplex> roots(static_cast<std::size_t>(n));
  for (std::int64_t m = 0; m < n; ++m) {
    const long double angle = 2.0L * std::numbers::pi_v<long double> * static_cast<long double>(m) /
                              static_cast<long double>(n);
    roots[m] = {std::cos(angle), sign * std::sin(angle)};
  }
  return roots;
}

// Written out: std::complex's operator* takes the Annex G path.
LongComplex MulAdd(LongComplex acc, LongComplex a, LongComplex b) {
  return {acc.real() + (a.real() * b.real() - a.imag() * b.imag()),
          acc.imag() + (a.real() * b.imag() + a.imag() * b.real())};
}

// Sums x[j] times the root of index (j*k) mod n, without the 1/n of the inverse. k must lie in [0,
// n) and roots must hold n entries for the direction wanted.
template <typename C>
LongComplex NaiveBin(std::span<const C> x, std::span<const LongComplex> roots, std::int64_t k) {
  const auto n = static_cast<std::int64_t>(x.size());
  LongComplex sum = 0;
  std::int64_t m = 0;  // (j*k) mod n
  for (std::int64_t j = 0; j < n; ++j) {
    sum = MulAdd(sum, detail::Widen(x[j]), roots[m]);
    m += k;
    // One subtraction is enough, because m and k are both below n and their sum is below 2n. For n
    // = 8 and k = 3, m runs 0, 3, 6, then 9 - 8 = 1.
    if (m >= n) m -= n;
  }
  return sum;
}

// Gives unscaled sums in both directions, as NaiveBin does, so Reference can scale either result
// in the same way.
template <typename C>
std::vector<LongComplex> Fftw(std::span<const C> x, bool inverse) {
  // FFTW's basic interface takes the size as an int, so n must fit in one.
  const auto n = static_cast<int>(x.size());
  fftwl_complex* in = fftwl_alloc_complex(n);
  fftwl_complex* out = fftwl_alloc_complex(n);
  fftwl_plan plan = fftwl_plan_dft_1d(n, in, out, inverse ? FFTW_BACKWARD : FFTW_FORWARD, FFTW_ESTIMATE);
  // Filled after planning, since FFTW may overwrite the arrays while it makes a plan, though not
  // with FFTW_ESTIMATE.
  for (int j = 0; j < n; ++j) {
    in[j][0] = x[j].re;
    in[j][1] = x[j].im;
  }
  fftwl_execute(plan);
  std::vector<LongComplex> result(x.size());
  for (int k = 0; k < n; ++k) result[k] = {out[k][0], out[k][1]};
  fftwl_destroy_plan(plan);
  fftwl_free(out);
  fftwl_free(in);
  return result;
}

void Scale(std::vector<LongComplex>& values, std::int64_t n) {
  for (auto& v : values) v /= static_cast<long double>(n);
}

}  // namespace

template <typename C>
std::vector<C> ForwardTable(std::int64_t n) {
  const auto table = math::ComputeTwiddleFactors<C>(n);
  // Copies the entries out, because the view belongs to a table that ends with this function.
  return {table.view().begin(), table.view().end()};
}

template <typename C>
std::vector<C> RandomInput(std::int64_t n, std::uint64_t seed) {
  using T = RealOfT<C>;
  // Top bits of the engine's words, scaled by a power of two: exact in T and
  // the same on every machine (the standard distributions are not).
  constexpr int kBits = std::numeric_limits<T>::digits;
  // For float, kBits is 24 and the scale is 2^-23.
  constexpr T kScale = T(1) / static_cast<T>(std::uint64_t{1} << (kBits - 1));
  std::mt19937_64 engine(seed);
  // The integer 0 gives -1, 2^23 gives 0 and the largest, 2^24 - 1, gives 1 - 2^-23 for float. The
  // results are multiples of 2^-23 in [-1, 1), so neither the product nor the subtraction rounds.
  const auto next = [&] { return static_cast<T>(engine() >> (64 - kBits)) * kScale - T(1); };
  std::vector<C> x(n > 0 ? static_cast<std::size_t>(n) : 0);
  for (auto& c : x) {
    // Real part first, then imaginary: swapping the draws would change the input that a seed
    // stands for.
    c.re = next();
    c.im = next();
  }
  return x;
}

template <typename C>
std::vector<LongComplex> Reference(std::span<const C> x, bool inverse) {
  const auto n = static_cast<std::int64_t>(x.size());
  std::vector<LongComplex> result;
  if (n > kNaiveLimit) {
    result = Fftw(x, inverse);
  } else {
    // One table serves all bins, so the sines and cosines are computed n times rather than n
    // squared.
    const auto roots = Roots(n, inverse);
    result.resize(x.size());
    for (std::int64_t k = 0; k < n; ++k) result[k] = NaiveBin(x, std::span<const LongComplex>(roots), k);
  }
  // Applied once, after either path, because both leave out the factor 1/n.
  if (inverse) Scale(result, n);
  return result;
}

bool SampledBins() {
  const char* value = std::getenv("TESSEL_SAMPLED_BINS");
  // An unset variable is ruled out before the string is read. Only the exact text "1" turns
  // sampling on; "true" or an empty value leaves it off.
  return value != nullptr && std::string_view(value) == "1";
}

namespace detail {

std::vector<std::int64_t> SampleBins(std::int64_t n) {
  std::vector<std::int64_t> bins;
  if (n <= static_cast<std::int64_t>(kSampledBinCount)) {
    for (std::int64_t k = 0; k < n; ++k) bins.push_back(k);
    return bins;
  }
  // Here n is above 32, so these four are distinct; n = 64 gives 0, 1, 32 and 63.
  bins = {0, 1, n / 2, n - 1};
  // Seeding with n makes a size pick the same bins on each run. The draws may repeat a bin, which
  // costs a second sum but does no harm.
  std::mt19937_64 engine(n);
  while (bins.size() < kSampledBinCount) bins.push_back(static_cast<std::int64_t>(engine() % n));
  return bins;
}

// Uses the naive sum at any size, so the work is n steps per bin instead of a full transform. The
// results follow the order of bins, repeats included, and each bin must lie in [0, n).
template <typename C>
std::vector<LongComplex> ReferenceBins(std::span<const C> x, bool inverse, std::span<const std::int64_t> bins) {
  const auto n = static_cast<std::int64_t>(x.size());
  const auto roots = Roots(n, inverse);
  std::vector<LongComplex> result;
  for (const std::int64_t k : bins) result.push_back(NaiveBin(x, std::span<const LongComplex>(roots), k));
  if (inverse) Scale(result, n);
  return result;
}

template std::vector<LongComplex> ReferenceBins(std::span<const Complex64>, bool, std::span<const std::int64_t>);
template std::vector<LongComplex> ReferenceBins(std::span<const Complex128>, bool, std::span<const std::int64_t>);

}  // namespace detail

template std::vector<Complex64> ForwardTable(std::int64_t);
template std::vector<Complex128> ForwardTable(std::int64_t);
template std::vector<Complex64> RandomInput(std::int64_t, std::uint64_t);
template std::vector<Complex128> RandomInput(std::int64_t, std::uint64_t);
template std::vector<LongComplex> Reference(std::span<const Complex64>, bool);
template std::vector<LongComplex> Reference(std::span<const Complex128>, bool);

}  // namespace tessel::conformance
