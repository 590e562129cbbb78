#pragma once
// The SSE radix-4-then-2 decimation-in-time codelets of N = 32 to 32768
// points (N = 2*4^d): radix-4 stages turn the two halves of the reordered
// input into the N/2-point transforms of the even and the odd samples, one
// radix-2 stage joins them. The 128-point double-precision pair runs the
// radix-2 scheme instead. Single precision needs SSE3, double precision
// SSE2; none tests the processor. twiddle is the forward table of N points
// for both directions; no member reads an entry at or above 3N/4. False,
// touching nothing, unless src holds exactly N elements and dst, twiddle and
// scratch at least N. In place the work goes through scratch; out of place
// scratch is untouched. The inverse scales by 1/N. The members up to 8192
// points read the index tables of sse2_index_tables.h.

#include <cstdint>
#include <span>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::amd64 {

// Single precision, SSE3.
bool ForwardSSE3Size32Radix4Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                              std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseSSE3Size32Radix4Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                              std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool ForwardSSE3Size128Radix4Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                               std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseSSE3Size128Radix4Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                               std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool ForwardSSE3Size512Radix4Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                               std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseSSE3Size512Radix4Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                               std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool ForwardSSE3Size2048Radix4Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                                std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseSSE3Size2048Radix4Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                                std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool ForwardSSE3Size8192Radix4Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                                std::span<const Complex64> twiddle, std::span<Complex64> scratch);
bool InverseSSE3Size8192Radix4Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                                std::span<const Complex64> twiddle, std::span<Complex64> scratch);

// Double precision, SSE2.
bool ForwardSSE2Size32Radix4Then2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                               std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool InverseSSE2Size32Radix4Then2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                               std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool ForwardSSE2Size128Radix4Then2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool InverseSSE2Size128Radix4Then2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool ForwardSSE2Size512Radix4Then2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool InverseSSE2Size512Radix4Then2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool ForwardSSE2Size2048Radix4Then2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool InverseSSE2Size2048Radix4Then2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool ForwardSSE2Size8192Radix4Then2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch);
bool InverseSSE2Size8192Radix4Then2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch);

// The 32768-point kernels take the input permutation as a fifth argument;
// reach them through the adapters of
// tessel/internal/kernels/dit_32768_radix4_then2_amd64_sse.h, which pass the
// core's table. False, touching nothing, also when the table holds fewer
// than 32768 entries or any of its first 32768 lies outside 0..32767.
bool ForwardSSE3Size32768Radix4Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch,
                                                 std::span<const std::int64_t> table);
bool InverseSSE3Size32768Radix4Then2Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> src,
                                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch,
                                                 std::span<const std::int64_t> table);
bool ForwardSSE2Size32768Radix4Then2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch,
                                                  std::span<const std::int64_t> table);
bool InverseSSE2Size32768Radix4Then2Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> src,
                                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch,
                                                  std::span<const std::int64_t> table);

}  // namespace tessel::amd64
