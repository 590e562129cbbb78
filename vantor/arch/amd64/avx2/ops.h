#pragma once
// The AVX2 vector-math operations: each checks the lengths, returns at once
// for an empty input and hands the work to its AVX2 kernel.

#include <span>

#include "vantor/internal/registry/op_entry.h"

namespace vantor::avx2 {

void AddBlock(std::span<double> dst, std::span<const double> a, std::span<const double> b);
void AddBlockInPlace(std::span<double> dst, std::span<const double> src);
void MulBlock(std::span<double> dst, std::span<const double> a, std::span<const double> b);
void MulBlockInPlace(std::span<double> dst, std::span<const double> src);
void ScaleBlock(std::span<double> dst, std::span<const double> src, double s);
void ScaleBlockInPlace(std::span<double> dst, double s);
void AddMulBlock(std::span<double> dst, std::span<const double> a, std::span<const double> b,
                 double s);
void MulAddBlock(std::span<double> dst, std::span<const double> a, std::span<const double> b,
                 std::span<const double> c);
void AddScaledBlockInPlace(std::span<double> dst, std::span<const double> src, double s);
double MaxAbs(std::span<const double> x);
double Sum(std::span<const double> x);
double DotProduct(std::span<const double> a, std::span<const double> b);
void Magnitude(std::span<double> dst, std::span<const double> re, std::span<const double> im);
void Power(std::span<double> dst, std::span<const double> re, std::span<const double> im);
int GenerateTPDF(std::span<double> dst, double scale, registry::DitherState& state, int index);
int AddDitherTPDF(std::span<double> dst, double scale, registry::DitherState& state, int index);
void RotateDecayComplexF32(std::span<float> re, std::span<float> im, std::span<const float> cos,
                           std::span<const float> sin, std::span<const float> decay);
void RotateDecayAccumulateF32(std::span<float> acc, std::span<float> re, std::span<float> im,
                              std::span<const float> cos, std::span<const float> sin,
                              std::span<const float> decay, std::span<const float> weight);

// This level's registry entry ("avx2", level 3, priority 20, every slot).
registry::OpEntry Entry();

}  // namespace vantor::avx2
