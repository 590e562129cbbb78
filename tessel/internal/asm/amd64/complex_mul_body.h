#pragma once
// The vector body of the element-wise complex multiply, for F32x8 and F64x4.
// Include inside an "avx2,fma" region, after vec_prelude.h.

#include "tessel/internal/asm/amd64/complex_ops.h"
#include "tessel/internal/asm/amd64/vec_avx2.h"

namespace tessel::amd64 {
namespace {

// Multiplies whole vectors from the start; answers where it stopped.
template <typename V, typename C>
std::size_t complexMulBody(std::span<C> dst, std::span<const C> second) {
  constexpr std::size_t K = V::kComplex;
  std::size_t i = 0;
  for (; dst.size() - i >= K; i += K) {
    const V d = V::load(dst.data() + i);
    const V s = V::load(second.data() + i);
    store(dst.data() + i, fusedProduct(s, split(d)));
  }
  return i;
}

}  // namespace
}  // namespace tessel::amd64
