/*
 * Exports the 384-point helper kernels for both precisions as plain functions over the templates
 * of size384_body.h. One macro writes the wrappers, and each wrapper picks its vector type from
 * the element type. Those that take twiddles first check the table length, because the templates
 * test only the data sizes and then read the table through a raw pointer.
 */
#include "tessel/internal/asm/amd64/avx2/size384.h"

#include <type_traits>

#include "tessel/internal/asm/amd64/vec_prelude.h"

SUNDRIFT_TARGET_REGION_BEGIN("avx2,fma")
#include "tessel/internal/asm/amd64/avx2/size384_body.h"
SUNDRIFT_TARGET_REGION_END()

namespace tessel::amd64 {
namespace {

// F32x8 steps four elements and F64x4 two; both divide the 128 columns, so the loops need no tail.
// A type other than Complex64 falls to F64x4.
template <typename C>
using Vector = std::conditional_t<std::is_same_v<C, Complex64>, F32x8, F64x4>;

// Entries 0 to 254 are read when the data arrays hold the 384 elements.
void checkTwiddle(bool works, std::size_t twiddleSize) {
  // The last column, j = 127, uses twiddle[127] and twiddle[254], hence 255 entries. When works is
  // false the kernel returns before touching the table, so a short table is then no error.
  if (works && twiddleSize < 255) fatal("384-point twiddle step: twiddle table shorter than 255 entries");
}

}  // namespace

// Each condition given to checkTwiddle mirrors the size test at the top of the template it guards;
// change the two together, or a short table could be read or a call that does nothing could stop
// the process.
#define TESSEL_SIZE384_KERNELS(C)                                                                                    \
  void Radix3Butterflies384Forward##C##Asm(std::span<C> data) { radix3Butterflies384<Vector<C>>(data, false); }      \
  void Radix3Butterflies384Inverse##C##Asm(std::span<C> data) { radix3Butterflies384<Vector<C>>(data, true); }       \
  void ApplyTwiddle384##C##Asm(std::span<C> data, std::span<const C> twiddle) {                                      \
    checkTwiddle(data.size() >= 384, twiddle.size());                                                                \
    applyTwiddle384<Vector<C>>(data, twiddle, false);                                                                \
  }                                                                                                                  \
  void ApplyConjTwiddle384##C##Asm(std::span<C> data, std::span<const C> twiddle) {                                  \
    checkTwiddle(data.size() >= 384, twiddle.size());                                                                \
    applyTwiddle384<Vector<C>>(data, twiddle, true);                                                                 \
  }                                                                                                                  \
  void Forward384Front##C##Asm(std::span<C> work, std::span<const C> src, std::span<const C> twiddle) {              \
    checkTwiddle(work.size() >= 384 && src.size() >= 384, twiddle.size());                                           \
    forwardFront384<Vector<C>>(work, src, twiddle);                                                                  \
  }                                                                                                                  \
  void Inverse384Back##C##Asm(std::span<C> dst, std::span<const C> work, std::span<const C> twiddle,                 \
                              RealOfT<C> third) {                                                                    \
    checkTwiddle(dst.size() >= 384 && work.size() >= 384, twiddle.size());                                           \
    inverseBack384<Vector<C>>(dst, work, twiddle, third);                                                            \
  }                                                                                                                  \
  void Interleave384##C##Asm(std::span<C> dst, std::span<const C> rows) { interleave384<Vector<C>>(dst, rows); }     \
  void Deinterleave384##C##Asm(std::span<C> rows, std::span<const C> src) { deinterleave384<Vector<C>>(rows, src); }

// The argument is pasted into the function names, so it must be the bare type name: Complex64
// gives ApplyTwiddle384Complex64Asm, as the header declares it.
TESSEL_SIZE384_KERNELS(Complex64)
TESSEL_SIZE384_KERNELS(Complex128)

}  // namespace tessel::amd64
