#pragma once
// One registered implementation of the vector-math operations: a level, a
// priority and one function slot per operation. A slot may be empty.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace vantor::registry {

// Instruction-set levels, numbered as the FFT library numbers them; only these
// three are registered.
inline constexpr int kLevelGeneric = 0;
inline constexpr int kLevelSSE2 = 1;
inline constexpr int kLevelAVX2 = 3;

// Triangular-dither state, owned by the caller; the position index runs 0..63.
inline constexpr int kDitherStateWords = 64;
using DitherState = std::array<std::uint32_t, kDitherStateWords>;

using BinaryBlockFn = void (*)(std::span<double> dst, std::span<const double> a,
                               std::span<const double> b);
using InPlaceBlockFn = void (*)(std::span<double> dst, std::span<const double> src);
using ScaleBlockFn = void (*)(std::span<double> dst, std::span<const double> src, double s);
using ScaleBlockInPlaceFn = void (*)(std::span<double> dst, double s);
using AddMulBlockFn = void (*)(std::span<double> dst, std::span<const double> a,
                               std::span<const double> b, double s);
using MulAddBlockFn = void (*)(std::span<double> dst, std::span<const double> a,
                               std::span<const double> b, std::span<const double> c);
using ReduceFn = double (*)(std::span<const double> x);
using DotProductFn = double (*)(std::span<const double> a, std::span<const double> b);
using DitherFn = int (*)(std::span<double> dst, double scale, DitherState& state, int index);
using RotateDecayFn = void (*)(std::span<float> re, std::span<float> im,
                               std::span<const float> cos, std::span<const float> sin,
                               std::span<const float> decay);
using RotateDecayAccumulateFn = void (*)(std::span<float> acc, std::span<float> re,
                                         std::span<float> im, std::span<const float> cos,
                                         std::span<const float> sin,
                                         std::span<const float> decay,
                                         std::span<const float> weight);

struct OpEntry {
  std::string_view Name;
  int SIMDLevel = 0;
  int Priority = 0;
  BinaryBlockFn AddBlock = nullptr;
  InPlaceBlockFn AddBlockInPlace = nullptr;
  BinaryBlockFn MulBlock = nullptr;
  InPlaceBlockFn MulBlockInPlace = nullptr;
  ScaleBlockFn ScaleBlock = nullptr;
  ScaleBlockInPlaceFn ScaleBlockInPlace = nullptr;
  AddMulBlockFn AddMulBlock = nullptr;
  MulAddBlockFn MulAddBlock = nullptr;
  ScaleBlockFn AddScaledBlockInPlace = nullptr;
  ReduceFn MaxAbs = nullptr;
  ReduceFn Sum = nullptr;
  DotProductFn DotProduct = nullptr;
  BinaryBlockFn Magnitude = nullptr;
  BinaryBlockFn Power = nullptr;
  DitherFn GenerateTPDF = nullptr;
  DitherFn AddDitherTPDF = nullptr;
  RotateDecayFn RotateDecayComplexF32 = nullptr;
  RotateDecayAccumulateFn RotateDecayAccumulateF32 = nullptr;
};

}  // namespace vantor::registry
