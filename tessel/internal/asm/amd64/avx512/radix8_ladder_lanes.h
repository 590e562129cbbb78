#pragma once
// The radix-8 ladder's lanes at 512 bits (see radix8_ladder_body.h), for the
// native and the emulated backend alike: the single-precision kernel takes
// eight groups per first-stage step, each input by one masked gather; the
// double-precision kernel four groups, their indices read one by one, each
// input assembled from four 16-byte loads. Include inside the backend's
// region after its vector header (vec_avx512.h or vec_avx512_emulated.h).

namespace tessel::amd64 {
namespace {

constexpr std::uint32_t kRoot2Bits32 = 0x3F3504F3u;
constexpr std::uint64_t kRoot2Bits64 = 0x3FE6A09E667F3BCDu;
alignas(64) constexpr std::uint32_t r8zNegOdd[16] = {0, kSign32, 0, kSign32, 0, kSign32, 0, kSign32,
                                                     0, kSign32, 0, kSign32, 0, kSign32, 0, kSign32};
alignas(64) constexpr std::uint32_t r8zNegEven[16] = {kSign32, 0, kSign32, 0, kSign32, 0, kSign32, 0,
                                                      kSign32, 0, kSign32, 0, kSign32, 0, kSign32, 0};
alignas(64) constexpr std::uint64_t r8eNegOdd[8] = {0, kSign64, 0, kSign64, 0, kSign64, 0, kSign64};
alignas(64) constexpr std::uint64_t r8eNegEven[8] = {kSign64, 0, kSign64, 0, kSign64, 0, kSign64, 0};
alignas(64) constexpr std::uint32_t r8zRoot2f32[16] = {
    kRoot2Bits32, kRoot2Bits32, kRoot2Bits32, kRoot2Bits32, kRoot2Bits32, kRoot2Bits32, kRoot2Bits32, kRoot2Bits32,
    kRoot2Bits32, kRoot2Bits32, kRoot2Bits32, kRoot2Bits32, kRoot2Bits32, kRoot2Bits32, kRoot2Bits32, kRoot2Bits32};
alignas(64) constexpr std::uint64_t r8eRoot2f64[8] = {kRoot2Bits64, kRoot2Bits64, kRoot2Bits64, kRoot2Bits64,
                                                      kRoot2Bits64, kRoot2Bits64, kRoot2Bits64, kRoot2Bits64};

template <typename V>
struct LadderLanes;

template <>
struct LadderLanes<F32x16> {
  static constexpr int kColumnsPerStep = 1;
  static constexpr std::int64_t kMinimum = 64;
  static F32x16 negOdd() { return F32x16::loadBits(r8zNegOdd); }
  static F32x16 negEven() { return F32x16::loadBits(r8zNegEven); }
  static F32x16 root2() { return F32x16::loadBits(r8zRoot2f32); }

  // Lane l of x[k] = src[groups[l] + k*n/8].
  static void loadGroups(F32x16 (&x)[8], const Complex64* src, const std::int32_t* groups, std::int64_t n) {
    const I32x8 p = I32x8::load(groups);
    for (std::int64_t k = 0; k < 8; ++k) {
      x[k] = maskGatherComplex(F32x16::zero(), Mask8{0xFF}, src + k * (n / 8), p);
    }
  }

  // Group l's outputs y[0..7] (lane l of each) to out[8l .. 8l+7]: pairs of
  // outputs interleaved per 128-bit block, then the blocks transposed.
  static void storeGroups(Complex64* out, const F32x16 (&y)[8]) {
    constexpr int kEvenBlocks = 0x88;  // blocks 0, 2 of a, then 0, 2 of b
    constexpr int kOddBlocks = 0xDD;   // blocks 1, 3 of a, then 1, 3 of b
    for (int odd = 0; odd < 2; ++odd) {
      // Block b of u[m] holds (y[2m], y[2m+1]) of group 2b + odd.
      F32x16 u[4];
      for (int m = 0; m < 4; ++m) u[m] = odd ? unpackHi(y[2 * m], y[2 * m + 1]) : unpackLo(y[2 * m], y[2 * m + 1]);
      const F32x16 a = shuffleBlocks<kEvenBlocks>(u[0], u[1]);  // groups 0, 4 of u0 | of u1
      const F32x16 b = shuffleBlocks<kOddBlocks>(u[0], u[1]);   // groups 2, 6
      const F32x16 c = shuffleBlocks<kEvenBlocks>(u[2], u[3]);
      const F32x16 d = shuffleBlocks<kOddBlocks>(u[2], u[3]);
      store(out + 8 * (0 + odd), shuffleBlocks<kEvenBlocks>(a, c));
      store(out + 8 * (4 + odd), shuffleBlocks<kOddBlocks>(a, c));
      store(out + 8 * (2 + odd), shuffleBlocks<kEvenBlocks>(b, d));
      store(out + 8 * (6 + odd), shuffleBlocks<kOddBlocks>(b, d));
    }
  }
};

template <>
struct LadderLanes<F64x8> {
  // Two four-wide halves of eight columns per radix-8 step.
  static constexpr int kColumnsPerStep = 2;
  static constexpr std::int64_t kMinimum = 32;
  static F64x8 negOdd() { return F64x8::loadBits(r8eNegOdd); }
  static F64x8 negEven() { return F64x8::loadBits(r8eNegEven); }
  static F64x8 root2() { return F64x8::loadBits(r8eRoot2f64); }

  static void loadGroups(F64x8 (&x)[8], const Complex128* src, const std::int32_t* groups, std::int64_t n) {
    const std::int64_t stride = n / 8;
    const Complex128* p0 = src + groups[0];
    const Complex128* p1 = src + groups[1];
    const Complex128* p2 = src + groups[2];
    const Complex128* p3 = src + groups[3];
    for (std::int64_t k = 0; k < 8; ++k) {
      const std::int64_t at = k * stride;
      x[k] = F64x8::combine(F64x4::combine(F64x2::load(p0 + at), F64x2::load(p1 + at)),
                            F64x4::combine(F64x2::load(p2 + at), F64x2::load(p3 + at)));
    }
  }

  // Each 128-bit block is one complex value: a 4 x 4 block transpose per
  // half of the outputs.
  static void storeGroups(Complex128* out, const F64x8 (&y)[8]) {
    constexpr int kLowBlocks = 0x44;   // blocks 0, 1 of a, then 0, 1 of b
    constexpr int kHighBlocks = 0xEE;  // blocks 2, 3 of a, then 2, 3 of b
    constexpr int kEvenBlocks = 0x88;
    constexpr int kOddBlocks = 0xDD;
    for (int h = 0; h < 8; h += 4) {
      const F64x8 a = shuffleBlocks<kLowBlocks>(y[h], y[h + 1]);   // groups 0, 1 of y_h | of y_h+1
      const F64x8 b = shuffleBlocks<kHighBlocks>(y[h], y[h + 1]);  // groups 2, 3
      const F64x8 c = shuffleBlocks<kLowBlocks>(y[h + 2], y[h + 3]);
      const F64x8 d = shuffleBlocks<kHighBlocks>(y[h + 2], y[h + 3]);
      store(out + h, shuffleBlocks<kEvenBlocks>(a, c));
      store(out + 8 + h, shuffleBlocks<kOddBlocks>(a, c));
      store(out + 16 + h, shuffleBlocks<kEvenBlocks>(b, d));
      store(out + 24 + h, shuffleBlocks<kOddBlocks>(b, d));
    }
  }
};

}  // namespace
}  // namespace tessel::amd64
