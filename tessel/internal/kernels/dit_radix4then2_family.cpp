/*
 * Describes five mixed-radix transforms as compile-time data and hands each to plan::run, which
 * carries out the stages. Each struct pairs a plan, with one row of radix, span, input array and
 * output array per stage, with order(), the source index for each gathered input. Data flows down
 * the rows: the array one stage writes is the one the next reads, so a row can't be moved or its
 * arrays changed alone. The 128-point order is a constant; the larger sizes read views that
 * InitializePermutationTables() must have filled before the first call.
 */
#include "tessel/internal/kernels/dit_radix4then2_family.h"

#include <array>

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
constexpr Radix R4 = Radix::Four;

// The 128-point gather from constants: group b (b < 32) takes src[g + 32t],
// t < 4, with g = 8*(b mod 4) + 2*((b div 4) mod 4) + b div 16.
constexpr std::array<std::int64_t, 128> kOrder128 = [] {
  std::array<std::int64_t, 128> order{};
  // With j = 4b + t this equals 2*rev4(j mod 64) + j div 64. t is the lowest base-4 digit of j, so
  // reversal makes it the highest, with weight 2*16 = 32. b div 16 is 0 for the first 64 entries,
  // the even inputs, and 1 for the rest, the odd ones.
  for (std::int64_t b = 0; b < 32; ++b) {
    // For b = 6 this is 8*2 + 2*1 + 0 = 18, so positions 24 to 27 take src[18], src[50], src[82]
    // and src[114].
    const std::int64_t g = 8 * (b % 4) + 2 * ((b / 4) % 4) + b / 16;
    for (std::int64_t t = 0; t < 4; ++t) order[4 * b + t] = g + 32 * t;
  }
  return order;
}();
// Entry 4 is b = 1, so g = 8. Entry 64 is b = 16, the first odd input, so g = 1. Entry 127 is b =
// 31, t = 3: g = 24 + 6 + 1 = 31, plus 96. A change to the formula that moves one of these stops
// the build.
static_assert(kOrder128[4] == 8 && kOrder128[64] == 1 && kOrder128[127] == 127);

// Three radix-4 stages reach span 4*4*4 = 64 and the radix-2 stage doubles it to 128. The stages
// alternate starting with scratch, so it takes an even number of them, here four, for the result
// to land in dst.
struct Radix4Then2Of128 {
  static constexpr StagePlan<4> plan{128,
                                     {{{R4, 4, Array::Src, Array::Scratch},
                                       {R4, 16, Array::Scratch, Array::Dst},
                                       {R4, 64, Array::Dst, Array::Scratch},
                                       {R2, 128, Array::Scratch, Array::Dst}}},
                                     InPlace::Never,
                                     Scale::AfterCopyBack};
  // Views a constant array, so this size does not depend on the permutation tables having been
  // built.
  static std::span<const std::int64_t> order() { return kOrder128; }
};

// Four radix-4 stages bring the span to 256, half of 512, swapping between two own arrays. Once
// Own0 is filled, src is not read again.
struct Radix4Then2Of512 {
  // The closing 2 matches the own arrays the rows name, Own0 and Own1; keep the two in step when a
  // row changes. Only the radix-2 row writes to Array::Work, which is scratch or dst depending on
  // the address test.
  static constexpr StagePlan<5> plan{512,
                                     {{{R4, 4, Array::Src, Array::Own0},
                                       {R4, 16, Array::Own0, Array::Own1},
                                       {R4, 64, Array::Own1, Array::Own0},
                                       {R4, 256, Array::Own0, Array::Own1},
                                       {R2, 512, Array::Own1, Array::Work}}},
                                     InPlace::ByAddress,
                                     Scale::AfterCopyBack,
                                     2};
  // Fetches the view at each call because it is filled at run time and emptied on release. Entry 1
  // is 2*64 = 128, and entry 256, the first odd input, is 1.
  static std::span<const std::int64_t> order() { return bitrevSize512Radix4Then2; }
};

// One radix-4 stage more than for 512 points, so the swapping ends in Own0 instead of Own1 and the
// radix-2 row has to read from there.
struct Radix4Then2Of2048 {
  static constexpr StagePlan<6> plan{2048,
                                     {{{R4, 4, Array::Src, Array::Own0},
                                       {R4, 16, Array::Own0, Array::Own1},
                                       {R4, 64, Array::Own1, Array::Own0},
                                       {R4, 256, Array::Own0, Array::Own1},
                                       {R4, 1024, Array::Own1, Array::Own0},
                                       {R2, 2048, Array::Own0, Array::Work}}},
                                     InPlace::ByAddress,
                                     Scale::AfterCopyBack,
                                     2};
  static std::span<const std::int64_t> order() { return bitrevSize2048Radix4Then2; }
};

// No own array is reused here: the six radix-4 stages fill Own0 to Own5 in turn, hence the closing
// 6. Their spans end at 4096, which the last row doubles.
struct Radix4Then2Of8192 {
  static constexpr StagePlan<7> plan{8192,
                                     {{{R4, 4, Array::Src, Array::Own0},
                                       {R4, 16, Array::Own0, Array::Own1},
                                       {R4, 64, Array::Own1, Array::Own2},
                                       {R4, 256, Array::Own2, Array::Own3},
                                       {R4, 1024, Array::Own3, Array::Own4},
                                       {R4, 4096, Array::Own4, Array::Own5},
                                       {R2, 8192, Array::Own5, Array::Work}}},
                                     InPlace::ByAddress,
                                     Scale::AfterCopyBack,
                                     6};
  static std::span<const std::int64_t> order() { return bitrevSize8192Radix4Then2; }
};

// The alternation of the 128-point plan with four more radix-4 stages. Eight is still even, so the
// result ends in dst; adding or dropping a single row would leave it in scratch.
struct Radix4Then2Of32768 {
  static constexpr StagePlan<8> plan{32768,
                                     {{{R4, 4, Array::Src, Array::Scratch},
                                       {R4, 16, Array::Scratch, Array::Dst},
                                       {R4, 64, Array::Dst, Array::Scratch},
                                       {R4, 256, Array::Scratch, Array::Dst},
                                       {R4, 1024, Array::Dst, Array::Scratch},
                                       {R4, 4096, Array::Scratch, Array::Dst},
                                       {R4, 16384, Array::Dst, Array::Scratch},
                                       {R2, 32768, Array::Scratch, Array::Dst}}},
                                     InPlace::Never,
                                     Scale::AfterCopyBack};
  // Entry 1 is 2*4096 = 8192 and entry 16384, where the odd inputs begin, is 1.
  static std::span<const std::int64_t> order() { return bitrevSize32768Radix4Then2; }
};

}  // namespace


// The flag given to plan::run picks the direction, true for forward. The precision comes from the
// element type of the views, so one plan serves both.
bool forwardDIT128Radix4Then2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                       std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return plan::run<Radix4Then2Of128, true>(dst, src, twiddle, scratch);
}
// Only dst gets the factor 1/128; the half transforms left in scratch stay unscaled.
bool inverseDIT128Radix4Then2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                       std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return plan::run<Radix4Then2Of128, false>(dst, src, twiddle, scratch);
}
bool forwardDIT128Radix4Then2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                        std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return plan::run<Radix4Then2Of128, true>(dst, src, twiddle, scratch);
}
bool inverseDIT128Radix4Then2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                        std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return plan::run<Radix4Then2Of128, false>(dst, src, twiddle, scratch);
}

bool forwardDIT512Radix4Then2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                       std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return plan::run<Radix4Then2Of512, true>(dst, src, twiddle, scratch);
}
// Views that overlap without starting at the same element count as out of place. The radix-2 stage
// then writes dst directly, after src has been gathered into Own0.
bool inverseDIT512Radix4Then2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                       std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return plan::run<Radix4Then2Of512, false>(dst, src, twiddle, scratch);
}
bool forwardDIT512Radix4Then2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                        std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return plan::run<Radix4Then2Of512, true>(dst, src, twiddle, scratch);
}
bool inverseDIT512Radix4Then2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                        std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return plan::run<Radix4Then2Of512, false>(dst, src, twiddle, scratch);
}

bool forwardDIT2048Radix4Then2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return plan::run<Radix4Then2Of2048, true>(dst, src, twiddle, scratch);
}
bool inverseDIT2048Radix4Then2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return plan::run<Radix4Then2Of2048, false>(dst, src, twiddle, scratch);
}
bool forwardDIT2048Radix4Then2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return plan::run<Radix4Then2Of2048, true>(dst, src, twiddle, scratch);
}
bool inverseDIT2048Radix4Then2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return plan::run<Radix4Then2Of2048, false>(dst, src, twiddle, scratch);
}

// scratch needs 8192 elements even out of place, where it is not written, since the length check
// covers every view.
bool forwardDIT8192Radix4Then2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return plan::run<Radix4Then2Of8192, true>(dst, src, twiddle, scratch);
}
bool inverseDIT8192Radix4Then2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                        std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return plan::run<Radix4Then2Of8192, false>(dst, src, twiddle, scratch);
}
bool forwardDIT8192Radix4Then2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return plan::run<Radix4Then2Of8192, true>(dst, src, twiddle, scratch);
}
bool inverseDIT8192Radix4Then2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                         std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return plan::run<Radix4Then2Of8192, false>(dst, src, twiddle, scratch);
}

// Overwrites scratch in either case, so a caller can't keep data there between calls, unlike the
// out-of-place calls of 512, 2048 and 8192 points.
bool forwardDIT32768Radix4Then2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return plan::run<Radix4Then2Of32768, true>(dst, src, twiddle, scratch);
}
bool inverseDIT32768Radix4Then2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                         std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return plan::run<Radix4Then2Of32768, false>(dst, src, twiddle, scratch);
}
bool forwardDIT32768Radix4Then2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                          std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return plan::run<Radix4Then2Of32768, true>(dst, src, twiddle, scratch);
}
bool inverseDIT32768Radix4Then2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                          std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return plan::run<Radix4Then2Of32768, false>(dst, src, twiddle, scratch);
}

}  // namespace tessel::kernels
