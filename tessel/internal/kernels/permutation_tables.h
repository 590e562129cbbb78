#pragma once
// The input permutations of the decimation-in-time codelets, built once while
// the library loads and only read afterwards. Entry j of a table is the source
// index a codelet reads for its j-th input position. Every table is empty until
// InitializePermutationTables() has run, and again after
// ReleasePermutationTables().

#include <cstdint>
#include <span>

namespace tessel::kernels {

extern std::span<const std::int64_t> bitrevSize16Radix2;
extern std::span<const std::int64_t> bitrevSize64Radix4;
extern std::span<const std::int64_t> bitrevSize256Radix2;
extern std::span<const std::int64_t> bitrevSize256Radix4;
extern std::span<const std::int64_t> bitrevSize512Radix2;
extern std::span<const std::int64_t> bitrevSize512Radix8;
extern std::span<const std::int64_t> bitrevSize512Radix4Then2;
extern std::span<const std::int64_t> bitrevSize1024Radix4;
extern std::span<const std::int64_t> bitrevSize2048Radix4Then2;
extern std::span<const std::int64_t> bitrevSize4096Radix4;
extern std::span<const std::int64_t> bitrevSize8192Radix4Then2;
extern std::span<const std::int64_t> bitrevSize16384Radix4;
extern std::span<const std::int64_t> bitrevSize32768Radix4Then2;
extern std::span<const std::int64_t> bitrevSize65536Radix4;
extern std::span<const std::int64_t> bitrev128Radix2;
extern std::span<const std::int64_t> bitrev32Radix2;
extern std::span<const std::int64_t> bitrev32Radix4Then2;
extern std::span<const std::int64_t> bitrev64Radix2;
extern std::span<const std::int64_t> bitrevSize1024Radix2;
extern std::span<const std::int64_t> bitrevSize4096Radix2;
extern std::span<const std::int64_t> bitrevSize8192Radix2;
extern std::span<const std::int64_t> bitrevSize16384Radix2;

// Builds all of the tables above, once; later calls return at once. Safe to
// call from several threads.
void InitializePermutationTables();

// Frees the tables and empties the views; the next
// InitializePermutationTables() builds them anew. Nothing may still read them.
void ReleasePermutationTables();

}  // namespace tessel::kernels
