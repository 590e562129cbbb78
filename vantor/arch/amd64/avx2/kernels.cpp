// The AVX2 level: the kernel bodies compiled for AVX2 over F64x4 and F32x8,
// and the level's exported operations.
#include "vantor/arch/amd64/avx2/ops.h"
#include "vantor/arch/amd64/kernel_prelude.h"

SUNDRIFT_TARGET_REGION_BEGIN("avx2")
#include "vantor/arch/amd64/vec_avx2.h"

#include "vantor/arch/amd64/dither_body.h"
#include "vantor/arch/amd64/elementwise_body.h"
#include "vantor/arch/amd64/reductions_body.h"
#include "vantor/arch/amd64/rotate_decay_body.h"
SUNDRIFT_TARGET_REGION_END()

#include "vantor/arch/amd64/checked_ops.h"

namespace vantor::avx2 {
namespace {

using Ops = amd64::CheckedOps<amd64::F64x4, amd64::F32x8>;

}  // namespace

void AddBlock(std::span<double> dst, std::span<const double> a, std::span<const double> b) {
  Ops::AddBlock(dst, a, b);
}
void AddBlockInPlace(std::span<double> dst, std::span<const double> src) {
  Ops::AddBlockInPlace(dst, src);
}
void MulBlock(std::span<double> dst, std::span<const double> a, std::span<const double> b) {
  Ops::MulBlock(dst, a, b);
}
void MulBlockInPlace(std::span<double> dst, std::span<const double> src) {
  Ops::MulBlockInPlace(dst, src);
}
void ScaleBlock(std::span<double> dst, std::span<const double> src, double s) {
  Ops::ScaleBlock(dst, src, s);
}
void ScaleBlockInPlace(std::span<double> dst, double s) { Ops::ScaleBlockInPlace(dst, s); }
void AddMulBlock(std::span<double> dst, std::span<const double> a, std::span<const double> b,
                 double s) {
  Ops::AddMulBlock(dst, a, b, s);
}
void MulAddBlock(std::span<double> dst, std::span<const double> a, std::span<const double> b,
                 std::span<const double> c) {
  Ops::MulAddBlock(dst, a, b, c);
}
void AddScaledBlockInPlace(std::span<double> dst, std::span<const double> src, double s) {
  Ops::AddScaledBlockInPlace(dst, src, s);
}
double MaxAbs(std::span<const double> x) { return Ops::MaxAbs(x); }
double Sum(std::span<const double> x) { return Ops::Sum(x); }
double DotProduct(std::span<const double> a, std::span<const double> b) {
  return Ops::DotProduct(a, b);
}
void Magnitude(std::span<double> dst, std::span<const double> re, std::span<const double> im) {
  Ops::Magnitude(dst, re, im);
}
void Power(std::span<double> dst, std::span<const double> re, std::span<const double> im) {
  Ops::Power(dst, re, im);
}
int GenerateTPDF(std::span<double> dst, double scale, registry::DitherState& state, int index) {
  return Ops::GenerateTPDF(dst, scale, state, index);
}
int AddDitherTPDF(std::span<double> dst, double scale, registry::DitherState& state, int index) {
  return Ops::AddDitherTPDF(dst, scale, state, index);
}
void RotateDecayComplexF32(std::span<float> re, std::span<float> im, std::span<const float> cos,
                           std::span<const float> sin, std::span<const float> decay) {
  Ops::RotateDecayComplexF32(re, im, cos, sin, decay);
}
void RotateDecayAccumulateF32(std::span<float> acc, std::span<float> re, std::span<float> im,
                              std::span<const float> cos, std::span<const float> sin,
                              std::span<const float> decay, std::span<const float> weight) {
  Ops::RotateDecayAccumulateF32(acc, re, im, cos, sin, decay, weight);
}

}  // namespace vantor::avx2
