/*
 * Supplies the separate steps of a 384-point transform that treats the data as three rows of 128,
 * in single precision. Thin wrappers fix the vector type of shared templates, and the exported
 * functions choose the direction. Steps that read twiddles first pass through one table-length
 * check; the others go straight to their template.
 */
#include "tessel/internal/asm/amd64/size384_mixed.h"
#include "tessel/internal/asm/amd64/vec_prelude.h"

TESSEL_TARGET_REGION_BEGIN("avx2,fma")
#include "tessel/internal/asm/amd64/size384_mixed_body.h"

namespace tessel::amd64 {
namespace {

void radix3(std::span<Complex64> data, bool inverse) { radix3Butterflies384<F32x8>(data, inverse); }
void multiplyTwiddles(std::span<Complex64> data, std::span<const Complex64> w, bool conjugate) {
  applyTwiddle384<F32x8>(data, w, conjugate);
}
void front(std::span<Complex64> work, std::span<const Complex64> src, std::span<const Complex64> w) {
  forwardFront384<F32x8>(work, src, w);
}
void back(std::span<Complex64> dst, std::span<const Complex64> work, std::span<const Complex64> w, float third) {
  inverseBack384<F32x8>(dst, work, w, third);
}
void interleave(std::span<Complex64> dst, std::span<const Complex64> rows) { interleave384<F32x8>(dst, rows); }
void deinterleave(std::span<Complex64> rows, std::span<const Complex64> src) { deinterleave384<F32x8>(rows, src); }

}  // namespace
}  // namespace tessel::amd64
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {
namespace {

// Entries 0 to 254 are read when the data arrays hold the 384 elements.
void checkTwiddle(bool works, std::size_t twiddleSize) {
  // The highest index is 254 = 2 * 127, from the last column of the third row. With works false
  // the table length is not examined and the caller still goes on to its kernel.
  if (works && twiddleSize < 255) fatal("384-point twiddle step: twiddle table shorter than 255 entries");
}

}  // namespace

void Radix3Butterflies384ForwardComplex64Asm(std::span<Complex64> data) { radix3(data, false); }
void Radix3Butterflies384InverseComplex64Asm(std::span<Complex64> data) { radix3(data, true); }
void ApplyTwiddle384Complex64Asm(std::span<Complex64> data, std::span<const Complex64> twiddle) {
  checkTwiddle(data.size() >= 384, twiddle.size());
  multiplyTwiddles(data, twiddle, false);
}
// Twiddles have magnitude 1, so multiplying by their conjugates undoes ApplyTwiddle384Complex64Asm
// up to rounding.
void ApplyConjTwiddle384Complex64Asm(std::span<Complex64> data, std::span<const Complex64> twiddle) {
  checkTwiddle(data.size() >= 384, twiddle.size());
  multiplyTwiddles(data, twiddle, true);
}
void Forward384FrontComplex64Asm(std::span<Complex64> work, std::span<const Complex64> src,
                                 std::span<const Complex64> twiddle) {
  // Both arrays must hold 384 elements for the table to be checked: with 383 in src, even an empty
  // table passes here.
  checkTwiddle(work.size() >= 384 && src.size() >= 384, twiddle.size());
  front(work, src, twiddle);
}
void Inverse384BackComplex64Asm(std::span<Complex64> dst, std::span<const Complex64> work,
                                std::span<const Complex64> twiddle, float third) {
  checkTwiddle(dst.size() >= 384 && work.size() >= 384, twiddle.size());
  back(dst, work, twiddle, third);
}
void Interleave384Complex64Asm(std::span<Complex64> dst, std::span<const Complex64> rows) {
  interleave(dst, rows);
}
void Deinterleave384Complex64Asm(std::span<Complex64> rows, std::span<const Complex64> src) {
  deinterleave(rows, src);
}

}  // namespace tessel::amd64
