#include "vantor/arch/amd64/avx2/ops.h"

namespace vantor::avx2 {

registry::OpEntry Entry() {
  return registry::OpEntry{
      .Name = "avx2",
      .SIMDLevel = registry::kLevelAVX2,
      .Priority = 20,
      .AddBlock = AddBlock,
      .AddBlockInPlace = AddBlockInPlace,
      .MulBlock = MulBlock,
      .MulBlockInPlace = MulBlockInPlace,
      .ScaleBlock = ScaleBlock,
      .ScaleBlockInPlace = ScaleBlockInPlace,
      .AddMulBlock = AddMulBlock,
      .MulAddBlock = MulAddBlock,
      .AddScaledBlockInPlace = AddScaledBlockInPlace,
      .MaxAbs = MaxAbs,
      .Sum = Sum,
      .DotProduct = DotProduct,
      .Magnitude = Magnitude,
      .Power = Power,
      .GenerateTPDF = GenerateTPDF,
      .AddDitherTPDF = AddDitherTPDF,
      .RotateDecayComplexF32 = RotateDecayComplexF32,
      .RotateDecayAccumulateF32 = RotateDecayAccumulateF32,
  };
}

}  // namespace vantor::avx2
