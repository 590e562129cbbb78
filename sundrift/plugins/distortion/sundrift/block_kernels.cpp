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

template <class Curve>
SUNDRIFT_SSE2 void shapeSamples(const float* in, float* out, std::size_t n, double g) {
  const Pair gain = lanes::splatPair(g);
  std::size_t j = 0;
  for (; j + 2 <= n; j += 2) {
    const Pair x{_mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + j))))};
    lanes::storeRounded(out + j, curves::played<Curve>(gain * x));
  }
  if (j < n) out[j] = base::toFloat32(curves::played<Curve>(g * static_cast<double>(in[j])));
}

// --- oversampling F > 1, in three passes over a run of input samples

// Sub-sample t of lane l sits at buf[t * kLanes + l].
template <class T>
SUNDRIFT_SSE2 T inputsAt(const float* const* in, std::size_t j) {
  if constexpr (lanes::kLanes<T> == 1) {
    return static_cast<double>(in[0][j]);
  } else {
    return lanes::pairOf(static_cast<double>(in[0][j]), static_cast<double>(in[1][j]));
  }
}

// Each input sample scaled by F and raised by the offset, then F - 1
// negated offsets, through the interpolation filters.
template <class T, int Order>
SUNDRIFT_SSE2 void interpolate(quillonpass::ButterworthCut* const* up, const float* const* in, std::size_t from,
                               std::size_t n, int F, double* buf) {
  LaneCascade<T, Order> c(up);
  const T scale = lanes::splat<T>(static_cast<double>(F));
  const T offset = lanes::splat<T>(kResamplerOffset);
  const T negated = lanes::splat<T>(-kResamplerOffset);
  constexpr std::size_t L = lanes::kLanes<T>;
  double* at = buf;
  for (std::size_t j = 0; j < n; ++j) {
    lanes::store(at, flushed(c.run(inputsAt<T>(in, from + j) * scale + offset)));
    at += L;
    for (int k = 1; k < F; ++k) {
      lanes::store(at, flushed(c.run(negated)));
      at += L;
    }
  }
  c.scatter(up);
}

// The curve of every sub-sample times the gain; lanes are independent here,
// so two values go at a time whatever they belong to.
template <class Curve>
SUNDRIFT_SSE2 void shapeSubSamples(double* values, std::size_t count, double g) {
  const Pair gain = lanes::splatPair(g);
  std::size_t i = 0;
  for (; i + 2 <= count; i += 2) lanes::store(values + i, curves::played<Curve>(lanes::loadPair(values + i) * gain));
  if (i < count) values[i] = curves::played<Curve>(values[i] * g);
}

// The decimation filters over the shaped sub-samples, the first of each
// group raised by the offset; that one's output, rounded to 32-bit, is the
// output sample.
template <class T, int Order>
SUNDRIFT_SSE2 void decimate(quillonpass::ButterworthCut* const* down, double* buf, std::size_t from,
                            std::size_t n, int F, float* const* out) {
  LaneCascade<T, Order> c(down);
  constexpr std::size_t L = lanes::kLanes<T>;
  const double* at = buf;
  for (std::size_t j = 0; j < n; ++j) {
    const T y = flushed(c.run(lanes::loadAt<T>(at, 0) + kResamplerOffset));
    at += L;
    for (std::size_t l = 0; l < L; ++l) out[l][from + j] = base::toFloat32(lanes::lane(y, l));
    for (int k = 1; k < F; ++k) {
      (void)c.run(lanes::loadAt<T>(at, 0));
      at += L;
    }
  }
  c.scatter(down);
}

using Interpolator = void (*)(quillonpass::ButterworthCut* const*, const float* const*, std::size_t, std::size_t,
                              int, double*);
using Decimator = void (*)(quillonpass::ButterworthCut* const*, double*, std::size_t, std::size_t, int,
                           float* const*);
using SubSampleShaper = void (*)(double*, std::size_t, double);
using SampleShaper = void (*)(const float*, float*, std::size_t, double);

template <class T, int... Order>
constexpr std::array<Interpolator, sizeof...(Order)> interpolators(std::integer_sequence<int, Order...>) {
  return {&interpolate<T, Order>...};
}
template <class T, int... Order>
constexpr std::array<Decimator, sizeof...(Order)> decimators(std::integer_sequence<int, Order...>) {
  return {&decimate<T, Order>...};
}
template <std::size_t... I>
constexpr std::array<SubSampleShaper, sizeof...(I)> subSampleShapers(std::index_sequence<I...>) {
  return {&shapeSubSamples<curves::At<I>>...};
}
template <std::size_t... I>
constexpr std::array<SampleShaper, sizeof...(I)> sampleShapers(std::index_sequence<I...>) {
  return {&shapeSamples<curves::At<I>>...};
}

using Orders = std::make_integer_sequence<int, kLargestKernelOrder + 1>;
constexpr auto kMonoInterpolators = interpolators<double>(Orders{});
constexpr auto kPairInterpolators = interpolators<Pair>(Orders{});
constexpr auto kMonoDecimators = decimators<double>(Orders{});
constexpr auto kPairDecimators = decimators<Pair>(Orders{});
constexpr auto kSubSampleShapers = subSampleShapers(std::make_index_sequence<curves::kCount>{});
constexpr auto kSampleShapers = sampleShapers(std::make_index_sequence<curves::kCount>{});

int orderOf(const quillonpass::ButterworthCut& f) { return dsp::pass::ButterworthCut::ClampOrder(f.order); }

}  // namespace

bool blockKernelsRun() {
  static const bool run = vantor::cpu::HasSSE2();
  return run;
}

void shapeChannel(std::size_t curve, double g, std::span<const float> in, std::span<float> out) {
  kSampleShapers[curve](in.data(), out.data(), std::min(in.size(), out.size()), g);
}

bool oversamplingKernelsTake(std::span<const resampler> filters) {
  if (filters.empty() || filters.size() > 2) return false;
  const int up = orderOf(filters[0].up);
  const int down = orderOf(filters[0].down);
  if (up > kLargestKernelOrder || down > kLargestKernelOrder) return false;
  return filters.size() == 1 || (orderOf(filters[1].up) == up && orderOf(filters[1].down) == down);
}

void oversampleChannels(std::size_t curve, int F, double g, std::span<resampler> filters,
                        std::span<const float* const> in, std::span<float* const> out, std::size_t n,
                        PassScratch& scratch) {
  const bool pair = filters.size() == 2;
  quillonpass::ButterworthCut* up[2] = {&filters[0].up, pair ? &filters[1].up : nullptr};
  quillonpass::ButterworthCut* down[2] = {&filters[0].down, pair ? &filters[1].down : nullptr};
  const Interpolator interpolator = (pair ? kPairInterpolators : kMonoInterpolators)[orderOf(filters[0].up)];
  const Decimator decimator = (pair ? kPairDecimators : kMonoDecimators)[orderOf(filters[0].down)];
  const SubSampleShaper shaper = kSubSampleShapers[curve];
  const std::size_t lanes = pair ? 2 : 1;
  const std::size_t run = kPassSubSamples / static_cast<std::size_t>(F);
  double* buf = scratch.values;
  for (std::size_t from = 0; from < n; from += run) {
    const std::size_t m = std::min(run, n - from);
    interpolator(up, in.data(), from, m, F, buf);
    shaper(buf, m * static_cast<std::size_t>(F) * lanes, g);
    decimator(down, buf, from, m, F, out.data());
  }
}

}  // namespace sundrift
