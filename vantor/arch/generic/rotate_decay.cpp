/*
 * Portable float rotate-and-decay: each pair (re, im) is turned by its cos and sin, multiplied by
 * its decay and replaced in place, after a length check that throws before anything is written.
 */
#include <cstddef>

#include "vantor/arch/generic/ops.h"
#include "vantor/internal/registry/contract.h"

namespace vantor::generic {

void RotateDecayComplexF32(std::span<float> re, std::span<float> im, std::span<const float> cos,
                           std::span<const float> sin, std::span<const float> decay) {
  registry::requireSameLength(re.size(), {im.size(), cos.size(), sin.size(), decay.size()});
  for (std::size_t i = 0; i < re.size(); ++i) {
    // The pair is copied out first because the new im needs the old re after re[i] has been
    // overwritten.
    const float r = re[i];
    const float m = im[i];
    re[i] = (cos[i] * r - sin[i] * m) * decay[i];
    im[i] = (sin[i] * r + cos[i] * m) * decay[i];
  }
}

void RotateDecayAccumulateF32(std::span<float> acc, std::span<float> re, std::span<float> im,
                              std::span<const float> cos, std::span<const float> sin,
                              std::span<const float> decay, std::span<const float> weight) {
  registry::requireSameLength(
      acc.size(), {re.size(), im.size(), cos.size(), sin.size(), decay.size(), weight.size()});
  for (std::size_t i = 0; i < acc.size(); ++i) {
    const float r = re[i];
    const float m = im[i];
    re[i] = (cos[i] * r - sin[i] * m) * decay[i];
    im[i] = (sin[i] * r + cos[i] * m) * decay[i];
    // Must follow the update of re[i], since the weight applies to the new value: acc 10, weight 1
    // and new re -1.5 give 8.5.
    acc[i] = weight[i] * re[i] + acc[i];
  }
}

}  // namespace vantor::generic
