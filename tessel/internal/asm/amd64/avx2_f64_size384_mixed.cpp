/*
 * Provides the double-precision steps of a 384-point transform: radix-3 butterflies, twiddle
 * products, combined front and back passes, and the change between interleaved and row order. The
 * first region instantiates the shared templates for four-double vectors. The exported functions
 * after it choose the direction and, where a twiddle table is used, check its length before
 * calling them.
 */
#include "tessel/internal/asm/amd64/size384_mixed.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

TESSEL_TARGET_REGION_BEGIN("avx2,fma")
#include "tessel/internal/asm/amd64/size384_mixed_body.h"

namespace tessel::amd64 {
namespace {

void radix3(std::span<Complex128> data, bool inverse) { radix3Butterflies384<F64x4>(data, inverse); }
void multiplyTwiddles(std::span<Complex128> data, std::span<const Complex128> w, bool conjugate) {
  applyTwiddle384<F64x4>(data, w, conjugate);
}
void front(std::span<Complex128> work, std::span<const Complex128> src, std::span<const Complex128> w) {
  forwardFront384<F64x4>(work, src, w);
}
// The factor third is handed to the kernel as given; nothing here checks its value.
void back(std::span<Complex128> dst, std::span<const Complex128> work, std::span<const Complex128> w, double third) {
  inverseBack384<F64x4>(dst, work, w, third);
}
void interleave(std::span<Complex128> dst, std::span<const Complex128> rows) { interleave384<F64x4>(dst, rows); }
void deinterleave(std::span<Complex128> rows, std::span<const Complex128> src) { deinterleave384<F64x4>(rows, src); }

}  // namespace
}  // namespace tessel::amd64
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {
namespace {

// Entries 0 to 254 are read when the data arrays hold the 384 elements.
void checkTwiddle(bool works, std::size_t twiddleSize) {
  // With three rows of 128 the largest twiddle index is 2 * 127 = 254, hence 255 entries. A
  // 254-entry table is fatal with 384 elements of data, but with 383 elements works is false and
  // the table length is not examined.
  if (works && twiddleSize < 255) fatal("384-point twiddle step: twiddle table shorter than 255 entries");
}

}  // namespace

void Radix3Butterflies384ForwardComplex128Asm(std::span<Complex128> data) { radix3(data, false); }
void Radix3Butterflies384InverseComplex128Asm(std::span<Complex128> data) { radix3(data, true); }
// This and the conjugating version below differ only in the flag, so both directions share one
// table.
void ApplyTwiddle384Complex128Asm(std::span<Complex128> data, std::span<const Complex128> twiddle) {
  checkTwiddle(data.size() >= 384, twiddle.size());
  multiplyTwiddles(data, twiddle, false);
}
void ApplyConjTwiddle384Complex128Asm(std::span<Complex128> data, std::span<const Complex128> twiddle) {
  checkTwiddle(data.size() >= 384, twiddle.size());
  multiplyTwiddles(data, twiddle, true);
}
void Forward384FrontComplex128Asm(std::span<Complex128> work, std::span<const Complex128> src,
                                  std::span<const Complex128> twiddle) {
  // Both arrays must reach 384 elements before the table length matters, since either one being
  // short makes works false.
  checkTwiddle(work.size() >= 384 && src.size() >= 384, twiddle.size());
  front(work, src, twiddle);
}
void Inverse384BackComplex128Asm(std::span<Complex128> dst, std::span<const Complex128> work,
                                 std::span<const Complex128> twiddle, double third) {
  checkTwiddle(dst.size() >= 384 && work.size() >= 384, twiddle.size());
  back(dst, work, twiddle, third);
}
void Interleave384Complex128Asm(std::span<Complex128> dst, std::span<const Complex128> rows) {
  interleave(dst, rows);
}
void Deinterleave384Complex128Asm(std::span<Complex128> rows, std::span<const Complex128> src) {
  deinterleave(rows, src);
}

}  // namespace tessel::amd64
