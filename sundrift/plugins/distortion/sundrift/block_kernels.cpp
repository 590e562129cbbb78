#include "sundrift/plugins/distortion/sundrift/block_kernels.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "base/rounding.h"
#include "sundrift/plugins/distortion/sundrift/curve_list.h"
#include "sundrift/plugins/distortion/sundrift/lane_cascade.h"
#include "sundrift/plugins/distortion/sundrift/lanes.h"
#include "vantor/cpu/features.h"

namespace sundrift {

namespace {

using lanes::Pair;

// --- oversampling 1

template <class Curve, bool DefaultEnvironment>
SUNDRIFT_SSE2 void shapeSamples(const float* in, float* out, std::size_t n, double g) {
  const Pair gain = lanes::splatPair(g);
  std::size_t j = 0;
  for (; j + 2 <= n; j += 2) {
    const Pair x{_mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + j))))};
    const Pair y = curves::played<Curve>(gain * x);
    if constexpr (DefaultEnvironment) lanes::storeConverted(out + j, y);
    else lanes::storeRounded(out + j, y);
  }
  if (j < n) out[j] = base::toFloat32(curves::played<Curve>(g * static_cast<double>(in[j])));
}

// --- oversampling F > 1
//
// The block goes in runs of input samples. The interpolation filters turn
// run r into sub-samples, the curve shapes them, and the decimation filters
// turn them into output samples while the interpolation filters already
// work on run r + 1: the two cascades are independent chains, so the
// processor runs them side by side. Each filter still sees its own
// sub-samples in order, so the bits are those of the per-sample path.

// Sub-sample t of lane l sits at run[t * kLanes + l].
template <class T>
SUNDRIFT_SSE2 T inputsAt(const float* const* in, std::size_t j) {
  if constexpr (lanes::kLanes<T> == 1) {
    return static_cast<double>(in[0][j]);
  } else {
    return lanes::pairOf(static_cast<double>(in[0][j]), static_cast<double>(in[1][j]));
  }
}

template <class T>
SUNDRIFT_SSE2 void storeOutputs(float* const* out, std::size_t j, T y) {
  for (std::size_t l = 0; l < lanes::kLanes<T>; ++l) out[l][j] = base::toFloat32(lanes::lane(y, l));
}

// What one call of the passes works on: `upCount` input samples from
// `upFrom` into the sub-samples of `upRun`, and the shaped sub-samples of
// `downRun` into `downCount` output samples from `downFrom`.
struct PassSpan {
  const float* const* in;
  std::size_t upFrom, upCount;
  double* upRun;
  float* const* out;
  std::size_t downFrom, downCount;
  const double* downRun;
};

template <class T, int Order>
struct Passes {
  LaneCascade<T, Order> up, down;
  int F;

  // Each input sample scaled by F and raised by the offset, then F - 1
  // negated offsets, through the interpolation filters; the shaped
  // sub-samples, the first of each group raised by the offset, through the
  // decimation filters, whose output for that first one, rounded to 32-bit,
  // is the output sample.
  SUNDRIFT_SSE2 void run(const PassSpan& p) {
    LaneCascade<T, Order> u = up;
    LaneCascade<T, Order> d = down;
    constexpr std::size_t L = lanes::kLanes<T>;
    const T scale = lanes::splat<T>(static_cast<double>(F));
    const T offset = lanes::splat<T>(kResamplerOffset);
    const T negated = lanes::splat<T>(-kResamplerOffset);
    double* upAt = p.upRun;
    const double* downAt = p.downRun;
    const std::size_t both = std::min(p.upCount, p.downCount);
    std::size_t j = 0;
    for (; j < both; ++j) {
      T xu = inputsAt<T>(p.in, p.upFrom + j) * scale + offset;
      T xd = lanes::loadAt<T>(downAt, 0) + kResamplerOffset;
      LaneCascade<T, Order>::runBoth(u, xu, d, xd);
      lanes::store(upAt, flushed(xu));
      upAt += L;
      storeOutputs(p.out, p.downFrom + j, flushed(xd));
      downAt += L;
      for (int k = 1; k < F; ++k) {
        xu = negated;
        xd = lanes::loadAt<T>(downAt, 0);
        LaneCascade<T, Order>::runBoth(u, xu, d, xd);
        lanes::store(upAt, flushed(xu));
        upAt += L;
        downAt += L;
      }
    }
    for (std::size_t i = j; i < p.upCount; ++i) {
      lanes::store(upAt, flushed(u.run(inputsAt<T>(p.in, p.upFrom + i) * scale + offset)));
      upAt += L;
      for (int k = 1; k < F; ++k) {
        lanes::store(upAt, flushed(u.run(negated)));
        upAt += L;
      }
    }
    for (std::size_t i = j; i < p.downCount; ++i) {
      storeOutputs(p.out, p.downFrom + i, flushed(d.run(lanes::loadAt<T>(downAt, 0) + kResamplerOffset)));
      downAt += L;
      for (int k = 1; k < F; ++k) {
        (void)d.run(lanes::loadAt<T>(downAt, 0));
        downAt += L;
      }
    }
    up = u;
    down = d;
  }
};

using SubSampleShaper = void (*)(double*, std::size_t, double);

// The curve of every sub-sample times the gain; lanes are independent here,
// so two values go at a time whatever they belong to.
template <class Curve>
SUNDRIFT_SSE2 void shapeSubSamples(double* values, std::size_t count, double g) {
  const Pair gain = lanes::splatPair(g);
  std::size_t i = 0;
  for (; i + 2 <= count; i += 2) lanes::store(values + i, curves::played<Curve>(lanes::loadPair(values + i) * gain));
  if (i < count) values[i] = curves::played<Curve>(values[i] * g);
}

// Sub-samples per run, in each of the two halves of the scratch.
constexpr std::size_t kRunSubSamples = kPassSubSamples / 2;

struct Oversampling {
  quillonpass::ButterworthCut* up[2];
  quillonpass::ButterworthCut* down[2];
  const float* const* in;
  float* const* out;
  std::size_t n;
  int F;
  double g;
  SubSampleShaper shape;
  double* scratch;
};

template <class T, int Order>
SUNDRIFT_SSE2 void oversampleRuns(const Oversampling& o) {
  Passes<T, Order> passes{LaneCascade<T, Order>(o.up), LaneCascade<T, Order>(o.down), o.F};
  const std::size_t F = static_cast<std::size_t>(o.F);
  const std::size_t perRun = kRunSubSamples / F;
  double* runs[2] = {o.scratch, o.scratch + kRunSubSamples * lanes::kLanes<T>};
  std::size_t previousFrom = 0, previousCount = 0;
  for (std::size_t from = 0, r = 0;; from += perRun, ++r) {
    const std::size_t count = from < o.n ? std::min(perRun, o.n - from) : 0;
    passes.run({o.in, from, count, runs[r % 2], o.out, previousFrom, previousCount, runs[(r + 1) % 2]});
    if (count == 0) break;
    o.shape(runs[r % 2], count * F * lanes::kLanes<T>, o.g);
    previousFrom = from;
    previousCount = count;
  }
  passes.up.scatter(o.up);
  passes.down.scatter(o.down);
}

using Oversampler = void (*)(const Oversampling&);

template <class T, int... Order>
constexpr std::array<Oversampler, sizeof...(Order)> oversamplers(std::integer_sequence<int, Order...>) {
  return {&oversampleRuns<T, Order>...};
}
template <std::size_t... I>
constexpr std::array<SubSampleShaper, sizeof...(I)> subSampleShapers(std::index_sequence<I...>) {
  return {&shapeSubSamples<curves::At<I>>...};
}

using SampleShaper = void (*)(const float*, float*, std::size_t, double);

template <bool DefaultEnvironment, std::size_t... I>
constexpr std::array<SampleShaper, sizeof...(I)> sampleShapers(std::index_sequence<I...>) {
  return {&shapeSamples<curves::At<I>, DefaultEnvironment>...};
}

using Orders = std::make_integer_sequence<int, kLargestKernelOrder + 1>;
constexpr auto kMonoOversamplers = oversamplers<double>(Orders{});
constexpr auto kPairOversamplers = oversamplers<Pair>(Orders{});
constexpr auto kSubSampleShapers = subSampleShapers(std::make_index_sequence<curves::kCount>{});
constexpr auto kSampleShapers = sampleShapers<false>(std::make_index_sequence<curves::kCount>{});
constexpr auto kDefaultEnvironmentSampleShapers = sampleShapers<true>(std::make_index_sequence<curves::kCount>{});

int orderOf(const quillonpass::ButterworthCut& f) { return dsp::pass::ButterworthCut::ClampOrder(f.order); }

}  // namespace

// Asked every block: a cached answer would need a guarded static, whose
// first use may wait on a lock on the audio thread.
bool blockKernelsRun() { return vantor::cpu::HasSSE2(); }

void shapeChannel(std::size_t curve, double g, std::span<const float> in, std::span<float> out) {
  const auto& shapers = lanes::defaultEnvironment() ? kDefaultEnvironmentSampleShapers : kSampleShapers;
  shapers[curve](in.data(), out.data(), std::min(in.size(), out.size()), g);
}

bool oversamplingKernelsTake(int F, std::span<const resampler> filters) {
  if (F < 2 || static_cast<std::size_t>(F) > kRunSubSamples) return false;
  if (filters.empty() || filters.size() > 2) return false;
  const int order = orderOf(filters[0].up);
  if (order > kLargestKernelOrder) return false;
  for (const resampler& r : filters) {
    if (orderOf(r.up) != order || orderOf(r.down) != order) return false;
  }
  return true;
}

void oversampleChannels(std::size_t curve, int F, double g, std::span<resampler> filters,
                        std::span<const float* const> in, std::span<float* const> out, std::size_t n,
                        PassScratch& scratch) {
  const bool pair = filters.size() == 2;
  const Oversampling o{
      {&filters[0].up, pair ? &filters[1].up : nullptr},
      {&filters[0].down, pair ? &filters[1].down : nullptr},
      in.data(),
      out.data(),
      n,
      F,
      g,
      kSubSampleShapers[curve],
      scratch.values,
  };
  (pair ? kPairOversamplers : kMonoOversamplers)[orderOf(filters[0].up)](o);
}

}  // namespace sundrift
