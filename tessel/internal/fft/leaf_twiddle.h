#pragma once
// Forward twiddle tables of whole transform lengths, computed once per length
// and precision and shared by every caller until ReleaseLeafTwiddles().
// Look-ups take no lock and allocate nothing once the length is cached.

#include <cstdint>
#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::fft {

// Entry k is e^(-2*pi*i*k/n); empty for n < 1. The view never changes and
// stays valid until ReleaseLeafTwiddles().
std::span<const Complex64> leafTwiddle64(std::int64_t n);
std::span<const Complex128> leafTwiddle128(std::int64_t n);

// Frees every table; a later request builds its table anew. Nothing may
// still read one.
void ReleaseLeafTwiddles();

}  // namespace tessel::fft
