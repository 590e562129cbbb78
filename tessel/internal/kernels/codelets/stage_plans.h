#pragma once
// The plans of the radix-2, radix-4 and radix-4-then-2 codelets (run by
// stage_plan.h). Every member gathers src through its size's permutation into
// a stage of span 2 or 4, then runs stages of growing span in the arrays
// listed; unless a plan says otherwise, j = 0 is multiplied by twiddle[0] and
// the inverse scales dst by 1/N last, so where scratch holds the result in
// place it holds it unscaled. Own arrays are kept per thread and size
// (frame.h), but at 64 points, where they fit on the call's stack.
//   Radix 2 (128, 256, 512 points): all stages in the work array, so scratch
//     is untouched out of place. In place is decided by the start addresses
//     alone: were a dst that starts at src but is longer taken as out of
//     place, the gather would overwrite source elements it has yet to read.
//     The 256-point members trade code size for speed: the spans 4, 8 and 16
//     are written out, with j = 0 unmultiplied. Only twiddle[0 .. N/2) is
//     read.
//   Radix 4 (64 .. 65536 points): through own arrays, the last stage into
//     the work array. From 16384 points the inverse scales the inputs of
//     every last-stage butterfly instead; the double 16384-point members
//     alternate between the work array and the other of dst and scratch, and
//     the 65536-point ones between scratch and dst with no in-place test, so
//     scratch ends holding the span-16384 stage. Twiddle entries from
//     3N/4 - 2 on are never read.
//   Radix 4 then 2 (128 .. 32768 points): radix-4 stages of span 4 .. N/2
//     turn the first half into the N/2-point transform of the even-indexed
//     inputs and the second half into that of the odd ones, and one radix-2
//     stage of span N joins them. The 128- and 32768-point members alternate
//     between scratch and dst with no in-place test, so scratch ends holding
//     the two half transforms; the others go through own arrays. The
//     128-point order is computed from constants.

#include <array>
#include <cstdint>
#include <span>

#include "tessel/internal/kernels/codelets/stage_plan.h"
#include "tessel/internal/kernels/permutation_tables.h"

namespace tessel::kernels::plan {
namespace {

using enum Array;
using enum InPlace;
using enum Scale;
constexpr Radix R2 = Radix::Two;
constexpr Radix R4 = Radix::Four;

inline constexpr auto radix2Of128 =
    chain(128, &bitrev128Radix2, R2, R2, {Work, Work, Work, Work, Work, Work, Work}, ByAddress, AfterCopyBack);
inline constexpr auto radix2Of256 = [] {
  auto p = chain(256, &bitrevSize256Radix2, R2, R2, {Work, Work, Work, Work, Work, Work, Work, Work}, ByAddress,
                 AfterCopyBack);
  for (std::size_t i = 1; i <= 3; ++i) {
    p.stages[i].multipliesFirst = false;
    p.stages[i].writtenOut = true;
  }
  return p;
}();
inline constexpr auto radix2Of512 = chain(512, &bitrevSize512Radix2, R2, R2,
                                          {Work, Work, Work, Work, Work, Work, Work, Work, Work}, ByAddress,
                                          AfterCopyBack);

// Two own arrays of 64 elements: small enough for the call's stack.
inline constexpr auto radix4Of64 =
    chain(64, &bitrevSize64Radix4, R4, R4, {Own0, Own1, Work}, ByAddress, AfterCopyBack, 2, Own::OnStack);
inline constexpr auto radix4Of256 =
    chain(256, &bitrevSize256Radix4, R4, R4, {Own0, Own1, Own0, Work}, ByAddress, AfterCopyBack, 2);
inline constexpr auto radix4Of1024 =
    chain(1024, &bitrevSize1024Radix4, R4, R4, {Own0, Own1, Own0, Own1, Work}, ByAddress, AfterCopyBack, 2);
inline constexpr auto radix4Of4096 = chain(4096, &bitrevSize4096Radix4, R4, R4,
                                           {Own0, Own1, Own2, Own3, Own4, Work}, ByAddress, AfterCopyBack, 5);
inline constexpr auto radix4Of16384Single = chain(16384, &bitrevSize16384Radix4, R4, R4,
                                                  {Own0, Own1, Own2, Own3, Own4, Own5, Work}, ByAddress,
                                                  OnLastStageInputs, 6);
inline constexpr auto radix4Of16384Double = chain(16384, &bitrevSize16384Radix4, R4, R4,
                                                  {Work, Other, Work, Other, Work, Other, Work}, ByAddress,
                                                  OnLastStageInputs);
inline constexpr auto radix4Of65536 = chain(65536, &bitrevSize65536Radix4, R4, R4,
                                            {Scratch, Dst, Scratch, Dst, Scratch, Dst, Scratch, Dst}, Never,
                                            OnLastStageInputs);

// The 128-point gather: group b (b < 32) takes src[g + 32t], t < 4, with
// g = 8*(b mod 4) + 2*((b div 4) mod 4) + b div 16.
inline constexpr std::array<std::int64_t, 128> kOrder128 = [] {
  std::array<std::int64_t, 128> order{};
  for (std::int64_t b = 0; b < 32; ++b) {
    const std::int64_t g = 8 * (b % 4) + 2 * ((b / 4) % 4) + b / 16;
    for (std::int64_t t = 0; t < 4; ++t) order[4 * b + t] = g + 32 * t;
  }
  return order;
}();
static_assert(kOrder128[4] == 8 && kOrder128[64] == 1 && kOrder128[127] == 127);
inline constexpr std::span<const std::int64_t> kOrder128View{kOrder128};

inline constexpr auto radix4Then2Of128 =
    chain(128, &kOrder128View, R4, R2, {Scratch, Dst, Scratch, Dst}, Never, AfterCopyBack);
inline constexpr auto radix4Then2Of512 =
    chain(512, &bitrevSize512Radix4Then2, R4, R2, {Own0, Own1, Own0, Own1, Work}, ByAddress, AfterCopyBack, 2);
inline constexpr auto radix4Then2Of2048 = chain(2048, &bitrevSize2048Radix4Then2, R4, R2,
                                                {Own0, Own1, Own0, Own1, Own0, Work}, ByAddress, AfterCopyBack, 2);
inline constexpr auto radix4Then2Of8192 = chain(8192, &bitrevSize8192Radix4Then2, R4, R2,
                                                {Own0, Own1, Own2, Own3, Own4, Own5, Work}, ByAddress,
                                                AfterCopyBack, 6);
inline constexpr auto radix4Then2Of32768 = chain(32768, &bitrevSize32768Radix4Then2, R4, R2,
                                                 {Scratch, Dst, Scratch, Dst, Scratch, Dst, Scratch, Dst}, Never,
                                                 AfterCopyBack);

}  // namespace
}  // namespace tessel::kernels::plan
