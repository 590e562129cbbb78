/*
 * Puts bounds-checked public functions in front of the mixed-radix kernel, one for each pairing of
 * radix and element type. Each function forwards to a shared template that picks the vector type
 * from the element type, checks the three array sizes, and only then enters the AVX2 code.
 */
#include "tessel/internal/asm/amd64/avx2/mixed_radix_stages.h"

#include <type_traits>

#include "tessel/internal/asm/amd64/vec_prelude.h"

SUNDRIFT_TARGET_REGION_BEGIN("avx2,fma")
#include "tessel/internal/asm/amd64/avx2/mixed_radix_stage_body.h"
SUNDRIFT_TARGET_REGION_END()

namespace tessel::amd64 {
namespace {

// Checked in baseline code before any vector instruction: out, in and tw
// must each hold r*m elements, or the kernel would read or write past them.
void checkMixedRadixStage(std::size_t out, std::size_t in, std::size_t tw, std::int64_t radix, std::int64_t m) {
  // Returning here also keeps a negative m from turning into a huge unsigned count in the cast
  // below.
  if (m <= 0) return;  // no column to process
  const auto columns = static_cast<std::uint64_t>(m);
  // Dividing the size avoids forming radix * m, which could overflow. For radix 5 and m = 8, 39 /
  // 5 gives 7 and fails, while 40 / 5 gives 8 and passes.
  auto holds = [&](std::size_t size) { return size / static_cast<std::uint64_t>(radix) >= columns; };
  if (!holds(out) || !holds(in) || !holds(tw)) fatal("mixed-radix stage: an array holds fewer than radix * m elements");
}

template <int R, typename C>
void stage(std::span<C> out, std::span<const C> in, std::span<const C> tw, std::int64_t m, bool inverse) {
  using V = std::conditional_t<std::is_same_v<C, Complex64>, F32x8, F64x4>;
  // The full m is checked, not the rounded-down column count, so a short array stops the process
  // even when m is too small for one vector.
  checkMixedRadixStage(out.size(), in.size(), tw.size(), R, m);
  mixedRadixStage<V, R>(out, in, tw, m, inverse);
}

}  // namespace

// The radix and type are pasted into the name, so (3, Complex64) defines
// MixedRadixStage3Complex64AVX2Asm. These names must match the header's declarations.
#define TESSEL_MIXED_RADIX_STAGE(R, C)                                                                        \
  void MixedRadixStage##R##C##AVX2Asm(std::span<C> out, std::span<const C> in, std::span<const C> tw,         \
                                      std::int64_t m, bool inverse) {                                         \
    stage<R>(out, in, tw, m, inverse);                                                                        \
  }

TESSEL_MIXED_RADIX_STAGE(3, Complex64)
TESSEL_MIXED_RADIX_STAGE(5, Complex64)
TESSEL_MIXED_RADIX_STAGE(7, Complex64)
TESSEL_MIXED_RADIX_STAGE(11, Complex64)
TESSEL_MIXED_RADIX_STAGE(3, Complex128)
TESSEL_MIXED_RADIX_STAGE(5, Complex128)
TESSEL_MIXED_RADIX_STAGE(7, Complex128)
TESSEL_MIXED_RADIX_STAGE(11, Complex128)

}  // namespace tessel::amd64
