#pragma once
// Complex arrays whose first element lies on a 64-byte boundary. The view is
// valid for as long as its owning buffer lives; both travel together here.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::memory {

// The first address at or after `p` that is a multiple of 64.
std::byte* AlignPtr(std::byte* p);

template <typename C>
class AlignedArray {
 public:
  AlignedArray() = default;
  AlignedArray(std::unique_ptr<std::byte[]> buffer, std::size_t bufferBytes, std::span<C> view)
      : buffer_(std::move(buffer)), bufferBytes_(bufferBytes), view_(view) {}

  std::span<C> view() const { return view_; }
  // The owning bytes, zero-filled at allocation: n * sizeof(C) + 63 of them.
  std::span<const std::byte> buffer() const { return {buffer_.get(), bufferBytes_}; }
  bool empty() const { return view_.empty(); }
  std::size_t size() const { return view_.size(); }

 private:
  std::unique_ptr<std::byte[]> buffer_;
  std::size_t bufferBytes_ = 0;
  std::span<C> view_;
};

// n <= 0 gives an empty array; a size that cannot be addressed stops the
// process (never a short array).
AlignedArray<Complex64> AllocAlignedComplex64(std::int64_t n);
AlignedArray<Complex128> AllocAlignedComplex128(std::int64_t n);

}  // namespace tessel::memory
