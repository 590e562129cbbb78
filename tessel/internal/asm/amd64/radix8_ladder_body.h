#pragma once
// The radix-8 ladder, written once for every backend. Include inside the
// backend's target region after its vector header and its lane header
// (avx2/radix8_ladder_lanes.h or avx512/radix8_ladder_lanes.h), which supply
// LadderLanes<V>: the minimum size, the sign masks and sqrt(1/2) at the
// vector's width, how the first stage fetches the eight inputs of K groups
// (K = V::kComplex) and how it stores their outputs group by group, and how
// many vectors of columns a radix-8 stage takes per step. Those only move
// data or order independent columns; every arithmetic operation is here, the same per element
// for every width, so the AVX2 and AVX-512 kernels of one precision give the
// same numbers.
//
// s = -i forward, +i inverse: rotate() with the NegOdd mask gives -i*x, with
// the NegEven mask +i*x, and the inverse exchanges the two. Twiddle products
// are fused products with the prepared table's entries, which already carry
// the direction.

#include "tessel/internal/asm/amd64/complex_ops.h"

namespace tessel::amd64 {
namespace {

template <typename V>
struct Radix8Butterfly {
  V rotateS;  // the mask with which rotate() multiplies by s
  V root2;    // sqrt(1/2) in every slot

  void operator()(V (&x)[8]) const {
    const V a0 = add(x[0], x[4]);
    const V b0 = sub(x[0], x[4]);
    const V a2 = add(x[2], x[6]);
    const V b2 = sub(x[2], x[6]);
    const V a1 = add(x[1], x[5]);
    const V b1 = sub(x[1], x[5]);
    const V a3 = add(x[3], x[7]);
    const V b3 = sub(x[3], x[7]);

    const V sb2 = rotate(b2, rotateS);
    const V e0 = add(a0, a2);
    const V e2 = sub(a0, a2);
    const V e1 = add(b0, sb2);
    const V e3 = sub(b0, sb2);

    const V sb3 = rotate(b3, rotateS);
    const V o0 = add(a1, a3);
    const V o2 = sub(a1, a3);
    const V o1 = add(b1, sb3);
    const V o3 = sub(b1, sb3);

    const V t1 = mul(add(rotate(o1, rotateS), o1), root2);
    const V t2 = rotate(o2, rotateS);
    const V t3 = mul(sub(rotate(o3, rotateS), o3), root2);

    x[0] = add(e0, o0);
    x[4] = sub(e0, o0);
    x[1] = add(e1, t1);
    x[5] = sub(e1, t1);
    x[2] = add(e2, t2);
    x[6] = sub(e2, t2);
    x[3] = add(e3, t3);
    x[7] = sub(e3, t3);
  }
};

template <typename V, typename C>
inline V twiddled(const C* x, const C* w) {
  return fusedProduct(V::load(x), split(V::load(w)));
}

template <typename V, typename C>
bool radix8Ladder(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch,
                  std::span<const std::int32_t> groupIndex, std::int64_t c, bool inverse, typename V::Real scale) {
  using Lanes = LadderLanes<V>;
  constexpr std::int64_t K = V::kComplex;
  if (!acceptsGeneric(dst, src, twiddle, scratch, groupIndex, GenericShape{Lanes::kMinimum, 8, 8})) {
    clearUpperState();
    return false;
  }
  const std::int64_t n = length(src);
  C* work = workBuffer(dst, src, scratch).data();
  const C* tw = twiddle.data();
  const V negOdd = Lanes::negOdd();
  const V negEven = Lanes::negEven();
  const V rotateS = inverse ? negEven : negOdd;
  const Radix8Butterfly<V> butterfly{rotateS, Lanes::root2()};

  // First stage: K groups per step, read through the group indices at the
  // stride n/8, scaled, stored group after group.
  const V scaleBy = V::broadcast(scale);
  for (std::int64_t g = 0; g < n / 8; g += K) {
    V x[8];
    Lanes::loadGroups(x, src.data(), groupIndex.data() + g, n);
    butterfly(x);
    for (V& y : x) y = mul(y, scaleBy);
    Lanes::storeGroups(work + 8 * g, x);
  }

  // Radix-8 stages of span f over every block of the work buffer.
  std::int64_t t = 0;
  for (std::int64_t f = 64; f <= c; f *= 8) {
    const std::int64_t g = f / 8;
    const C* stageTw = tw + t;
    for (std::int64_t b = 0; b < n; b += f) {
      for (std::int64_t j = 0; j < g; j += K * Lanes::kColumnsPerStep) {
        for (int h = 0; h < Lanes::kColumnsPerStep; ++h) {
          C* column = work + b + j + h * K;
          const C* columnTw = stageTw + j + h * K;
          V x[8];
          x[0] = V::load(column);
          for (std::int64_t k = 1; k < 8; ++k) x[k] = twiddled<V>(column + k * g, columnTw + (k - 1) * g);
          butterfly(x);
          for (std::int64_t k = 0; k < 8; ++k) store(column + k * g, x[k]);
        }
      }
    }
    t += 7 * g;
  }

  // The radix-2 or radix-4 stage that joins the parts (t is now c - 8).
  if (2 * c == n) {
    const std::int64_t h = n / 2;
    for (std::int64_t j = 0; j < h; j += K) {
      const V x0 = V::load(work + j);
      const V x1 = twiddled<V>(work + h + j, tw + t + j);
      store(work + j, add(x1, x0));
      store(work + h + j, sub(x0, x1));
    }
  } else if (c != n) {
    const std::int64_t q = n / 4;
    for (std::int64_t j = 0; j < q; j += K) {
      const V x0 = V::load(work + j);
      const V x1 = twiddled<V>(work + q + j, tw + t + j);
      const V x2 = twiddled<V>(work + 2 * q + j, tw + t + q + j);
      const V x3 = twiddled<V>(work + 3 * q + j, tw + t + 2 * q + j);
      const V s02 = add(x0, x2);
      const V d02 = sub(x0, x2);
      const V s13 = add(x1, x3);
      const V sd13 = rotate(sub(x1, x3), rotateS);
      store(work + j, add(s02, s13));
      store(work + q + j, add(d02, sd13));
      store(work + 2 * q + j, sub(s02, s13));
      store(work + 3 * q + j, sub(d02, sd13));
    }
  }

  if (work != dst.data()) {
    for (std::int64_t i = 0; i < n; i += K) store(dst.data() + i, V::load(work + i));
  }
  clearUpperState();
  return true;
}

}  // namespace
}  // namespace tessel::amd64
