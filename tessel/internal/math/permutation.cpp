#include "tessel/internal/math/permutation.h"

#include <bit>
#include <new>

namespace tessel::math {
namespace {

// A zeroed table of n entries, or none when it cannot be allocated.
std::optional<PermutationTable> newTable(std::int64_t n) {
  PermutationTable table;
  if (n < 0 || static_cast<std::uint64_t>(n) > table.max_size()) return std::nullopt;
  try {
    table.resize(static_cast<std::size_t>(n));
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  return table;
}

// The number of base-r digits of n when n is a power of r (1 has none), else
// -1. Needs r >= 2.
int digitCount(std::int64_t n, std::int64_t radix) {
  if (n < 1) return -1;
  int digits = 0;
  for (std::int64_t m = n; m > 1; m /= radix) {
    if (m % radix != 0) return -1;
    ++digits;
  }
  return digits;
}

bool isPowerOfTwo(std::int64_t n) { return n > 0 && std::has_single_bit(static_cast<std::uint64_t>(n)); }

// The `digits` base-r digits of x in reverse order. Callers pass
// 0 <= x < r^digits, so every partial result stays below r^digits. A base
// that is a power of two takes its digits by mask and shift; any other base by
// remainder and quotient, which keeps it a true reversal (masking with r - 1
// is no digit there).
std::int64_t reverseDigits(std::int64_t x, std::int64_t radix, int digits) {
  std::int64_t rev = 0;
  if (isPowerOfTwo(radix)) {
    const int shift = std::countr_zero(static_cast<std::uint64_t>(radix));
    for (int i = 0; i < digits; ++i) {
      rev = (rev << shift) | (x & (radix - 1));
      x >>= shift;
    }
    return rev;
  }
  for (int i = 0; i < digits; ++i) {
    rev = rev * radix + x % radix;
    x /= radix;
  }
  return rev;
}

}  // namespace

std::uint64_t ReverseBits(std::uint64_t x, int bits) {
  if (bits < 1 || bits > 64) return 0;
  // Reverse all 64 bits by swapping ever larger groups, then move the kept
  // bits down; the shift is 0 to 63.
  x = ((x >> 1) & 0x5555555555555555u) | ((x & 0x5555555555555555u) << 1);
  x = ((x >> 2) & 0x3333333333333333u) | ((x & 0x3333333333333333u) << 2);
  x = ((x >> 4) & 0x0F0F0F0F0F0F0F0Fu) | ((x & 0x0F0F0F0F0F0F0F0Fu) << 4);
  x = ((x >> 8) & 0x00FF00FF00FF00FFu) | ((x & 0x00FF00FF00FF00FFu) << 8);
  x = ((x >> 16) & 0x0000FFFF0000FFFFu) | ((x & 0x0000FFFF0000FFFFu) << 16);
  x = (x >> 32) | (x << 32);
  return x >> (64 - bits);
}

std::optional<PermutationTable> computeDigitReversal(std::int64_t n, std::int64_t radix) {
  if (radix < 2) return std::nullopt;
  const int digits = digitCount(n, radix);
  if (digits < 0) return std::nullopt;
  auto table = newTable(n);
  if (!table) return std::nullopt;
  for (std::int64_t j = 0; j < n; ++j) (*table)[j] = reverseDigits(j, radix, digits);
  return table;
}

std::optional<PermutationTable> computeSplitThenDigitReversal(std::int64_t n, std::int64_t radix,
                                                              std::int64_t split) {
  if (n <= 0 || radix <= 1 || split <= 1 || n % split != 0) return std::nullopt;
  const std::int64_t m = n / split;
  const int digits = digitCount(m, radix);
  if (digits < 1) return std::nullopt;
  auto table = newTable(n);
  if (!table) return std::nullopt;
  for (std::int64_t j = 0; j < n; ++j) (*table)[j] = j / m + split * reverseDigits(j % m, radix, digits);
  return table;
}

std::optional<PermutationTable> computeRadix4Then2(std::int64_t n) { return computeSplitThenDigitReversal(n, 4, 2); }

std::optional<PermutationTable> ComputePermutationIndices(std::int64_t n, std::int64_t radix) {
  if (n <= 0) return std::nullopt;
  switch (radix) {
    case 0: {
      auto table = newTable(n);
      if (!table) return std::nullopt;
      for (std::int64_t i = 0; i < n; ++i) (*table)[i] = i;
      return table;
    }
    case 2: {
      auto table = newTable(n);
      if (!table) return std::nullopt;
      // The position of the highest set bit: for n that is not a power of two
      // the table repeats reversals and is no permutation.
      const int bits = std::bit_width(static_cast<std::uint64_t>(n)) - 1;
      for (std::int64_t i = 0; i < n; ++i) {
        (*table)[i] = static_cast<std::int64_t>(ReverseBits(static_cast<std::uint64_t>(i), bits));
      }
      return table;
    }
    case 4:
      if (!isPowerOfTwo(n)) return std::nullopt;
      if (std::countr_zero(static_cast<std::uint64_t>(n)) % 2 == 0) return computeDigitReversal(n, 4);
      return computeRadix4Then2(n);
    case -24:
      return computeRadix4Then2(n);
    default:
      return computeDigitReversal(n, radix);
  }
}

std::optional<PermutationTable> ComputeBitReversalIndices(std::int64_t n) { return ComputePermutationIndices(n, 2); }
std::optional<PermutationTable> ComputeBitReversalIndicesRadix4(std::int64_t n) {
  return ComputePermutationIndices(n, 4);
}
std::optional<PermutationTable> ComputeBitReversalIndicesRadix8(std::int64_t n) {
  return ComputePermutationIndices(n, 8);
}
std::optional<PermutationTable> ComputeBitReversalIndicesRadix4Then2(std::int64_t n) {
  return ComputePermutationIndices(n, -24);
}
std::optional<PermutationTable> ComputeBitReversalIndicesMixed24(std::int64_t n) {
  return ComputeBitReversalIndicesRadix4Then2(n);
}
std::optional<PermutationTable> ComputeBitReversalIndicesRadix8Then2(std::int64_t n) {
  return computeSplitThenDigitReversal(n, 8, 2);
}
std::optional<PermutationTable> ComputeBitReversalIndicesRadix8Then4(std::int64_t n) {
  return computeSplitThenDigitReversal(n, 8, 4);
}

}  // namespace tessel::math
