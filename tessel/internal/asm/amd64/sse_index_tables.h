#pragma once
// The fixed input permutations of the SSE codelet families, entry i the
// source index of work position i:
// - radix-2 (bit reversal over log2 N bits): 32, 64, 128, 256, 512 points;
// - radix-4 (base-4 digit reversal): 16 .. 16384 points;
// - radix-4-then-2 (2*rev4(i mod N/2) + i div (N/2)): 32 .. 8192 points.
// The storage is static; InitializeSSEIndexTables() fills it while the
// library loads, before any codelet can be looked up, and nothing writes it
// afterwards. Until then every entry is 0, so a premature call reads only
// element 0 of its source. sseIndexTable<order, N>() is the one a codelet
// body of that order and size reads.

#include <cstddef>
#include <cstdint>
#include <span>

namespace tessel::amd64 {

extern const std::span<const std::int64_t, 32> bitrevSSE2Size32Radix2;
extern const std::span<const std::int64_t, 64> bitrevSSE2Size64Radix2;
extern const std::span<const std::int64_t, 128> bitrevSSE2Size128Radix2;
extern const std::span<const std::int64_t, 256> bitrev256_r2;
extern const std::span<const std::int64_t, 512> bitrevSSE2Size512Radix2;

extern const std::span<const std::int64_t, 16> bitrevSSE2Size16Radix4;
extern const std::span<const std::int64_t, 64> bitrevSSE2Size64Radix4;
extern const std::span<const std::int64_t, 256> bitrevSSE2Size256Radix4;
extern const std::span<const std::int64_t, 1024> bitrevSSE2Size1024Radix4;
extern const std::span<const std::int64_t, 4096> bitrev4096_r4;
extern const std::span<const std::int64_t, 16384> bitrev16384_r4;

extern const std::span<const std::int64_t, 32> bitrevSSE2Size32Radix4Then2;
extern const std::span<const std::int64_t, 128> bitrevSSE2Size128Radix4Then2;
extern const std::span<const std::int64_t, 512> bitrevSSE2Size512Radix4Then2;
extern const std::span<const std::int64_t, 2048> bitrevSSE2Size2048Radix4Then2;
extern const std::span<const std::int64_t, 8192> bitrev8192_m24;

enum class IndexOrder { BitReversal, Radix4, Radix4Then2 };

template <std::int64_t N, std::size_t... Sizes>
inline const std::int64_t* tableOfSize(std::span<const std::int64_t, Sizes>... tables) {
  static_assert(((Sizes == N) + ...) == 1, "no index table of this order and size");
  const std::int64_t* found = nullptr;
  ((found = Sizes == N ? tables.data() : found), ...);
  return found;
}

template <IndexOrder Order, std::int64_t N>
inline const std::int64_t* sseIndexTable() {
  if constexpr (Order == IndexOrder::BitReversal) {
    return tableOfSize<N>(bitrevSSE2Size32Radix2, bitrevSSE2Size64Radix2, bitrevSSE2Size128Radix2, bitrev256_r2,
                          bitrevSSE2Size512Radix2);
  } else if constexpr (Order == IndexOrder::Radix4) {
    return tableOfSize<N>(bitrevSSE2Size16Radix4, bitrevSSE2Size64Radix4, bitrevSSE2Size256Radix4,
                          bitrevSSE2Size1024Radix4, bitrev4096_r4, bitrev16384_r4);
  } else {
    return tableOfSize<N>(bitrevSSE2Size32Radix4Then2, bitrevSSE2Size128Radix4Then2, bitrevSSE2Size512Radix4Then2,
                          bitrevSSE2Size2048Radix4Then2, bitrev8192_m24);
  }
}

// Fills all sixteen tables, once; later and concurrent calls wait for the
// first and then return.
void InitializeSSEIndexTables();

}  // namespace tessel::amd64
