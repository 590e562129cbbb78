/*
 * Combines the r sub-transforms of one stage into dst, with a twiddle table laid out like the
 * data: row j, column k at k + j*m. A stage first checks its views, then tries the AVX2 kernels,
 * which leave any odd columns to a scalar tail. If they decline, it multiplies the twiddles into
 * its input in place and runs scalar butterflies over all columns. The kernel path takes its input
 * as const, and the fallback depends on finding it unmultiplied.
 */
#include "tessel/internal/fft/mixed_radix_stage.h"

#include <algorithm>
#include <array>

#include "tessel/internal/cpu/features.h"
#include "tessel/internal/fft/amd64_kernels.h"
#include "tessel/internal/fft/column_butterfly.h"
#include "tessel/internal/fft/complex_mul_scale.h"
#include "tessel/internal/kernels/complex_arith.h"

namespace tessel::fft {
namespace {

// Elements a stage of radix r over m columns reaches in each of its views
// (at least n, which the element-wise product covers); -1 when the arguments
// describe no stage at all.
std::int64_t stageReach(std::int64_t n, std::int64_t m, std::int64_t radix) {
  std::int64_t columns = 0;
  // The overflow test keeps a huge radix * m from wrapping to a small reach that would pass the
  // size check. For n = 12, m = 4, radix 3 the reach is 12.
  if (m < 0 || n < m || radix < 0 || __builtin_mul_overflow(radix, m, &columns)) return -1;
  return std::max(n, columns);
}

template <typename C>
bool viewsHold(std::int64_t count, std::span<const C> dst, std::span<const C> in, std::span<const C> table) {
  const auto need = static_cast<std::size_t>(count);
  // A count of -1 becomes a huge need in the cast, but the sign test already rejects it.
  return count >= 0 && dst.size() >= need && in.size() >= need && table.size() >= need;
}

[[noreturn]] void stageViewFault() { fatal("mixed-radix stage view outside its array"); }

// Columns start .. m-1: x_0 = in[k], x_j = in[k + j*m], multiplied by
// table[k + j*m] when Multiply (otherwise the product was applied already).
template <bool Forward, int R, bool Multiply, typename C>
void stageColumns(std::span<C> dst, std::span<const C> in, std::span<const C> table, std::int64_t m,
                  std::int64_t start) {
  for (std::int64_t k = start; k < m; ++k) {
    // The column is gathered into a local array, so the butterfly works apart from both views.
    // With m = 4, R = 3, k = 1 it reads elements 1, 5 and 9 and writes the same positions of dst.
    std::array<C, R> x;
    x[0] = in[k];
    for (int j = 1; j < R; ++j) {
      x[j] = Multiply ? kernels::mul(in[k + j * m], table[k + j * m]) : in[k + j * m];
    }
    columnButterfly<Forward, R>(x);
    for (int q = 0; q < R; ++q) dst[k + q * m] = x[q];
  }
}

template <bool Multiply, typename C>
bool runColumns(std::span<C> dst, std::span<const C> in, std::span<const C> table, std::int64_t m,
                std::int64_t radix, bool inverse, std::int64_t start) {
  return withCombineRadix(radix, [&]<int R>() {
    // The direction selects only the butterfly here; the table is multiplied as given, with no
    // conjugation.
    if (inverse) {
      stageColumns<false, R, Multiply>(dst, in, table, m, start);
    } else {
      stageColumns<true, R, Multiply>(dst, in, table, m, start);
    }
  });
}

template <typename C>
void stageTail(std::span<C> dst, std::span<const C> in, std::span<const C> table, std::int64_t m,
               std::int64_t radix, bool inverse, std::int64_t start) {
  // Other radices return before the view check, leaving dst untouched.
  if (radix != 3 && radix != 5 && radix != 7 && radix != 11) return;
  // Passing m as n makes the reach exactly radix * m, all that the columns touch. A start at or
  // past m is allowed and does nothing.
  if (start < 0 || !viewsHold(stageReach(m, m, radix), std::span<const C>(dst), in, table)) stageViewFault();
  runColumns<true>(dst, in, table, m, radix, inverse, start);
}

template <typename C>
void stageKernel(std::span<C> dst, std::span<const C> in, std::span<const C> table, std::int64_t m,
                 std::int64_t radix, bool inverse) {
  if constexpr (sizeof(C) == 8) {
    switch (radix) {
      case 3: amd64::MixedRadixStage3Complex64AVX2Asm(dst, in, table, m, inverse); break;
      case 5: amd64::MixedRadixStage5Complex64AVX2Asm(dst, in, table, m, inverse); break;
      case 7: amd64::MixedRadixStage7Complex64AVX2Asm(dst, in, table, m, inverse); break;
      // Radix 11 lands here because stageAsm has already turned away everything but 3, 5, 7 and
      // 11.
      default: amd64::MixedRadixStage11Complex64AVX2Asm(dst, in, table, m, inverse); break;
    }
  } else {
    switch (radix) {
      case 3: amd64::MixedRadixStage3Complex128AVX2Asm(dst, in, table, m, inverse); break;
      case 5: amd64::MixedRadixStage5Complex128AVX2Asm(dst, in, table, m, inverse); break;
      case 7: amd64::MixedRadixStage7Complex128AVX2Asm(dst, in, table, m, inverse); break;
      default: amd64::MixedRadixStage11Complex128AVX2Asm(dst, in, table, m, inverse); break;
    }
  }
}

template <typename C>
bool stageAsm(std::span<C> dst, std::span<const C> in, std::span<const C> table, std::int64_t n, std::int64_t m,
              std::int64_t radix, bool inverse) {
  // Every refusal comes before the first write, so a false result leaves dst and in as they were
  // and the caller can still run the stage another way.
  if (m <= 3 || !viewsHold(stageReach(n, m, radix), std::span<const C>(dst), in, table)) return false;
  if (radix != 3 && radix != 5 && radix != 7 && radix != 11) return false;
  if (!runsFusedKernels(cpu::DetectFeatures())) return false;
  // Four columns per step in single precision, two in double.
  const std::int64_t done = sizeof(C) == 8 ? m & ~std::int64_t{3} : m & ~std::int64_t{1};
  stageKernel(dst, in, table, m, radix, inverse);
  // Finishes columns done .. m-1: for m = 7 that is columns 4 to 6 in single precision and column
  // 6 in double. The tail applies the twiddles itself, since in still holds the raw values.
  stageTail(dst, in, table, m, radix, inverse, done);
  return true;
}

template <typename C>
void stage(std::span<C> dst, std::span<C> in, std::span<const C> table, std::int64_t n, std::int64_t m,
           std::int64_t radix, bool inverse) {
  // An unsupported radix counts as 0, which makes the reach just n. It can then pass the view
  // check and be reported by the radix message below instead of as a view fault.
  const std::int64_t reach = stageReach(n, m, isCombineRadix(radix) ? radix : 0);
  if (!viewsHold(reach, std::span<const C>(dst), std::span<const C>(in), table)) stageViewFault();
  if (stageAsm(dst, std::span<const C>(in), table, n, m, radix, inverse)) return;
  // Row 0's twiddles are 1: only rows 1 .. r-1 are multiplied.
  if constexpr (sizeof(C) == 8) {
    // Overwrites in from element m on. The view check has ensured n >= m, so the length cannot be
    // negative; n = 32, m = 4 multiplies 28 elements.
    ComplexMulArrayInPlaceComplex64(in.subspan(m, n - m), table.subspan(m, n - m));
  } else {
    ComplexMulArrayInPlaceComplex128(in.subspan(m, n - m), table.subspan(m, n - m));
  }
  // Multiply is false because the products are already in place; true would apply each twiddle
  // twice.
  if (!runColumns<false>(dst, std::span<const C>(in), table, m, radix, inverse, 0)) {
    fatal("mixed-radix stage reached an unvectorizable radix");
  }
}

}  // namespace

void mixedRadixStageComplex64(std::span<Complex64> dst, std::span<Complex64> in, std::span<const Complex64> table,
                              std::int64_t n, std::int64_t m, std::int64_t radix, bool inverse) {
  stage(dst, in, table, n, m, radix, inverse);
}
void mixedRadixStageComplex128(std::span<Complex128> dst, std::span<Complex128> in,
                               std::span<const Complex128> table, std::int64_t n, std::int64_t m,
                               std::int64_t radix, bool inverse) {
  stage(dst, in, table, n, m, radix, inverse);
}

// A false result means the stage has not run and dst is unchanged.
bool mixedRadixStageAsm64(std::span<Complex64> dst, std::span<const Complex64> in, std::span<const Complex64> table,
                          std::int64_t n, std::int64_t m, std::int64_t radix, bool inverse) {
  return stageAsm(dst, in, table, n, m, radix, inverse);
}
bool mixedRadixStageAsm128(std::span<Complex128> dst, std::span<const Complex128> in,
                           std::span<const Complex128> table, std::int64_t n, std::int64_t m, std::int64_t radix,
                           bool inverse) {
  return stageAsm(dst, in, table, n, m, radix, inverse);
}

void mixedRadixStageTail64(std::span<Complex64> dst, std::span<const Complex64> in, std::span<const Complex64> table,
                           std::int64_t m, std::int64_t radix, bool inverse, std::int64_t start) {
  stageTail(dst, in, table, m, radix, inverse, start);
}
void mixedRadixStageTail128(std::span<Complex128> dst, std::span<const Complex128> in,
                            std::span<const Complex128> table, std::int64_t m, std::int64_t radix, bool inverse,
                            std::int64_t start) {
  stageTail(dst, in, table, m, radix, inverse, start);
}

}  // namespace tessel::fft
