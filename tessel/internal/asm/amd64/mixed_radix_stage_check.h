#pragma once
// The preconditions of the mixed-radix stage kernels, checked in baseline
// code before any vector instruction: out, in and tw must each hold r*m
// elements, or the kernel would read or write past them.

#include <cstddef>
#include <cstdint>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::amd64 {

inline void checkMixedRadixStage(std::size_t out, std::size_t in, std::size_t tw, std::int64_t radix, std::int64_t m) {
  if (m <= 0) return;  // no column to process
  const auto columns = static_cast<std::uint64_t>(m);
  auto holds = [&](std::size_t size) { return size / static_cast<std::uint64_t>(radix) >= columns; };
  if (!holds(out) || !holds(in) || !holds(tw)) fatal("mixed-radix stage: an array holds fewer than radix * m elements");
}

}  // namespace tessel::amd64
