#pragma once
// The 384-point codelet's steps in portable code, each giving the bits of its
// AVX2 counterpart (the AVX2 helper kernels of 384 points and the AVX2
// radix-4 kernel at 128 points): the same operations in the same order, with
// std::fma wherever the vector code fuses. The generic registry entries run
// these, so a processor without AVX2 and FMA computes the same transform.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "tessel/internal/fftypes/fftypes.h"
#include "tessel/internal/kernels/dit384_decomposition.h"

namespace tessel::kernels {

// As Radix3Butterflies384{Forward,Inverse}*Asm: elements 0 to 383 in place,
// nothing when data holds fewer than 384.
template <typename C>
void radix3Butterflies384Portable(std::span<C> data, bool inverse);

// As ApplyTwiddle384*Asm / ApplyConjTwiddle384*Asm (twiddle: at least 255).
template <typename C>
void applyTwiddle384Portable(std::span<C> data, std::span<const C> twiddle, bool conjugate);

// The AVX2 radix-4 codelets at 128 points, fused or not (the same numbers):
// forward, or inverse with its 1/128, out of place, dst and src distinct
// arrays of 128 elements, twiddle the prepared table of 132. False, writing
// nothing, when a view is shorter than that.
template <typename C>
bool radix4Transform128Portable(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, bool inverse);

// The steps as the Steps of the 384-point codelets (dit384_decomposition.h):
// the bits of the AVX2 path's entries, with the same arguments, refusals and
// buffers, on any processor.
struct PortableSteps {
  static constexpr std::size_t kSize = size384::kSize;
  static constexpr std::size_t kRow = size384::kRow;

  template <typename C>
  static void front(std::span<C> work, std::span<const C> src, std::span<const C> w) {
    if (src.data() != work.data()) std::copy_n(src.begin(), kSize, work.begin());
    radix3Butterflies384Portable(work, false);
    applyTwiddle384Portable(work, w, false);
  }
  template <typename C>
  static void back(std::span<C> dst, std::span<C> work, std::span<const C> w, RealOfT<C> third) {
    applyTwiddle384Portable(work, w, true);
    radix3Butterflies384Portable(work, true);
    for (std::size_t j = 0; j < kSize; ++j) dst[j] = C{work[j].re * third, work[j].im * third};
  }
  template <typename C>
  static void interleave(std::span<C> dst, std::span<const C> rows) {
    for (std::size_t j = 0; j < kRow; ++j) {
      for (std::size_t r = 0; r < 3; ++r) dst[3 * j + r] = rows[kRow * r + j];
    }
  }
  template <typename C>
  static void deinterleave(std::span<C> rows, std::span<const C> src) {
    for (std::size_t j = 0; j < kRow; ++j) {
      for (std::size_t r = 0; r < 3; ++r) rows[kRow * r + j] = src[3 * j + r];
    }
  }
  template <typename C>
  static bool transform128(std::span<C> dst, std::span<const C> src, std::span<const C> w, std::span<C> scratch,
                           bool inverse) {
    if (scratch.size() < kRow) return false;  // the vector codelet's length test
    return radix4Transform128Portable(dst, src, w, inverse);
  }
};

}  // namespace tessel::kernels
