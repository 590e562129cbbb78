#pragma once
// The forward twiddle table: element k is e^(-2*pi*i*k/n), each entry from its
// own angle (k * -6.283185307179586) / n, no symmetry used.

#include <cstdint>

#include "tessel/internal/fftypes/fftypes.h"
#include "tessel/internal/memory/aligned.h"

namespace tessel::math {

// n < 1 gives an empty array. C is Complex64 or Complex128.
template <typename C>
memory::AlignedArray<C> ComputeTwiddleFactors(std::int64_t n);

}  // namespace tessel::math
