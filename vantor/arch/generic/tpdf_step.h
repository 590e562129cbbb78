#pragma once
// One step of the triangular-dither generator, shared by every level so that
// all of them produce the same values and leave the same state.

#include <cstdint>

#include "vantor/internal/registry/op_entry.h"

namespace vantor::generic {

// The next dither value at position `index` (0..63, checked by the caller).
// The caller then advances the index by 4.
inline std::int32_t nextTPDF(registry::DitherState& state, int index) {
  constexpr int kMask = registry::kDitherStateWords - 1;
  const std::uint32_t a = state[static_cast<unsigned>(index)];
  state[static_cast<unsigned>((index - 1) & kMask)] += a;
  const std::uint32_t b = state[static_cast<unsigned>((index + 2) & kMask)];
  state[static_cast<unsigned>((index + 1) & kMask)] += b;
  return (static_cast<std::int32_t>(a) >> 1) + (static_cast<std::int32_t>(b) >> 1);
}

inline int advanceTPDF(int index) { return (index + 4) & (registry::kDitherStateWords - 1); }

}  // namespace vantor::generic
