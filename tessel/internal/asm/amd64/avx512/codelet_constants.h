#pragma once
// The fixed constant tables of the AVX-512 fixed-size codelets: sign masks,
// permute indices, lane patterns and the 8-point coefficients, all exact bit
// patterns or exact values known when the library is built. Plain data,
// readable from baseline and vector code alike. The tables computed from an
// angle are in codelet_tables.h.
//
// Permute indices of the 8-point single-precision codelets: an index below
// 16 selects that float slot of the data vector, 16 to 31 the slot
// (index - 16) of the negated vector.

#include <cstdint>

#include "tessel/internal/asm/amd64/constant_pools.h"
#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::amd64 {

// --- single precision, 8 to 64 points ---

alignas(64) inline constexpr std::uint32_t negAll[16] = {kSign32, kSign32, kSign32, kSign32, kSign32, kSign32,
                                                         kSign32, kSign32, kSign32, kSign32, kSign32, kSign32,
                                                         kSign32, kSign32, kSign32, kSign32};
alignas(64) inline constexpr std::uint32_t negHalf[16] = {
    0, 0, 0, 0, 0, 0, 0, 0, kSign32, kSign32, kSign32, kSign32, kSign32, kSign32, kSign32, kSign32};

alignas(64) inline constexpr std::int32_t permF1A[16] = {0, 1, 0, 1, 4, 5, 5, 12, 2, 3, 2, 3, 6, 7, 7, 14};
alignas(64) inline constexpr std::int32_t permF1B[16] = {8, 9, 24, 25, 12, 13, 29, 20, 10, 11, 26, 27, 14, 15, 31, 22};
alignas(64) inline constexpr std::int32_t permF2A[16] = {0, 1, 2, 3, 0, 1, 2, 3, 8, 9, 10, 11, 9, 12, 11, 14};
alignas(64) inline constexpr std::int32_t permF2B[16] = {4, 5, 6, 7, 20, 21, 22, 23, 12, 13, 14, 15, 29, 24, 31, 26};
alignas(64) inline constexpr std::int32_t permF3T[16] = {0, 0, 11, 26, 0, 0, 15, 30, 0, 0, 27, 10, 0, 0, 31, 14};
alignas(64) inline constexpr std::int32_t permI1A[16] = {0, 1, 0, 1, 4, 5, 13, 4, 2, 3, 2, 3, 6, 7, 15, 6};
alignas(64) inline constexpr std::int32_t permI1B[16] = {8, 9, 24, 25, 12, 13, 21, 28, 10, 11, 26, 27, 14, 15, 23, 30};
alignas(64) inline constexpr std::int32_t permI2A[16] = {0, 1, 2, 3, 0, 1, 2, 3, 8, 9, 10, 11, 13, 8, 15, 10};
alignas(64) inline constexpr std::int32_t permI2B[16] = {4, 5, 6, 7, 20, 21, 22, 23, 12, 13, 14, 15, 25, 28, 27, 30};
alignas(64) inline constexpr std::int32_t permI3T[16] = {0, 0, 27, 10, 0, 0, 31, 14, 0, 0, 11, 26, 0, 0, 15, 30};

// The single-precision value nearest sqrt(1/2), and it divided by 8.
inline constexpr float kRootHalf32 = 0.70710677f;
static_assert(kRootHalf32 == 0x1.6a09e6p-1f);
alignas(64) inline constexpr float coefF[16] = {
    1.0f, 1.0f, kRootHalf32, kRootHalf32, 1.0f, 1.0f, kRootHalf32, kRootHalf32,
    1.0f, 1.0f, kRootHalf32, kRootHalf32, 1.0f, 1.0f, kRootHalf32, kRootHalf32};
alignas(64) inline constexpr float coefI[16] = {
    0.125f, 0.125f, kRootHalf32 / 8, kRootHalf32 / 8, 0.125f, 0.125f, kRootHalf32 / 8, kRootHalf32 / 8,
    0.125f, 0.125f, kRootHalf32 / 8, kRootHalf32 / 8, 0.125f, 0.125f, kRootHalf32 / 8, kRootHalf32 / 8};

// Lane indices (complex elements) of two-source and single-source permutes.
alignas(64) inline constexpr std::int64_t avx512c64s16_pe[8] = {0, 2, 4, 6, 8, 10, 12, 14};
alignas(64) inline constexpr std::int64_t avx512c64s16_po[8] = {1, 3, 5, 7, 9, 11, 13, 15};
alignas(64) inline constexpr std::uint32_t negImagPS512x32[16] = {0, kSign32, 0, kSign32, 0, kSign32, 0, kSign32,
                                                                  0, kSign32, 0, kSign32, 0, kSign32, 0, kSign32};
alignas(64) inline constexpr std::int64_t deintEvenQ512x32[8] = {0, 2, 4, 6, 0, 2, 4, 6};
alignas(64) inline constexpr std::int64_t deintOddQ512x32[8] = {1, 3, 5, 7, 1, 3, 5, 7};
alignas(64) inline constexpr std::int64_t avx512F32Size64TransIdx[16] = {0, 1, 8,  9,  4, 5, 12, 13,
                                                                         2, 3, 10, 11, 6, 7, 14, 15};

// --- single precision, 128 and 256 points: the span-4 lane pattern ---
// (1, 1, 1, -i) twice, exactly: 1 = (1, +0), -i = (+0, -1).
alignas(64) inline constexpr Complex64 avx512f32Radix8W4[8] = {{1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, -1.0f},
                                                               {1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, -1.0f}};

// --- double precision, 4 to 64 points ---

alignas(64) inline constexpr std::uint64_t zneg4L13[8] = {0, 0, kSign64, kSign64, 0, 0, kSign64, kSign64};
alignas(64) inline constexpr std::uint64_t zsign4F[8] = {0, 0, 0, kSign64, kSign64, kSign64, kSign64, 0};
alignas(64) inline constexpr std::uint64_t zsign4I[8] = {0, 0, kSign64, 0, kSign64, kSign64, 0, kSign64};
alignas(64) inline constexpr std::int64_t zidxP8r8[8] = {0, 1, 8, 9, 2, 3, 10, 11};
alignas(64) inline constexpr std::int64_t zidxQ8r8[8] = {4, 5, 13, 12, 6, 7, 15, 14};
alignas(64) inline constexpr std::uint64_t zneg37[8] = {0, 0, 0, kSign64, 0, 0, 0, kSign64};
alignas(64) inline constexpr std::uint64_t zneg26[8] = {0, 0, kSign64, 0, 0, 0, kSign64, 0};

// The double nearest sqrt(1/2).
inline constexpr double kRootHalf64 = 0.7071067811865476;
static_assert(kRootHalf64 == 0x1.6a09e667f3bcdp-1);
alignas(64) inline constexpr double ztwA8[8] = {1, 1, kRootHalf64, kRootHalf64, 0, 0, -kRootHalf64, -kRootHalf64};
alignas(64) inline constexpr double ztwB8[8] = {0, 0, kRootHalf64, -kRootHalf64, 1, -1, kRootHalf64, -kRootHalf64};
alignas(64) inline constexpr double ztwA8i[8] = {ztwA8[0] / 8, ztwA8[1] / 8, ztwA8[2] / 8, ztwA8[3] / 8,
                                                 ztwA8[4] / 8, ztwA8[5] / 8, ztwA8[6] / 8, ztwA8[7] / 8};
alignas(64) inline constexpr double ztwB8i[8] = {ztwB8[0] / 8, ztwB8[1] / 8, ztwB8[2] / 8, ztwB8[3] / 8,
                                                 ztwB8[4] / 8, ztwB8[5] / 8, ztwB8[6] / 8, ztwB8[7] / 8};

alignas(64) inline constexpr std::uint64_t negImagPD512x16[8] = {0, kSign64, 0, kSign64, 0, kSign64, 0, kSign64};
alignas(64) inline constexpr std::uint64_t negImagPD512x32[8] = {0, kSign64, 0, kSign64, 0, kSign64, 0, kSign64};
alignas(64) inline constexpr std::uint64_t negodd[8] = {0, kSign64, 0, kSign64, 0, kSign64, 0, kSign64};
alignas(64) inline constexpr std::uint64_t p128_negodd[8] = {0, kSign64, 0, kSign64, 0, kSign64, 0, kSign64};

}  // namespace tessel::amd64
