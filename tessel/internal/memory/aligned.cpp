/*
 * Allocates zero-filled complex arrays by asking for 63 bytes more than the elements need and
 * starting the view at the first 64-byte boundary inside.
 */
#include "tessel/internal/memory/aligned.h"

#include <cstring>
#include <limits>

namespace tessel::memory {
namespace {

template <typename C>
AlignedArray<C> allocAligned(std::int64_t n) {
  if (n <= 0) return {};
  constexpr std::uint64_t kSlack = 63;
  const auto count = static_cast<std::uint64_t>(n);
  // Dividing the limit keeps the test itself from wrapping, which the product below could do.
  if (count > (std::numeric_limits<std::size_t>::max() - kSlack) / sizeof(C)) {
    fatal("aligned allocation of too many elements");
  }
  const std::size_t bytes = static_cast<std::size_t>(count) * sizeof(C) + kSlack;
  std::unique_ptr<std::byte[]> buffer(new std::byte[bytes]);
  std::memset(buffer.get(), 0, bytes);
  auto* first = reinterpret_cast<C*>(AlignPtr(buffer.get()));
  // Moving the unique_ptr leaves the bytes in place, so `first` stays valid.
  return AlignedArray<C>(std::move(buffer), bytes, std::span<C>(first, static_cast<std::size_t>(count)));
}

}  // namespace

std::byte* AlignPtr(std::byte* p) {
  const auto address = reinterpret_cast<std::uintptr_t>(p);
  // The outer % 64 keeps aligned addresses unmoved: 130 advances by 62 to 192, 128 by 0.
  return p + ((64 - address % 64) % 64);
}

AlignedArray<Complex64> AllocAlignedComplex64(std::int64_t n) { return allocAligned<Complex64>(n); }
AlignedArray<Complex128> AllocAlignedComplex128(std::int64_t n) { return allocAligned<Complex128>(n); }

}  // namespace tessel::memory
