/*
 * Defines the 128-, 256- and 512-point radix-2 transforms as constant plans that plan::run
 * executes. A plan's first stage gathers bit-reversed pairs from src into the work array, and the
 * later stages rewrite that array in place with the span doubled each time. An entry point names a
 * plan and a direction; the element type follows from the spans.
 */
#include "tessel/internal/kernels/dit_radix2_family.h"

#include "tessel/internal/kernels/dit_stage_plan.h"
#include "tessel/internal/kernels/permutation_tables.h"

namespace tessel::kernels {
namespace {

using plan::Array;
using plan::InPlace;
using plan::Radix;
using plan::Scale;
using plan::StagePlan;

constexpr Radix R2 = Radix::Two;
constexpr Array W = Array::Work;

// In place is decided by the start addresses alone: were a dst that starts at
// src but is longer taken as out of place, the gather would overwrite source
// elements it has yet to read.
struct Radix2Of128 {
  // 128 is 2 to the 7th, so seven rows take the span from 2 to 128. Reading and writing W in one
  // stage works because a radix-2 butterfly puts its two results where its two inputs were.
  static constexpr StagePlan<7> plan{128,
                                     {{{R2, 2, Array::Src, W},
                                       {R2, 4, W, W},
                                       {R2, 8, W, W},
                                       {R2, 16, W, W},
                                       {R2, 32, W, W},
                                       {R2, 64, W, W},
                                       {R2, 128, W, W}}},
                                     InPlace::ByAddress,
                                     Scale::AfterCopyBack};
  // Seven bits reversed: position 1 becomes 64, 2 becomes 32 and 3 becomes 96, so the gather pairs
  // src[0] with src[64] and src[32] with src[96].
  static std::span<const std::int64_t> order() { return bitrev128Radix2; }
};

// The 256-point members trade code size for speed: the spans 4, 8 and 16
// are written out, with j = 0 unmultiplied.
struct Radix2Of256 {
  // The trailing flags are given for the spans 4, 8 and 16 alone; the other rows keep the
  // defaults. Leaving out the product for j = 0 relies on twiddle[0] being 1, as the first entry
  // of a table of roots of unity is.
  static constexpr StagePlan<8> plan{256,
                                     {{{R2, 2, Array::Src, W},
                                       {R2, 4, W, W, false, true},
                                       {R2, 8, W, W, false, true},
                                       {R2, 16, W, W, false, true},
                                       {R2, 32, W, W},
                                       {R2, 64, W, W},
                                       {R2, 128, W, W},
                                       {R2, 256, W, W}}},
                                     InPlace::ByAddress,
                                     Scale::AfterCopyBack};
  // Eight bits here, so position 1 maps to 128; the order has to match the plan's size, or the
  // gather would pair the wrong inputs.
  static std::span<const std::int64_t> order() { return bitrevSize256Radix2; }
};

// Nine stages for 2 to the 9th. A stage of span S steps through the twiddles by 512 / S: span 4
// uses entries 0 and 128, span 512 uses 0 to 255, so the upper half of the table is not needed.
struct Radix2Of512 {
  static constexpr StagePlan<9> plan{512,
                                     {{{R2, 2, Array::Src, W},
                                       {R2, 4, W, W},
                                       {R2, 8, W, W},
                                       {R2, 16, W, W},
                                       {R2, 32, W, W},
                                       {R2, 64, W, W},
                                       {R2, 128, W, W},
                                       {R2, 256, W, W},
                                       {R2, 512, W, W}}},
                                     InPlace::ByAddress,
                                     Scale::AfterCopyBack};
  static std::span<const std::int64_t> order() { return bitrevSize512Radix2; }
};

}  // namespace

// The second template argument is the direction, true for forward; false conjugates the twiddles
// and adds the 1/N scale.
bool forwardDIT128Radix2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                  std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return plan::run<Radix2Of128, true>(dst, src, twiddle, scratch);
}
bool inverseDIT128Radix2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                  std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return plan::run<Radix2Of128, false>(dst, src, twiddle, scratch);
}
bool forwardDIT128Radix2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                   std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return plan::run<Radix2Of128, true>(dst, src, twiddle, scratch);
}
bool inverseDIT128Radix2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                   std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return plan::run<Radix2Of128, false>(dst, src, twiddle, scratch);
}

// Named without a radix, yet these run the radix-2 plan with its written-out spans.
bool forwardDIT256Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                            std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return plan::run<Radix2Of256, true>(dst, src, twiddle, scratch);
}
bool inverseDIT256Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                            std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return plan::run<Radix2Of256, false>(dst, src, twiddle, scratch);
}
bool forwardDIT256Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                             std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return plan::run<Radix2Of256, true>(dst, src, twiddle, scratch);
}
bool inverseDIT256Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                             std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return plan::run<Radix2Of256, false>(dst, src, twiddle, scratch);
}

// A forward call on 512 ones leaves 512 in dst[0] and 0 elsewhere; the inverse spreads that to 512
// in every element, and the final 1/512 brings each back to 1.
bool forwardDIT512Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                            std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return plan::run<Radix2Of512, true>(dst, src, twiddle, scratch);
}
bool inverseDIT512Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                            std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return plan::run<Radix2Of512, false>(dst, src, twiddle, scratch);
}
bool forwardDIT512Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                             std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return plan::run<Radix2Of512, true>(dst, src, twiddle, scratch);
}
bool inverseDIT512Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                             std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return plan::run<Radix2Of512, false>(dst, src, twiddle, scratch);
}

}  // namespace tessel::kernels
