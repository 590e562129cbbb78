#pragma once
// The mixed-radix combine stage, written once over the radix and the vector
// width (F32x8: four columns per step; F64x4: two). Include inside the
// "avx2,fma" region, after vec_prelude.h.
//
// With a_k = x_k + x_{r-k} and b_k = x_k - x_{r-k} (k = 1 .. h, h = (r-1)/2):
//   t_p = x0 + a_1*c(p*1) + ... + a_h*c(p*h)   left to right, each product
//                                              fused with its addition
//   u_p = b_1*s(p*1) + ... + b_h*s(p*h)        the first product rounded on
//                                              its own, the others fused
//   y_p = t_p + rot(u_p), y_{r-p} = t_p - rot(u_p)
//   y0 = x0 + a_1 + ... + a_h (radix 5: (a_1 + a_2) + x0)
// where c(q) = c_q' and s(q) = ±s_q' with q' = q mod r folded into 1 .. h
// (as q or r - q, the sine negative when folded), and rot multiplies by -i
// forward and +i inverse, exactly. For radix 3, c_1 = -0.5 and s_1 = sqrt(3)/2.
// The constants are fixed bit patterns (some doubles a few units away from the
// nearest), never computed.

#include "tessel/internal/asm/amd64/complex_ops.h"
#include "tessel/internal/asm/amd64/vec_avx2.h"

namespace tessel::amd64 {
namespace {

template <int R>
struct StageBits;
template <>
struct StageBits<3> {
  static constexpr std::uint32_t c32[] = {0xBF000000u};
  static constexpr std::uint32_t s32[] = {0x3F5DB3D7u};
  static constexpr std::uint64_t c64[] = {0xBFE0000000000000u};
  static constexpr std::uint64_t s64[] = {0x3FEBB67AE8584CAAu};
};
template <>
struct StageBits<5> {
  static constexpr std::uint32_t c32[] = {0x3E9E377Au, 0xBF4F1BBDu};
  static constexpr std::uint32_t s32[] = {0x3F737871u, 0x3F167918u};
  static constexpr std::uint64_t c64[] = {0x3FD3C6EF372FE950u, 0xBFE9E3779B97F4A8u};
  static constexpr std::uint64_t s64[] = {0x3FEE6F0E134454FFu, 0x3FE2CF2304755A5Fu};
};
template <>
struct StageBits<7> {
  static constexpr std::uint32_t c32[] = {0x3F1F9D07u, 0xBE63DC87u, 0xBF66A5E5u};
  static constexpr std::uint32_t s32[] = {0x3F48261Cu, 0x3F7994E0u, 0x3EDE2602u};
  static constexpr std::uint64_t c64[] = {0x3FE3F3A0E28BEDD2u, 0xBFCC7B90E3024580u, 0xBFECD4BCA9CB5C70u};
  static constexpr std::uint64_t s64[] = {0x3FE904C37505DE4Bu, 0x3FEF329C0558E96Au, 0x3FDBC4C04D71ABC3u};
};
template <>
struct StageBits<11> {
  static constexpr std::uint32_t c32[] = {0x3F575C64u, 0x3ED4B147u, 0xBE11BAFBu, 0xBF27A4F4u, 0xBF75A155u};
  static constexpr std::uint32_t s32[] = {0x3F0A6770u, 0x3F68DDA4u, 0x3F7D64F0u, 0x3F4178CEu, 0x3E903F40u};
  static constexpr std::uint64_t c64[] = {0x3FEAEB8C8764F0BAu, 0x3FDA9628D9C712B6u, 0xBFC2375F640F44D6u,
                                          0xBFE4F49E7F775886u, 0xBFEEB42A9BCD5057u};
  static constexpr std::uint64_t s64[] = {0x3FE14CEDF8BB580Bu, 0x3FED1BB48EEE2C13u, 0x3FEFAC9E043842F0u,
                                          0x3FE82F19BB3A28A2u, 0x3FD207E7FD768DBEu};
};

alignas(32) constexpr std::uint32_t stageNegOdd[8] = {0, kSign32, 0, kSign32, 0, kSign32, 0, kSign32};
alignas(32) constexpr std::uint32_t stageNegEven[8] = {kSign32, 0, kSign32, 0, kSign32, 0, kSign32, 0};
alignas(32) constexpr std::uint64_t stagedNegOdd[4] = {0, kSign64, 0, kSign64};
alignas(32) constexpr std::uint64_t stagedNegEven[4] = {kSign64, 0, kSign64, 0};

template <typename V>
struct StageLanes;
template <>
struct StageLanes<F32x8> {
  template <int R>
  static F32x8 cosine(int k) {
    return F32x8::broadcast(std::bit_cast<float>(StageBits<R>::c32[k - 1]));
  }
  template <int R>
  static F32x8 sine(int k) {
    return F32x8::broadcast(std::bit_cast<float>(StageBits<R>::s32[k - 1]));
  }
  static F32x8 rotation(bool inverse) { return F32x8::loadBits(inverse ? stageNegEven : stageNegOdd); }
};
template <>
struct StageLanes<F64x4> {
  template <int R>
  static F64x4 cosine(int k) {
    return F64x4::broadcast(std::bit_cast<double>(StageBits<R>::c64[k - 1]));
  }
  template <int R>
  static F64x4 sine(int k) {
    return F64x4::broadcast(std::bit_cast<double>(StageBits<R>::s64[k - 1]));
  }
  static F64x4 rotation(bool inverse) { return F64x4::loadBits(inverse ? stagedNegEven : stagedNegOdd); }
};

template <typename V, int R, typename C>
void mixedRadixStage(std::span<C> out, std::span<const C> in, std::span<const C> tw, std::int64_t m, bool inverse) {
  constexpr int h = (R - 1) / 2;
  constexpr std::int64_t K = V::kComplex;
  using Lanes = StageLanes<V>;
  V cosines[h];  // c_1 .. c_h at 0 .. h-1
  V sines[h];
  for (int k = 1; k <= h; ++k) {
    cosines[k - 1] = Lanes::template cosine<R>(k);
    sines[k - 1] = Lanes::template sine<R>(k);
  }
  const V rotation = Lanes::rotation(inverse);
  const std::int64_t columns = m - m % K;
  for (std::int64_t j = 0; j < columns; j += K) {
    V x[R];
    x[0] = V::load(in.data() + j);
    for (int k = 1; k < R; ++k) {
      const std::int64_t at = k * m + j;
      x[k] = fusedProduct(V::load(tw.data() + at), split(V::load(in.data() + at)));
    }
    V a[h];  // a_1 .. a_h at 0 .. h-1, b likewise
    V b[h];
    for (int k = 1; k <= h; ++k) {
      a[k - 1] = add(x[k], x[R - k]);
      b[k - 1] = sub(x[k], x[R - k]);
    }
    V y[R];
    if constexpr (R == 5) {
      y[0] = add(add(a[0], a[1]), x[0]);
    } else {
      y[0] = x[0];
      for (int k = 0; k < h; ++k) y[0] = add(y[0], a[k]);
    }
    for (int p = 1; p <= h; ++p) {
      // k = 1 gives q = p, never folded.
      V t = fmadd(a[0], cosines[p - 1], x[0]);
      V u = mul(b[0], sines[p - 1]);
      for (int k = 2; k <= h; ++k) {
        const int q = p * k % R;
        const bool folded = q > h;
        const int at = (folded ? R - q : q) - 1;
        t = fmadd(a[k - 1], cosines[at], t);
        u = folded ? fnmadd(b[k - 1], sines[at], u) : fmadd(b[k - 1], sines[at], u);
      }
      const V r = rotate(u, rotation);
      y[p] = add(t, r);
      y[R - p] = sub(t, r);
    }
    for (int p = 0; p < R; ++p) store(out.data() + p * m + j, y[p]);
  }
  clearUpperState();
}

}  // namespace
}  // namespace tessel::amd64
