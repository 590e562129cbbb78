#pragma once
// What every radix-8 ladder driver does before its kernel: n from src,
// refused (false, nothing touched) below the kernel's minimum, above 65536 or
// not a power of two; the radix-8 length c = n / rest with rest = 1, 2, 4 as
// log2 n mod 3 = 0, 1, 2; the shared group-index table of n; scale 1 forward,
// 1/n inverse as a quotient in the kernel's precision.

#include <bit>
#include <cstdint>
#include <span>

#include "tessel/internal/fftypes/fftypes.h"
#include "tessel/internal/kernels/radix8_twiddle.h"

namespace tessel::amd64 {

template <typename C>
using Radix8Kernel = bool (*)(std::span<C>, std::span<const C>, std::span<const C>, std::span<C>,
                              std::span<const std::int32_t>, std::int64_t, bool, RealOfT<C>);

template <typename C>
bool driveRadix8(Radix8Kernel<C> kernel, std::int64_t minimum, bool inverse, std::span<C> dst, std::span<const C> src,
                 std::span<const C> twiddle, std::span<C> scratch) {
  using T = RealOfT<C>;
  const auto n = static_cast<std::int64_t>(src.size());
  if (n < minimum || n > 65536 || !std::has_single_bit(static_cast<std::uint64_t>(n))) return false;
  const std::int64_t rest = std::int64_t{1} << (std::countr_zero(static_cast<std::uint64_t>(n)) % 3);
  const T scale = inverse ? T(1) / static_cast<T>(n) : T(1);
  return kernel(dst, src, twiddle, scratch, kernels::radix8GroupIndices(n), n / rest, inverse, scale);
}

}  // namespace tessel::amd64
