#pragma once
// Constants of the radix-3 butterflies and the twiddle tables of the 128-point
// sub-transforms of the 384-point codelet.

#include <bit>
#include <cstdint>
#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::kernels {

// The rotations -i*sqrt(3)/2 (forward) and +i*sqrt(3)/2 (inverse), each part
// at a fixed bit pattern.
inline constexpr Complex64 radix3CoefFwd64{0.0f, std::bit_cast<float>(std::uint32_t{0xbf5db3d7})};
inline constexpr Complex64 radix3CoefInv64{0.0f, std::bit_cast<float>(std::uint32_t{0x3f5db3d7})};
inline constexpr Complex128 radix3CoefFwd128{0.0, std::bit_cast<double>(std::uint64_t{0xbfebb67ae8584caa})};
inline constexpr Complex128 radix3CoefInv128{0.0, std::bit_cast<double>(std::uint64_t{0x3febb67ae8584caa})};

// 132 elements each: the prepared radix-4 tables for 128 points, forward and
// inverse. Empty until InitializePrecomputedTables() has run, and again after
// ReleasePrecomputedTables().
extern std::span<const Complex64> dit384Sub128FwdTwiddleC64;
extern std::span<const Complex64> dit384Sub128InvTwiddleC64;
extern std::span<const Complex128> dit384Sub128FwdTwiddleC128;
extern std::span<const Complex128> dit384Sub128InvTwiddleC128;

// Builds the four tables above, once; later calls return at once. Safe to call
// from several threads.
void InitializePrecomputedTables();

// Frees the tables and empties the views; the next
// InitializePrecomputedTables() builds them anew. Nothing may still read them.
void ReleasePrecomputedTables();

}  // namespace tessel::kernels
