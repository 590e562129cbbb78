#pragma once
// The argument tests and the work-buffer choice that the vector codelets
// share. Plain portable code: a kernel runs these before its first vector
// instruction, so a refusal executes none. Every length is compared as a
// signed 64-bit integer; n is the kernel's transform size.
//
// Argument patterns (each member's family says which it follows):
// - exact source: src holds exactly n; dst, twiddle and scratch at least n.
// - source only: src holds exactly n; the caller guarantees the rest.
// - exact source with a table: exact source, and the index table at least n.
// - generic (radix-4 and radix-8 kernels, n taken from src): n at least the
//   kernel's minimum; dst and scratch at least n; twiddle at least n + the
//   kernel's spare entries; the group-index table at least n / group size.
// - radix-2 generic: see radix2GenericArguments.
//
// In place: dst and src are "the same array" when their first elements share
// an address; no other overlap is recognised. A kernel then either computes
// in scratch (workBuffer) and copies the result out, always goes through
// scratch, or reads all its input into registers before its first store.

#include <cstdint>
#include <span>

namespace tessel::amd64 {

template <typename C>
std::int64_t length(std::span<C> view) {
  return static_cast<std::int64_t>(view.size());
}

template <typename C>
bool acceptsExactSource(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch,
                        std::int64_t n) {
  return length(src) == n && length(dst) >= n && length(twiddle) >= n && length(scratch) >= n;
}

template <typename C>
bool acceptsSourceOnly(std::span<const C> src, std::int64_t n) {
  return length(src) == n;
}

template <typename C>
bool acceptsExactSourceWithTable(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle,
                                 std::span<C> scratch, std::span<const std::int64_t> table, std::int64_t n) {
  return acceptsExactSource(dst, src, twiddle, scratch, n) && length(table) >= n;
}

struct GenericShape {
  std::int64_t minimumSize;    // 16 for radix-4, 32 or 64 for radix-8
  std::int64_t spareTwiddles;  // 4 for radix-4, 8 for radix-8
  std::int64_t groupSize;      // 4 for radix-4, 8 for radix-8
};

template <typename C, typename Index>
bool acceptsGeneric(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch,
                    std::span<const Index> groupIndex, GenericShape shape) {
  const std::int64_t n = length(src);
  return n >= shape.minimumSize && length(dst) >= n && length(scratch) >= n &&
         length(twiddle) >= n + shape.spareTwiddles && length(groupIndex) >= n / shape.groupSize;
}

// The radix-2 generic pattern: n = src's length; n = 0 is done at once with
// nothing written; the other views must hold at least n; n = 1 copies the
// element; other sizes run when n is a power of two of at least 16.
enum class Radix2Arguments { Refuse, Done, CopyOne, Run };

template <typename C>
Radix2Arguments radix2GenericArguments(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle,
                                       std::span<C> scratch, std::span<const std::int64_t> table) {
  const std::int64_t n = length(src);
  if (n == 0) return Radix2Arguments::Done;
  if (length(dst) < n || length(twiddle) < n || length(scratch) < n || length(table) < n) {
    return Radix2Arguments::Refuse;
  }
  if (n == 1) return Radix2Arguments::CopyOne;
  const bool powerOfTwo = (n & (n - 1)) == 0;
  return powerOfTwo && n >= 16 ? Radix2Arguments::Run : Radix2Arguments::Refuse;
}

template <typename C>
bool isSameArray(std::span<C> dst, std::span<const C> src) {
  return dst.data() == src.data();
}

// Where a work-buffer kernel computes: dst, or scratch when in place.
template <typename C>
std::span<C> workBuffer(std::span<C> dst, std::span<const C> src, std::span<C> scratch) {
  return isSameArray(dst, src) ? scratch : dst;
}

}  // namespace tessel::amd64
