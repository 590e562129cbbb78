#pragma once
// One registration row as a registry entry. Every entry is tagged
// "dit_fallback" whatever its codelet does, and its level is the one its
// signature ends in ("dit2048_radix4fused_avx2" is avx2).

#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "tessel/internal/fftypes/fftypes.h"
#include "tessel/internal/kernels/radix4_avx2_twiddle.h"
#include "tessel/internal/kernels/radix8_twiddle.h"
#include "tessel/internal/registry/codelet_entry.h"
#include "tessel/internal/registry/codelet_registry.h"

namespace tessel::registration {

// The twiddle table a row's codelet reads: the standard forward table of its
// size, or one prepared in the layout of the AVX2 radix-4 drivers or of the
// radix-8 ladder.
enum class Twiddles { Standard, Radix4, Radix8 };

consteval SIMDLevel levelOfSignature(std::string_view signature) {
  const std::string_view level = signature.substr(signature.rfind('_') + 1);
  if (level == "generic") return SIMDLevel::Generic;
  if (level == "sse2") return SIMDLevel::SSE2;
  if (level == "sse3") return SIMDLevel::SSE3;
  if (level == "avx2") return SIMDLevel::AVX2;
  if (level == "avx512") return SIMDLevel::AVX512;
  throw "a signature ends in its level";  // not a constant expression: stops the build
}

// The precision follows from the codelets.
template <typename C>
consteval registry::CodeletEntry<C> codeletRow(std::int64_t size, std::string_view signature, int priority,
                                               KernelType type, CodeletFunc<C> forward, CodeletFunc<C> inverse,
                                               Twiddles twiddles = Twiddles::Standard,
                                               SIMDLevel rankLevel = SIMDLevel::Generic) {
  constexpr bool single = std::is_same_v<C, Complex64>;
  registry::CodeletEntry<C> e;
  e.Size = size;
  e.Forward = forward;
  e.Inverse = inverse;
  e.Algorithm = KernelDITFallback;
  e.SIMDLevel = levelOfSignature(signature);
  e.Signature = signature;
  e.Priority = priority;
  e.KernelType = type;
  e.RankLevel = rankLevel;
  e.RankBelowGeneric = false;
  switch (twiddles) {
    case Twiddles::Standard:
      break;
    case Twiddles::Radix4:
      if constexpr (single) {
        e.TwiddleSize = kernels::twiddleSizeRadix4AVX2;
        e.PrepareTwiddle = kernels::prepareTwiddleRadix4AVX2;
      } else {
        e.TwiddleSize = kernels::twiddleSizeRadix4AVX2Complex128;
        e.PrepareTwiddle = kernels::prepareTwiddleRadix4AVX2Complex128;
      }
      break;
    case Twiddles::Radix8:
      e.TwiddleSize = kernels::twiddleSizeRadix8;
      if constexpr (single) {
        e.PrepareTwiddle = kernels::prepareTwiddleRadix8Complex64;
      } else {
        e.PrepareTwiddle = kernels::prepareTwiddleRadix8Complex128;
      }
      break;
  }
  return e;
}

template <typename C>
void registerRows(registry::CodeletRegistry<C>& into, std::span<const registry::CodeletEntry<C>> rows) {
  for (const registry::CodeletEntry<C>& row : rows) into.Register(row);
}

}  // namespace tessel::registration
