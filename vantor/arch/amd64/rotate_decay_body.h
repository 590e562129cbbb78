#pragma once
// The rotate-and-decay kernels on 32-bit floats, written once for every
// vector width F (F32x4, F32x8). Include inside the level's target region,
// after its vec_*.h. Each takes n >= 0 elements: whole vectors from the
// start, then the remaining 0 to kLanes - 1 one by one, with the same
// expressions, so every element rounds as the portable code rounds it.

namespace vantor::amd64 {
namespace {

template <typename T>
struct Rotated {
  T re, im;
};

// (r, m) rotated by (c, s) and decayed by d, for vectors or scalars: both
// products first, then their difference or sum, then the product with d.
template <typename T>
Rotated<T> rotateDecay(T r, T m, T c, T s, T d) {
  return {(c * r - s * m) * d, (s * r + c * m) * d};
}

// Rotates and decays re and im; with kAccumulate, then acc[i] = weight[i] *
// re[i] + acc[i] with the new re[i] (acc and weight are not read otherwise).
template <typename F, bool kAccumulate>
void rotateDecayBlock(float* acc, float* re, float* im, const float* cos, const float* sin,
                      const float* decay, const float* weight, std::size_t n) {
  std::size_t i = 0;
  for (; i + F::kLanes <= n; i += F::kLanes) {
    const Rotated<F> x = rotateDecay(F::load(re + i), F::load(im + i), F::load(cos + i),
                                     F::load(sin + i), F::load(decay + i));
    store(re + i, x.re);
    store(im + i, x.im);
    if constexpr (kAccumulate) store(acc + i, F::load(weight + i) * x.re + F::load(acc + i));
  }
  for (; i < n; ++i) {
    const Rotated<float> x = rotateDecay(re[i], im[i], cos[i], sin[i], decay[i]);
    re[i] = x.re;
    im[i] = x.im;
    if constexpr (kAccumulate) acc[i] = weight[i] * x.re + acc[i];
  }
}

template <typename F>
void rotateDecayComplexF32(float* re, float* im, const float* cos, const float* sin,
                           const float* decay, std::size_t n) {
  rotateDecayBlock<F, false>(nullptr, re, im, cos, sin, decay, nullptr, n);
}

template <typename F>
void rotateDecayAccumulateF32(float* acc, float* re, float* im, const float* cos, const float* sin,
                              const float* decay, const float* weight, std::size_t n) {
  rotateDecayBlock<F, true>(acc, re, im, cos, sin, decay, weight, n);
}

}  // namespace
}  // namespace vantor::amd64
