/*
 * Runs the three-way part of a 384-point transform in place: 128 radix-3 butterflies across the
 * three 128-element thirds of the data, and the twiddle multiplication of the second and third
 * thirds. The two templates share no state and neither scales the result by a length. Both take
 * their constants, masks and strided twiddle load from Size384Lanes, so the arithmetic is the same
 * in either precision.
 */
#pragma once
// The 384-point helper kernels written once for F32x8 (four elements per
// step) and F64x4 (two). Include inside an "avx2,fma" region, after
// vec_prelude.h.

#include "tessel/internal/asm/amd64/complex_ops.h"
#include "tessel/internal/asm/amd64/vec_avx2.h"

namespace tessel::amd64 {
namespace {

constexpr std::uint32_t kSqrt3Half32 = 0x3F5DB3D7u;
constexpr std::uint64_t kSqrt3Half64 = 0x3FEBB67AE8584CAAu;
constexpr float r3Half384 = -0.5f;
alignas(32) constexpr std::uint32_t r3Sqrt3Half384[8] = {kSqrt3Half32, kSqrt3Half32, kSqrt3Half32, kSqrt3Half32,
                                                         kSqrt3Half32, kSqrt3Half32, kSqrt3Half32, kSqrt3Half32};
alignas(32) constexpr std::uint64_t r3dSqrt3Half384[4] = {kSqrt3Half64, kSqrt3Half64, kSqrt3Half64, kSqrt3Half64};
alignas(32) constexpr std::uint32_t conjMask384[8] = {0, kSign32, 0, kSign32, 0, kSign32, 0, kSign32};
alignas(32) constexpr std::uint64_t conjMask384f64[4] = {0, kSign64, 0, kSign64};

// Supplies what depends on the vector's width; there is no general definition, so another vector
// type fails to compile.
template <typename V>
struct Size384Lanes;
template <>
struct Size384Lanes<F32x8> {
  // Returns -0.5, sign included, so the butterfly adds the product where the formula subtracts
  // half the sum.
  static F32x8 half() { return F32x8::broadcast(r3Half384); }
  static F32x8 sqrt3Half() { return F32x8::loadBits(r3Sqrt3Half384); }
  static F32x8 conjMask() { return F32x8::loadBits(conjMask384); }
  // The sign bit in the imaginary slots (the -i rotation) or the real ones.
  static F32x8 rotationMask(bool inverse) {
    const F32x8 sign = F32x8::broadcast(signbit32);
    return inverse ? blend<0x55>(F32x8::zero(), sign) : blend<0xAA>(F32x8::zero(), sign);
  }
  // twiddle[2j], twiddle[2j + 2], twiddle[2j + 4], twiddle[2j + 6].
  static F32x8 everyOther(const Complex64* at) {
    alignas(16) static constexpr std::int32_t kEven[4] = {0, 2, 4, 6};
    return gatherComplex(at, I32x4::load(kEven));
  }
};
template <>
struct Size384Lanes<F64x4> {
  static F64x4 half() { return F64x4::broadcast(-0.5); }
  static F64x4 sqrt3Half() { return F64x4::loadBits(r3dSqrt3Half384); }
  static F64x4 conjMask() { return F64x4::loadBits(conjMask384f64); }
  static F64x4 rotationMask(bool inverse) {
    const F64x4 sign = F64x4::broadcast(signbit64);
    return inverse ? blend<0x5>(F64x4::zero(), sign) : blend<0xA>(F64x4::zero(), sign);
  }
  // Two elements fill this vector, at[0] and at[2], so two plain loads replace the gather.
  static F64x4 everyOther(const Complex128* at) { return F64x4::combine(F64x2::load(at), F64x2::load(at + 2)); }
};

// Column j combines d[j], d[j + 128] and d[j + 256] and writes back to the same places. Inputs (0,
// 1, 0) forward give t1 = t2 = 1, h = -0.5 and u = -0.866i, hence outputs 1, -0.5 - 0.866i and
// -0.5 + 0.866i. The inverse flips the sign of u, which exchanges the last two. Data shorter than
// 384 is left unchanged, with no signal to the caller.
template <typename V, typename C>
void radix3Butterflies384(std::span<C> data, bool inverse) {
  if (data.size() < 384) return;
  using Lanes = Size384Lanes<V>;
  const V half = Lanes::half();
  const V sqrt3Half = Lanes::sqrt3Half();
  const V rotation = Lanes::rotationMask(inverse);
  C* d = data.data();
  for (int j = 0; j < 128; j += V::kComplex) {
    const V x0 = V::load(d + j);
    const V x1 = V::load(d + j + 128);
    const V x2 = V::load(d + j + 256);
    const V t1 = add(x1, x2);
    const V t2 = sub(x1, x2);
    store(d + j, add(x0, t1));
    const V h = add(x0, mul(t1, half));
    const V u = mul(rotate(t2, rotation), sqrt3Half);
    store(d + j + 128, add(h, u));
    store(d + j + 256, sub(h, u));
  }
  clearUpperState();
}

// Multiplies element 128 + j by tw[j] and element 256 + j by tw[2j]; the first third needs no
// factor. The last step reads up to tw[254], so the caller must supply at least 255 twiddles.
template <typename V, typename C>
void applyTwiddle384(std::span<C> data, std::span<const C> twiddle, bool conjugate) {
  if (data.size() < 384) return;
  using Lanes = Size384Lanes<V>;
  // XOR with zero changes nothing, so one loop serves both the plain and the conjugated factors.
  const V conj = conjugate ? Lanes::conjMask() : V::zero();
  C* d = data.data();
  const C* tw = twiddle.data();
  for (int j = 0; j < 128; j += V::kComplex) {
    const V w1 = xorBits(V::load(tw + j), conj);
    const V w2 = xorBits(Lanes::everyOther(tw + 2 * j), conj);
    store(d + 128 + j, fusedProduct(w1, split(V::load(d + 128 + j))));
    store(d + 256 + j, fusedProduct(w2, split(V::load(d + 256 + j))));
  }
  clearUpperState();
}

}  // namespace
}  // namespace tessel::amd64
