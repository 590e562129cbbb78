#include "vantor/arch/amd64/sse2/ops.h"

namespace vantor::sse2 {

registry::OpEntry Entry() {
  return registry::OpEntry{
      .Name = "sse2",
      .SIMDLevel = registry::kLevelSSE2,
      .Priority = 10,
      .AddBlock = AddBlock,
      .AddBlockInPlace = AddBlockInPlace,
      .MulBlock = MulBlock,
      .MulBlockInPlace = MulBlockInPlace,
      .ScaleBlock = ScaleBlock,
      .ScaleBlockInPlace = ScaleBlockInPlace,
      .AddMulBlock = AddMulBlock,
      .MulAddBlock = MulAddBlock,
      // No SSE2 kernel for AddScaledBlockInPlace: the slot stays empty.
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

}  // namespace vantor::sse2
