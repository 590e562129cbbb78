// The 256-bit and 128-bit data movements and the add-subtract of the vector
// layer that the emulated 512-bit backend does not exercise, slot by slot
// against a model of the instruction. (The rest of vec_avx2.h is held to the
// scalar model through vec_avx512_emulated_test.cpp, which is built from it.)

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>

#include "tessel/internal/asm/amd64/vec_prelude.h"
#include "tessel/internal/cpu/features.h"

SUNDRIFT_TARGET_REGION_BEGIN("avx2,fma")
#include "tessel/internal/asm/amd64/vec_avx2.h"

namespace tessel::amd64 {
namespace {

enum class Move {
  Shuffle1B,
  BlendA5,
  SwapHalves,
  PermuteHalves21,
  PermuteComplexD8,
  PermuteSlots,
  AddSub,
  Shuffle128,
  Blend128,
  AddSub128,
  UnpackLo128,
  UnpackHi128
};

void runMove(Move move, const float* a, const float* b, const std::int32_t* idx, float* out) {
  const F32x8 x = F32x8::load(a), y = F32x8::load(b);
  const F32x4 xs = F32x4::load(a), ys = F32x4::load(b);
  F32x8 r = x;
  switch (move) {
    case Move::Shuffle1B:
      r = shuffle<0x1B>(x, y);
      break;
    case Move::BlendA5:
      r = blend<0xA5>(x, y);
      break;
    case Move::SwapHalves:
      r = swapHalves(x);
      break;
    case Move::PermuteHalves21:
      r = permuteHalves<0x21>(x, y);
      break;
    case Move::PermuteComplexD8:
      r = permuteComplex<0xD8>(x);
      break;
    case Move::PermuteSlots:
      r = permute(I32x8::load(idx), x);
      break;
    case Move::AddSub:
      r = addsub(x, y);
      break;
    case Move::Shuffle128:
      r = F32x8::combine(shuffle<0x4E>(xs, ys), F32x4::zero());
      break;
    case Move::Blend128:
      r = F32x8::combine(blend<0x6>(xs, ys), F32x4::zero());
      break;
    case Move::AddSub128:
      r = F32x8::combine(addsub(xs, ys), F32x4::zero());
      break;
    case Move::UnpackLo128:
      r = F32x8::combine(unpackLo(xs, ys), F32x4::zero());
      break;
    case Move::UnpackHi128:
      r = F32x8::combine(unpackHi(xs, ys), F32x4::zero());
      break;
  }
  store(out, r);
  clearUpperState();
}

}  // namespace
}  // namespace tessel::amd64
SUNDRIFT_TARGET_REGION_END()

namespace tessel::amd64 {
namespace {

// Slot i of the result, read from a, b and the indices.
float model(Move move, const float* a, const float* b, const std::int32_t* idx, int i) {
  const int half = i / 4, in = i % 4;
  switch (move) {
    case Move::Shuffle1B: {  // SHUFPS per half: slots 0, 1 from a, 2, 3 from b
      const int pick = (0x1B >> (2 * in)) & 3;
      return (in < 2 ? a : b)[4 * half + pick];
    }
    case Move::BlendA5:
      return ((0xA5 >> i) & 1) ? b[i] : a[i];
    case Move::SwapHalves:
      return a[(i + 4) % 8];
    case Move::PermuteHalves21:
      return half == 0 ? a[4 + in] : b[in];  // a's high half, then b's low
    case Move::PermuteComplexD8: {           // complex elements 0, 2, 1, 3
      const int order[4] = {0, 2, 1, 3};
      return a[2 * order[i / 2] + i % 2];
    }
    case Move::PermuteSlots:
      return a[idx[i] & 7];
    case Move::AddSub:
      return i % 2 == 0 ? a[i] - b[i] : a[i] + b[i];
    case Move::Shuffle128: {
      if (i >= 4) return 0.0f;
      const float* from = i < 2 ? a : b;
      return from[(0x4E >> (2 * i)) & 3];
    }
    case Move::Blend128:
      return i >= 4 ? 0.0f : (((0x6 >> i) & 1) ? b[i] : a[i]);
    case Move::AddSub128:
      return i >= 4 ? 0.0f : (i % 2 == 0 ? a[i] - b[i] : a[i] + b[i]);
    case Move::UnpackLo128:
      return i >= 4 ? 0.0f : (i < 2 ? a[i] : b[i - 2]);
    case Move::UnpackHi128:
      return i >= 4 ? 0.0f : (i < 2 ? a[2 + i] : b[i]);
  }
  return 0;
}

TEST(VectorAVX2, DataMovementsAndAddSubtractMatchTheirInstructionsSlotBySlot) {
  const cpu::Features f = cpu::DetectFeatures();
  if (!f.HasAVX2 || !f.HasFMA) GTEST_SKIP() << "needs AVX2 and FMA";
  std::mt19937_64 rng(256);
  std::uniform_real_distribution<float> value(-8, 8);
  for (int move = 0; move <= static_cast<int>(Move::UnpackHi128); ++move) {
    for (int round = 0; round < 50; ++round) {
      float a[8], b[8], out[8];
      std::int32_t idx[8];
      for (int i = 0; i < 8; ++i) {
        a[i] = value(rng);
        b[i] = value(rng);
        idx[i] = static_cast<std::int32_t>(rng());
      }
      runMove(static_cast<Move>(move), a, b, idx, out);
      for (int i = 0; i < 8; ++i) {
        const float want = model(static_cast<Move>(move), a, b, idx, i);
        ASSERT_EQ(std::memcmp(&out[i], &want, sizeof(float)), 0) << "move " << move << " slot " << i;
      }
    }
  }
}

}  // namespace
}  // namespace tessel::amd64
