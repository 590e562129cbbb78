#pragma once
// One registered implementation of the vector-math operations: a level, a
// priority and one function slot per operation. A slot may be empty.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "vantor/internal/registry/op_list.h"

namespace vantor::registry {

// Instruction-set levels, numbered as the FFT library numbers them; only these
// three are registered.
inline constexpr int kLevelGeneric = 0;
inline constexpr int kLevelSSE2 = 1;
inline constexpr int kLevelAVX2 = 3;

// Triangular-dither state, owned by the caller; the position index runs 0..63.
inline constexpr int kDitherStateWords = 64;
using DitherState = std::array<std::uint32_t, kDitherStateWords>;

// One slot per operation of op_list.h, named after it, in the list's order.
struct OpEntry {
  std::string_view Name;
  int SIMDLevel = 0;
  int Priority = 0;
  VANTOR_OPS(VANTOR_OP_FIELD, VANTOR_OP_FIELD)
};

}  // namespace vantor::registry
