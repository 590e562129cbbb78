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

}  // namespace
}  // namespace tessel::amd64
TESSEL_TARGET_REGION_END()

namespace tessel::amd64 {
namespace {

// Entries 0 to 254 are read when data holds the 384 elements worked on.
void checkTwiddle(std::size_t dataSize, std::size_t twiddleSize) {
  if (dataSize >= 384 && twiddleSize < 255) fatal("384-point twiddle step: twiddle table shorter than 255 entries");
}

}  // namespace

void Radix3Butterflies384ForwardComplex128Asm(std::span<Complex128> data) { radix3(data, false); }
void Radix3Butterflies384InverseComplex128Asm(std::span<Complex128> data) { radix3(data, true); }

void ApplyTwiddle384Complex128Asm(std::span<Complex128> data, std::span<const Complex128> twiddle) {
  checkTwiddle(data.size(), twiddle.size());
  multiplyTwiddles(data, twiddle, false);
}
void ApplyConjTwiddle384Complex128Asm(std::span<Complex128> data, std::span<const Complex128> twiddle) {
  checkTwiddle(data.size(), twiddle.size());
  multiplyTwiddles(data, twiddle, true);
}

}  // namespace tessel::amd64
