// The AVX2 codelet table's entries: the fixed-size bodies in the target
// region, the drivers of the generic kernels and the 384-point steps in
// baseline code around them.

#include "tessel/internal/asm/amd64/avx2/codelets.h"

#include <bit>
#include <cstdint>
#include <type_traits>

#include "tessel/internal/asm/amd64/avx2/radix4.h"
#include "tessel/internal/asm/amd64/avx2/size384.h"
#include "tessel/internal/asm/amd64/radix8_ladder_driver.h"
#include "tessel/internal/asm/amd64/radix8_ladder_kernels.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"
#include "tessel/internal/kernels/dit384_decomposition.h"

// Turns the table rows of TESSEL_AVX2_CODELETS into callable functions. The macro at the end
// instantiates templates such as radix4Driver and radix8Driver, which reduce a call on spans to
// one kernel call for the element type. The 384-point entries take VectorSteps as a policy, and
// its 128-point step runs back through radix4Driver. A refusal travels up as a plain false result.
SUNDRIFT_TARGET_REGION_BEGIN("avx2,fma")
#include "tessel/internal/asm/amd64/vec_avx2.h"
#include "tessel/internal/asm/amd64/complex_ops.h"
#include "tessel/internal/asm/amd64/avx2/codelet_ops.h"
#include "tessel/internal/asm/amd64/avx2/radix2_body.h"
#include "tessel/internal/asm/amd64/avx2/small_codelets_body.h"
#include "tessel/internal/asm/amd64/avx2/four_step_body.h"
SUNDRIFT_TARGET_REGION_END()

namespace tessel::amd64 {
namespace {

template <typename C>
bool runRadix4(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch,
                  std::span<const std::int32_t> groups, std::int64_t c, bool inverse, bool fused, RealOfT<C> scale) {
  if constexpr (std::is_same_v<C, Complex64>) {
    return Radix4Complex64Asm(dst, src, twiddle, scratch, groups, c, inverse, fused, scale);
  } else {
    return Radix4Complex128Asm(dst, src, twiddle, scratch, groups, c, inverse, fused, scale);
  }
}

// n from src; the radix-4 length c is n when log2 n is even, n/2 when odd;
// the inverse scale is the quotient 1/n in the codelet's precision.
template <bool Forward, bool Fused, typename C>
bool radix4Driver(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  using Real = RealOfT<C>;
  const auto n = static_cast<std::int64_t>(src.size());
  // Must stay first: the trailing-zero count below equals log2 n only for a power of two, and a
  // refused call returns before any buffer is touched.
  if (!radix4Serves(n)) return false;
  const Real scale = Forward ? Real{1} : Real{1} / static_cast<Real>(n);
  // For n = 256 the count is 8, so c = 256 = 4^4; for n = 128 it is 7, so c = 64 = 4^3.
  const std::int64_t c = std::countr_zero(static_cast<std::uint64_t>(n)) % 2 == 0 ? n : n / 2;
  return runRadix4(dst, src, twiddle, scratch, radix4GroupIndices(n), c, !Forward, Fused, scale);
}

// Checks no size and computes no scale itself, unlike radix4Driver; driveRadix8 gets the kernel's
// address and its answer is returned unchanged.
template <bool Forward, typename C>
bool radix8Driver(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  if constexpr (std::is_same_v<C, Complex64>) {
    return driveRadix8<C>(&Radix8Complex64Asm, 32, !Forward, dst, src, twiddle, scratch);
  } else {
    return driveRadix8<C>(&Radix8Complex128Asm, 32, !Forward, dst, src, twiddle, scratch);
  }
}

// The 384-point codelet's steps: the helper kernels of size384.h and the
// fused radix-4 drivers.
struct VectorSteps {
  template <typename C>
  static void front(std::span<C> work, std::span<const C> src, std::span<const C> w) {
    if constexpr (std::is_same_v<C, Complex64>) {
      Forward384FrontComplex64Asm(work, src, w);
    } else {
      Forward384FrontComplex128Asm(work, src, w);
    }
  }
  // The inverse transform128 has already scaled by 1/128, so the factor passed here completes
  // 1/384.
  template <typename C>
  static void back(std::span<C> dst, std::span<C> work, std::span<const C> w, RealOfT<C> third) {
    if constexpr (std::is_same_v<C, Complex64>) {
      Inverse384BackComplex64Asm(dst, work, w, third);
    } else {
      Inverse384BackComplex128Asm(dst, work, w, third);
    }
  }
  // Like the other void steps this cannot report a refusal; only transform128 can.
  template <typename C>
  static void interleave(std::span<C> dst, std::span<const C> rows) {
    if constexpr (std::is_same_v<C, Complex64>) {
      Interleave384Complex64Asm(dst, rows);
    } else {
      Interleave384Complex128Asm(dst, rows);
    }
  }
  template <typename C>
  static void deinterleave(std::span<C> rows, std::span<const C> src) {
    if constexpr (std::is_same_v<C, Complex64>) {
      Deinterleave384Complex64Asm(rows, src);
    } else {
      Deinterleave384Complex128Asm(rows, src);
    }
  }
  template <typename C>
  static bool transform128(std::span<C> dst, std::span<const C> src, std::span<const C> w, std::span<C> scratch,
                           bool inverse) {
    // The run-time direction picks one of two compile-time drivers. The length comes from src, so
    // src must span exactly 128 elements, and w must be the prepared radix-4 table of that
    // direction, not the 384-point one.
    return inverse ? radix4Driver<false, true>(dst, src, w, scratch) : radix4Driver<true, true>(dst, src, w, scratch);
  }
};

}  // namespace

// Stands after the templates because the rows name them; the trailing false or true of a
// radix4Driver row is its Fused argument.
TESSEL_DEFINE_ENTRIES(TESSEL_AVX2_CODELETS)

}  // namespace tessel::amd64
