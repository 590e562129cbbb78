#include "vantor/arch/generic/ops.h"

namespace vantor::generic {

registry::OpEntry Entry() {
  return registry::OpEntry{
      .Name = "generic",
      .SIMDLevel = registry::kLevelGeneric,
      .Priority = 0,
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

}  // namespace vantor::generic
