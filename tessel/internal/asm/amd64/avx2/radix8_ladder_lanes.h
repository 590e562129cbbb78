#pragma once
// The radix-8 ladder's lanes at 256 bits (see radix8_ladder_body.h): the AVX2
// single-precision kernel takes four groups per first-stage step, each input
// by one gather; the double-precision kernel two groups, reading only the
// even group's index (the odd group starts max(n/64, 1) further on). Include
// inside an "avx2,fma" region after vec_avx2.h.

namespace tessel::amd64 {
namespace {

alignas(32) constexpr std::uint32_t r8NegOdd[8] = {0, kSign32, 0, kSign32, 0, kSign32, 0, kSign32};
alignas(32) constexpr std::uint32_t r8NegEven[8] = {kSign32, 0, kSign32, 0, kSign32, 0, kSign32, 0};
alignas(32) constexpr std::uint64_t r8dNegOdd[4] = {0, kSign64, 0, kSign64};
alignas(32) constexpr std::uint64_t r8dNegEven[4] = {kSign64, 0, kSign64, 0};
constexpr std::uint32_t kRoot2Bits32 = 0x3F3504F3u;
constexpr std::uint64_t kRoot2Bits64 = 0x3FE6A09E667F3BCDu;
alignas(32) constexpr std::uint32_t r8Root2f32[8] = {kRoot2Bits32, kRoot2Bits32, kRoot2Bits32, kRoot2Bits32,
                                                     kRoot2Bits32, kRoot2Bits32, kRoot2Bits32, kRoot2Bits32};
alignas(32) constexpr std::uint64_t r8Root2f64[4] = {kRoot2Bits64, kRoot2Bits64, kRoot2Bits64, kRoot2Bits64};

template <typename V>
struct LadderLanes;

template <>
struct LadderLanes<F32x8> {
  static constexpr int kColumnsPerStep = 1;
  static constexpr std::int64_t kMinimum = 32;
  static F32x8 negOdd() { return F32x8::loadBits(r8NegOdd); }
  static F32x8 negEven() { return F32x8::loadBits(r8NegEven); }
  static F32x8 root2() { return F32x8::loadBits(r8Root2f32); }

  // Lane l of x[k] = src[groups[l] + k*n/8].
  static void loadGroups(F32x8 (&x)[8], const Complex64* src, const std::int32_t* groups, std::int64_t n) {
    const I32x4 p = I32x4::load(groups);
    for (std::int64_t k = 0; k < 8; ++k) x[k] = gatherComplex(src + k * (n / 8), p);
  }

  // Group l's outputs y[0..7] (lane l of each) to out[8l .. 8l+7].
  static void storeGroups(Complex64* out, const F32x8 (&y)[8]) {
    for (int h = 0; h < 8; h += 4) {
      const F32x8 t0 = unpackLo(y[h], y[h + 1]);      // groups 0, 2: y_h, y_h+1
      const F32x8 t1 = unpackHi(y[h], y[h + 1]);      // groups 1, 3
      const F32x8 t2 = unpackLo(y[h + 2], y[h + 3]);  // groups 0, 2: y_h+2, y_h+3
      const F32x8 t3 = unpackHi(y[h + 2], y[h + 3]);  // groups 1, 3
      store(out + h, permuteHalves<0x20>(t0, t2));
      store(out + 8 + h, permuteHalves<0x20>(t1, t3));
      store(out + 16 + h, permuteHalves<0x31>(t0, t2));
      store(out + 24 + h, permuteHalves<0x31>(t1, t3));
    }
  }
};

template <>
struct LadderLanes<F64x4> {
  static constexpr int kColumnsPerStep = 1;
  static constexpr std::int64_t kMinimum = 32;
  static F64x4 negOdd() { return F64x4::loadBits(r8dNegOdd); }
  static F64x4 negEven() { return F64x4::loadBits(r8dNegEven); }
  static F64x4 root2() { return F64x4::loadBits(r8Root2f64); }

  static void loadGroups(F64x4 (&x)[8], const Complex128* src, const std::int32_t* groups, std::int64_t n) {
    const std::int64_t stride = n / 8;
    const Complex128* a = src + groups[0];
    const Complex128* b = a + (n / 64 > 1 ? n / 64 : 1);
    for (std::int64_t k = 0; k < 8; ++k)
      x[k] = F64x4::combine(F64x2::load(a + k * stride), F64x2::load(b + k * stride));
  }

  static void storeGroups(Complex128* out, const F64x4 (&y)[8]) {
    for (int k = 0; k < 8; k += 2) {
      store(out + k, permuteHalves<0x20>(y[k], y[k + 1]));
      store(out + 8 + k, permuteHalves<0x31>(y[k], y[k + 1]));
    }
  }
};

}  // namespace
}  // namespace tessel::amd64
