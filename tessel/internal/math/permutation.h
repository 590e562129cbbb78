#pragma once
// Input permutations of decimation-in-time transforms as tables of source
// indices: entry j is the index read for the j-th input position. Builders
// answer std::nullopt (no table, distinct from an empty one) for sizes and
// radices they do not serve.

#include <cstdint>
#include <optional>
#include <vector>

namespace tessel::math {

using PermutationTable = std::vector<std::int64_t>;

// The low `bits` bits of x in reverse order; 0 when bits < 1 or bits > 64.
std::uint64_t ReverseBits(std::uint64_t x, int bits);

// Base-r digit reversal; n must be a power of r (n = 1 gives {0}), r >= 2.
std::optional<PermutationTable> computeDigitReversal(std::int64_t n, std::int64_t radix);

// Entry j = j / m + split * reverseDigits(j % m) with m = n / split a power of
// `radix` above 1.
std::optional<PermutationTable> computeSplitThenDigitReversal(std::int64_t n, std::int64_t radix,
                                                              std::int64_t split);

// Radix 4, split 2: the even source indices in base-4 reversed order, then the
// odd ones.
std::optional<PermutationTable> computeRadix4Then2(std::int64_t n);

// radix 0: identity; 2: bit reversal over the position of n's highest set
// bit; 4: base-4 digit reversal, or radix-4-then-2 when n is a power of two
// but not of four; -24: radix-4-then-2; any other: digit reversal in that base.
std::optional<PermutationTable> ComputePermutationIndices(std::int64_t n, std::int64_t radix);

std::optional<PermutationTable> ComputeBitReversalIndices(std::int64_t n);
std::optional<PermutationTable> ComputeBitReversalIndicesRadix4(std::int64_t n);
std::optional<PermutationTable> ComputeBitReversalIndicesRadix8(std::int64_t n);
std::optional<PermutationTable> ComputeBitReversalIndicesRadix4Then2(std::int64_t n);
std::optional<PermutationTable> ComputeBitReversalIndicesMixed24(std::int64_t n);
std::optional<PermutationTable> ComputeBitReversalIndicesRadix8Then2(std::int64_t n);
std::optional<PermutationTable> ComputeBitReversalIndicesRadix8Then4(std::int64_t n);

}  // namespace tessel::math
