// The AVX2 radix-4 codelets (plain and fused) at 16 to 65536 points against
// the portable radix-8 ladder (the portable codelet serving the same sizes)
// and FFTW (out of place, one thread, the same 64-byte aligned buffers); the
// 384-point codelet against its portable path and FFTW; the element-wise
// multiply and scale kernels against the portable loop of the same
// arithmetic. Each run reports ns per call and its ratio to the
// baseline's time (below 1 is faster); transforms also 5 N log2 N / ns.
// FFTW plans with FFTW_MEASURE, or FFTW_ESTIMATE when TESSEL_BENCH_ESTIMATE=1
// (CI's short mode). Runs that need AVX2 and FMA are skipped without them.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>

#include "bench/tessel_bench_support.h"
#include "tessel/internal/asm/amd64/avx2/codelets.h"
#include "tessel/internal/asm/amd64/elementwise_kernels.h"
#include "tessel/internal/cpu/features.h"
#include "tessel/internal/kernels/codelets/codelets.h"
#include "tessel/internal/kernels/precomputed_tables.h"
#include "tessel/internal/kernels/prepared_twiddle_cache.h"
#include "tessel/internal/kernels/radix4_avx2_twiddle.h"
#include "tessel/internal/kernels/radix8_twiddle.h"
#include "tessel/internal/math/twiddle.h"

namespace {

using tessel::Complex128;
using tessel::Complex64;
namespace k = tessel::kernels;
namespace a = tessel::amd64;
using tessel::bench::aligned;
using tessel::bench::fillInput;

// Both flags have to be set. The radix-4 and 384-point runs ask this before they call a vector
// codelet, since executing an instruction the processor lacks would kill the whole benchmark
// process.
bool hasAVX2AndFMA() {
  const tessel::cpu::Features f = tessel::cpu::DetectFeatures();
  return f.HasAVX2 && f.HasFMA;
}

// Reading the clock once per eight calls spreads its cost over them. The FFTW and portable
// baselines share this value, so their times carry the same overhead.
constexpr int kCallsPerClockRead = 8;

// Fetches the table in the layout of the AVX2 radix-4 codelets. Its signature,
// "dit1024_radix4_avx2" for n = 1024, must differ from the one radix8Table uses: both layouts are
// requested from the same cache for the same size and direction.
template <typename C>
std::span<const C> radix4Table(std::int64_t n, bool inverse) {
  const std::string signature = "dit" + std::to_string(n) + "_radix4_avx2";
  if constexpr (std::is_same_v<C, Complex64>) {
    // Unlike the radix-8 table, this layout has a separate size function for each precision, so
    // the size and prepare functions must be changed as a pair.
    return k::preparedTwiddleCache64.get(n, inverse, signature, k::twiddleSizeRadix4AVX2, k::prepareTwiddleRadix4AVX2,
                                         tessel::memory::AllocAlignedComplex64);
  } else {
    return k::preparedTwiddleCache128.get(n, inverse, signature, k::twiddleSizeRadix4AVX2Complex128,
                                          k::prepareTwiddleRadix4AVX2Complex128,
                                          tessel::memory::AllocAlignedComplex128);
  }
}

// Serves only the portable baseline, which needs the ladder's layout and cannot share the radix-4
// table.
template <typename C>
std::span<const C> radix8Table(std::int64_t n, bool inverse) {
  const std::string signature = "dit" + std::to_string(n) + "_radix8ladder_generic";
  if constexpr (std::is_same_v<C, Complex64>) {
    return k::preparedTwiddleCache64.get(n, inverse, signature, k::twiddleSizeRadix8, k::prepareTwiddleRadix8Complex64,
                                         tessel::memory::AllocAlignedComplex64);
  } else {
    return k::preparedTwiddleCache128.get(n, inverse, signature, k::twiddleSizeRadix8,
                                          k::prepareTwiddleRadix8Complex128, tessel::memory::AllocAlignedComplex128);
  }
}

// The portable radix-8 ladder's ns per transform for this size and direction.
template <typename C>
double portableNanoseconds(std::int64_t n, bool inverse) {
  // Each instantiation has its own map, so the two precisions stay apart although the key holds
  // only size and direction. The plain and fused forward codelets of one size thus share a single
  // baseline measurement. The map has no lock and relies on these benchmarks running on one
  // thread.
  static std::map<std::tuple<std::int64_t, bool>, double> measured;
  const auto key = std::make_tuple(n, inverse);
  if (const auto it = measured.find(key); it != measured.end()) return it->second;
  tessel::CodeletFunc<C> fn;
  if constexpr (std::is_same_v<C, Complex64>) {
    // The direction chosen here must match the one given to radix8Table below, as the codelet and
    // its table belong together.
    fn = inverse ? &k::inverseRadix8Complex64 : &k::forwardRadix8Complex64;
  } else {
    fn = inverse ? &k::inverseRadix8Complex128 : &k::forwardRadix8Complex128;
  }
  tessel::bench::CodeletBuffers<C> b(n);
  const auto twiddle = radix8Table<C>(n, inverse);
  // Timed separately from the benchmark's state loop, so the baseline does not count towards the
  // reported run. The buffers and table are captured by reference and outlive the call.
  const double ns = tessel::bench::nanosecondsPerCall(
      [&] {
        b.call(fn, twiddle);
        benchmark::DoNotOptimize(b.dst.view().data());
      },
      kCallsPerClockRead);
  measured.emplace(key, ns);
  return ns;
}

// The processor check comes first, so an unsupported machine spends no time on FFTW planning or
// baselines. Both baselines are then measured before the timed loop, and the radix-4 table is
// fetched there too, which leaves only codelet calls inside it.
template <typename C>
void BM_Radix4AVX2(benchmark::State& state, tessel::CodeletFunc<C> fn, bool inverse) {
  if (!hasAVX2AndFMA()) {
    state.SkipWithError("no AVX2 and FMA on this processor");
    return;
  }
  const std::int64_t n = state.range(0);
  const double fftwNs = tessel::bench::fftwNanoseconds<C>(n, inverse, kCallsPerClockRead);
  const double portableNs = portableNanoseconds<C>(n, inverse);
  const auto twiddle = radix4Table<C>(n, inverse);
  tessel::bench::CodeletBuffers<C> b(n);
  const auto ns = tessel::bench::timeCodelet<C>(state, fn, twiddle, b);
  if (!ns) return;
  tessel::bench::setSpeedCounters(state, n, *ns);
  // Both ratios divide this codelet's time by the baseline's: 300 ns against 400 ns for FFTW gives
  // 0.75, and against 600 ns for the portable ladder 0.5.
  state.counters["vs_fftw"] = *ns / fftwNs;
  state.counters["vs_portable"] = *ns / portableNs;
}

void radix4Sizes(benchmark::internal::Benchmark* b) {
  // Doubling instead of quadrupling gives 13 sizes and includes those, such as 32 and 128, that
  // are not powers of four.
  for (std::int64_t n = 16; n <= 65536; n *= 2) b->Arg(n);
  b->Unit(benchmark::kMicrosecond);
}

// The last argument has to match the codelet's direction: it selects the twiddle table, the FFTW
// plan and the portable codelet used for comparison.
BENCHMARK_CAPTURE(BM_Radix4AVX2, forwardRadix4AVX2Complex64, &a::forwardRadix4AVX2Complex64, false)->Apply(radix4Sizes);
BENCHMARK_CAPTURE(BM_Radix4AVX2, inverseRadix4AVX2Complex64, &a::inverseRadix4AVX2Complex64, true)->Apply(radix4Sizes);
BENCHMARK_CAPTURE(BM_Radix4AVX2, forwardRadix4AVX2FusedComplex64, &a::forwardRadix4AVX2FusedComplex64, false)
    ->Apply(radix4Sizes);
BENCHMARK_CAPTURE(BM_Radix4AVX2, forwardRadix4AVX2Complex128, &a::forwardRadix4AVX2Complex128, false)
    ->Apply(radix4Sizes);
BENCHMARK_CAPTURE(BM_Radix4AVX2, inverseRadix4AVX2Complex128, &a::inverseRadix4AVX2Complex128, true)
    ->Apply(radix4Sizes);
BENCHMARK_CAPTURE(BM_Radix4AVX2, forwardRadix4AVX2FusedComplex128, &a::forwardRadix4AVX2FusedComplex128, false)
    ->Apply(radix4Sizes);

// --- the 384-point codelet: the AVX2 path against its portable path (the
// generic entry) and FFTW ---

template <typename C>
void BM_DIT384(benchmark::State& state, tessel::CodeletFunc<C> vector, tessel::CodeletFunc<C> portable, bool inverse) {
  if (!hasAVX2AndFMA()) {
    state.SkipWithError("no AVX2 and FMA on this processor");
    return;
  }
  // Done before either codelet is called, so that this setup falls outside both measurements.
  k::InitializePrecomputedTables();
  // Fixed here because the registrations below pass no size argument; state.range(0) would have
  // nothing to return.
  constexpr std::int64_t n = 384;
  const auto table = tessel::math::ComputeTwiddleFactors<C>(n);
  // The vector and portable codelets both take this standard table, so no prepared layout is
  // fetched. The span points into table, which must outlive the calls.
  const std::span<const C> twiddle(table.view());
  tessel::bench::CodeletBuffers<C> b(n);
  const double fftwNs = tessel::bench::fftwNanoseconds<C>(n, inverse, kCallsPerClockRead);
  // Measured directly, without a map as in portableNanoseconds, because each portable 384-point
  // codelet is the baseline of just one registration.
  const double portableNs = tessel::bench::nanosecondsPerCall(
      [&] {
        b.call(portable, twiddle);
        benchmark::DoNotOptimize(b.dst.view().data());
      },
      kCallsPerClockRead);
  const auto ns = tessel::bench::timeCodelet<C>(state, vector, twiddle, b);
  if (!ns) return;
  tessel::bench::setSpeedCounters(state, n, *ns);
  state.counters["vs_fftw"] = *ns / fftwNs;
  state.counters["vs_portable"] = *ns / portableNs;
}

// The vector codelet comes first and the portable one second. Both have the same type, so swapping
// them would still compile but turn vs_portable upside down.
BENCHMARK_CAPTURE(BM_DIT384, forwardDIT384MixedComplex64, &a::forwardDIT384MixedComplex64,
                  &k::forwardDIT384MixedPortableComplex64, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DIT384, inverseDIT384MixedComplex64, &a::inverseDIT384MixedComplex64,
                  &k::inverseDIT384MixedPortableComplex64, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DIT384, forwardDIT384MixedComplex128, &a::forwardDIT384MixedComplex128,
                  &k::forwardDIT384MixedPortableComplex128, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DIT384, inverseDIT384MixedComplex128, &a::inverseDIT384MixedComplex128,
                  &k::inverseDIT384MixedPortableComplex128, true)
    ->Unit(benchmark::kMicrosecond);

// --- element-wise kernels against the portable loop of the same arithmetic ---

template <typename C>
void portableMultiply(std::span<C> dst, std::span<const C> second) {
  // The length comes from dst, so second must hold at least as many elements.
  for (std::size_t i = 0; i < dst.size(); ++i) {
    const C d = dst[i], s = second[i];
    // Complex product s * d. With d = (1, 2) and s = (0.6, 0.8) the real part is 0.6 - 1.6 = -1
    // and the imaginary part 0.8 + 1.2 = 2, so the squared magnitude stays 5.
    dst[i] = C{s.re * d.re - s.im * d.im, s.im * d.re + s.re * d.im};
  }
}

// The factor is real and has the element's own precision, so single-precision data is not widened
// to double for the multiplication.
template <typename C>
void portableScale(std::span<C> x, tessel::RealOfT<C> factor) {
  for (C& e : x) e = C{e.re * factor, e.im * factor};
}

// What a kernel requires of the processor. SSE2 is part of every x86-64 processor, so
// BM_Elementwise does not test for it.
enum class Needs { SSE2, AVX2, AVX2AndFMA };

// The multiplier lies on the unit circle and the scale factor is 1 (which
// the kernels multiply by all the same), so repeated calls neither overflow
// nor drift into subnormal numbers.
template <typename C>
void BM_Elementwise(benchmark::State& state, std::function<void(std::span<C>, std::span<const C>)> kernel,
                    std::function<void(std::span<C>, std::span<const C>)> portable, Needs needs) {
  const tessel::cpu::Features f = tessel::cpu::DetectFeatures();
  // AVX2 is checked for both higher levels and FMA only for the last. A processor with AVX2 but no
  // FMA therefore runs the scale kernels and skips the multiply kernels.
  if ((needs != Needs::SSE2 && !f.HasAVX2) || (needs == Needs::AVX2AndFMA && !f.HasFMA)) {
    state.SkipWithError("the kernel's instruction sets are missing on this processor");
    return;
  }
  const std::int64_t n = state.range(0);
  auto x = aligned<C>(n), second = aligned<C>(n);
  fillInput(x.view());
  for (C& e : second.view()) e = C{0.6, 0.8};  // on the unit circle
  const std::span<const C> w(second.view());
  // Both the portable loop and the kernel are called through std::function, so the indirect call
  // is part of both times. It weighs most at 7 elements, where it pulls the ratio towards 1.
  const double portableNs = tessel::bench::nanosecondsPerCall(
      [&] {
        portable(x.view(), w);
        benchmark::DoNotOptimize(x.view().data());
      },
      kCallsPerClockRead);
  // The portable runs have overwritten x in place, so it is filled again to start the kernel from
  // the same input.
  fillInput(x.view());
  const double ns = tessel::bench::timeIterations(state, x.view().data(), [&] { kernel(x.view(), w); });
  state.counters["ns"] = ns;
  state.counters["vs_portable"] = ns / portableNs;
}

void elementwiseSizes(benchmark::internal::Benchmark* b) {
  // A 256-bit register holds four single-precision or two double-precision complex values. 64 and
  // 16384 divide evenly by both, while 7 = 4 + 3 and 1027 = 4 * 256 + 3 leave elements over, which
  // brings the cost of handling a remainder into the figures.
  for (const std::int64_t n : {7, 64, 1027, 16384}) b->Arg(n);
}

// The kernels are wrapped explicitly because C is deduced from the std::function type, and
// deduction does not look through the conversion from a plain function.
BENCHMARK_CAPTURE(
    BM_Elementwise, ComplexMulArrayInPlaceComplex64AVX2Asm,
    std::function<void(std::span<Complex64>, std::span<const Complex64>)>(a::ComplexMulArrayInPlaceComplex64AVX2Asm),
    std::function<void(std::span<Complex64>, std::span<const Complex64>)>(portableMultiply<Complex64>),
    Needs::AVX2AndFMA)
    ->Apply(elementwiseSizes);
BENCHMARK_CAPTURE(
    BM_Elementwise, ComplexMulArrayInPlaceComplex128AVX2Asm,
    std::function<void(std::span<Complex128>, std::span<const Complex128>)>(a::ComplexMulArrayInPlaceComplex128AVX2Asm),
    std::function<void(std::span<Complex128>, std::span<const Complex128>)>(portableMultiply<Complex128>),
    Needs::AVX2AndFMA)
    ->Apply(elementwiseSizes);

// 1, hidden from the compiler: the portable loop must not fold x * 1 away.
volatile double hiddenOne = 1;

// Adapts a scale kernel to the two-span shape BM_Elementwise expects; the second span is ignored.
// The volatile is read inside the lambda, once per call and not per element, and is cast to the
// precision's real type.
template <typename C>
std::function<void(std::span<C>, std::span<const C>)> scaleWith(void (*kernel)(std::span<C>, tessel::RealOfT<C>)) {
  return [kernel](std::span<C> x, std::span<const C>) { kernel(x, static_cast<tessel::RealOfT<C>>(hiddenOne)); };
}
// The portable counterpart reads the factor in the same way, so both sides bear the same cost. No
// parameter mentions C, so callers have to name it.
template <typename C>
std::function<void(std::span<C>, std::span<const C>)> portableScaleBy() {
  return [](std::span<C> x, std::span<const C>) { portableScale<C>(x, static_cast<tessel::RealOfT<C>>(hiddenOne)); };
}

// Scaling multiplies each part and adds nothing, so this kernel is registered as needing AVX2
// without FMA.
BENCHMARK_CAPTURE(BM_Elementwise, ScaleComplex64AVX2Asm, scaleWith<Complex64>(a::ScaleComplex64AVX2Asm),
                  portableScaleBy<Complex64>(), Needs::AVX2)
    ->Apply(elementwiseSizes);
BENCHMARK_CAPTURE(BM_Elementwise, ScaleComplex128AVX2Asm, scaleWith<Complex128>(a::ScaleComplex128AVX2Asm),
                  portableScaleBy<Complex128>(), Needs::AVX2)
    ->Apply(elementwiseSizes);
// Registered with Needs::SSE2, this run is not skipped on processors without AVX2.
BENCHMARK_CAPTURE(BM_Elementwise, ScaleComplex64SSE2Asm, scaleWith<Complex64>(a::ScaleComplex64SSE2Asm),
                  portableScaleBy<Complex64>(), Needs::SSE2)
    ->Apply(elementwiseSizes);
BENCHMARK_CAPTURE(BM_Elementwise, ScaleComplex128SSE2Asm, scaleWith<Complex128>(a::ScaleComplex128SSE2Asm),
                  portableScaleBy<Complex128>(), Needs::SSE2)
    ->Apply(elementwiseSizes);

}  // namespace
