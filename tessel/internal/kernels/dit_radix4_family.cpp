/*
 * Defines the radix-4 transforms of 256 to 65536 points as constant plans that plan::run executes.
 * In each plan the first stage gathers digit-reversed inputs from src, and the following stages
 * multiply the span by 4 while passing the data from one array to another. The plans differ mainly
 * in which arrays carry the intermediate results: own arrays up to 16384 points in single
 * precision, the caller's dst and scratch for 16384 points in double precision and for 65536
 * points. That choice, with the point at which the inverse is scaled, decides what scratch holds
 * after a call.
 */
#include "tessel/internal/kernels/dit_radix4_family.h"

#include "tessel/internal/kernels/dit_stage_plan.h"
#include "tessel/internal/kernels/permutation_tables.h"

namespace tessel::kernels {
namespace {

using plan::Array;
using plan::InPlace;
using plan::Radix;
using plan::Scale;
using plan::Stage;
using plan::StagePlan;

constexpr Radix R4 = Radix::Four;

// Four stages, as 256 is 4 to the 4th. Two own arrays are enough because a stage needs just its
// source and its destination: Own0 is free again once the span-16 stage has read it, so the
// span-64 stage may write it. The closing 2 is the number of own arrays and must cover the highest
// one named.
struct Radix4Of256 {
  static constexpr StagePlan<4> plan{256,
                                     {{{R4, 4, Array::Src, Array::Own0},
                                       {R4, 16, Array::Own0, Array::Own1},
                                       {R4, 64, Array::Own1, Array::Own0},
                                       {R4, 256, Array::Own0, Array::Work}}},
                                     InPlace::ByAddress,
                                     Scale::AfterCopyBack,
                                     2};
  // Four base-4 digits reversed: position 1 is 0001 and becomes 1000, or 64, so the first
  // butterfly reads src[0], src[64], src[128] and src[192].
  static std::span<const std::int64_t> order() { return bitrevSize256Radix4; }
};

// One stage more than the 256-point plan, so the alternation ends the other way round: the last
// stage reads Own1 instead of Own0. Adding or removing a stage means changing that last source
// too.
struct Radix4Of1024 {
  static constexpr StagePlan<5> plan{1024,
                                     {{{R4, 4, Array::Src, Array::Own0},
                                       {R4, 16, Array::Own0, Array::Own1},
                                       {R4, 64, Array::Own1, Array::Own0},
                                       {R4, 256, Array::Own0, Array::Own1},
                                       {R4, 1024, Array::Own1, Array::Work}}},
                                     InPlace::ByAddress,
                                     Scale::AfterCopyBack,
                                     2};
  // Five digits: position 6 is 00012 and becomes 21000, which is 2 * 256 + 64 = 576.
  static std::span<const std::int64_t> order() { return bitrevSize1024Radix4; }
};

// Each intermediate result gets an array of its own here instead of two arrays in turn: five of
// 4096 elements, 20480 in all, none written by more than one stage.
struct Radix4Of4096 {
  // A stage of span S steps through the twiddles by 4096 / S. In the span-1024 stage the step is
  // 4, so its last butterfly, j = 255, uses entries 1020, 2040 and 3060.
  static constexpr StagePlan<6> plan{4096,
                                     {{{R4, 4, Array::Src, Array::Own0},
                                       {R4, 16, Array::Own0, Array::Own1},
                                       {R4, 64, Array::Own1, Array::Own2},
                                       {R4, 256, Array::Own2, Array::Own3},
                                       {R4, 1024, Array::Own3, Array::Own4},
                                       {R4, 4096, Array::Own4, Array::Work}}},
                                     InPlace::ByAddress,
                                     Scale::AfterCopyBack,
                                     5};
  static std::span<const std::int64_t> order() { return bitrevSize4096Radix4; }
};

// The two precisions of 16384 points differ in their arrays.
struct Radix4Of16384Single {
  // Just own arrays and Work appear, so out of place scratch takes no part. The inverse multiplies
  // the last stage's inputs by 1/16384, which saves a pass over dst and means that in place the
  // work array already holds the scaled result when it is copied. Scaling early gives the same
  // result because the stage is linear, and a power of two alters no rounding unless values become
  // very small.
  static constexpr StagePlan<7> plan{16384,
                                     {{{R4, 4, Array::Src, Array::Own0},
                                       {R4, 16, Array::Own0, Array::Own1},
                                       {R4, 64, Array::Own1, Array::Own2},
                                       {R4, 256, Array::Own2, Array::Own3},
                                       {R4, 1024, Array::Own3, Array::Own4},
                                       {R4, 4096, Array::Own4, Array::Own5},
                                       {R4, 16384, Array::Own5, Array::Work}}},
                                     InPlace::ByAddress,
                                     Scale::OnLastStageInputs,
                                     6};
  static std::span<const std::int64_t> order() { return bitrevSize16384Radix4; }
};

// No own arrays: the stages alternate between Work and Other, the caller's dst and scratch. Seven
// is odd, so starting with a write to Work makes the last stage write Work as well; an even number
// of stages would have to start with Other. In place, Other is dst and therefore src, which can be
// overwritten from the second stage on because only the first stage reads src.
struct Radix4Of16384Double {
  static constexpr StagePlan<7> plan{16384,
                                     {{{R4, 4, Array::Src, Array::Work},
                                       {R4, 16, Array::Work, Array::Other},
                                       {R4, 64, Array::Other, Array::Work},
                                       {R4, 256, Array::Work, Array::Other},
                                       {R4, 1024, Array::Other, Array::Work},
                                       {R4, 4096, Array::Work, Array::Other},
                                       {R4, 16384, Array::Other, Array::Work}}},
                                     InPlace::ByAddress,
                                     Scale::OnLastStageInputs};
  // The same order as the single-precision plan: with seven digits, position 1 maps to 4096.
  static std::span<const std::int64_t> order() { return bitrevSize16384Radix4; }
};

// The arrays are the same for every call: eight stages, an even number, begin by writing scratch
// and end by writing dst, so no copy back is needed. dst is first written in the second stage,
// after src has been gathered in full, which lets dst and src start at the same element. The plan
// relies on scratch being separate storage from both.
struct Radix4Of65536 {
  static constexpr StagePlan<8> plan{65536,
                                     {{{R4, 4, Array::Src, Array::Scratch},
                                       {R4, 16, Array::Scratch, Array::Dst},
                                       {R4, 64, Array::Dst, Array::Scratch},
                                       {R4, 256, Array::Scratch, Array::Dst},
                                       {R4, 1024, Array::Dst, Array::Scratch},
                                       {R4, 4096, Array::Scratch, Array::Dst},
                                       {R4, 16384, Array::Dst, Array::Scratch},
                                       {R4, 65536, Array::Scratch, Array::Dst}}},
                                     InPlace::Never,
                                     Scale::OnLastStageInputs};
  // Eight digits, so position 1 maps to 16384 and the first butterfly reads src[0], src[16384],
  // src[32768] and src[49152].
  static std::span<const std::int64_t> order() { return bitrevSize65536Radix4; }
};

}  // namespace

bool forwardDIT256Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                  std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return plan::run<Radix4Of256, true>(dst, src, twiddle, scratch);
}
bool inverseDIT256Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                  std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return plan::run<Radix4Of256, false>(dst, src, twiddle, scratch);
}
bool forwardDIT256Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                   std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return plan::run<Radix4Of256, true>(dst, src, twiddle, scratch);
}
bool inverseDIT256Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                   std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return plan::run<Radix4Of256, false>(dst, src, twiddle, scratch);
}

bool forwardDIT1024Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                   std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return plan::run<Radix4Of1024, true>(dst, src, twiddle, scratch);
}
// The 1/1024 scale touches dst after the copy, so in place a separate scratch keeps values 1024
// times those in dst.
bool inverseDIT1024Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                   std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return plan::run<Radix4Of1024, false>(dst, src, twiddle, scratch);
}
bool forwardDIT1024Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                    std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return plan::run<Radix4Of1024, true>(dst, src, twiddle, scratch);
}
bool inverseDIT1024Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                    std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return plan::run<Radix4Of1024, false>(dst, src, twiddle, scratch);
}

bool forwardDIT4096Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                   std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return plan::run<Radix4Of4096, true>(dst, src, twiddle, scratch);
}
bool inverseDIT4096Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                   std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return plan::run<Radix4Of4096, false>(dst, src, twiddle, scratch);
}
bool forwardDIT4096Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                    std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return plan::run<Radix4Of4096, true>(dst, src, twiddle, scratch);
}
bool inverseDIT4096Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                    std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return plan::run<Radix4Of4096, false>(dst, src, twiddle, scratch);
}

// Complex64 takes the plan with own arrays, Complex128 below the one that works in the caller's
// arrays.
bool forwardDIT16384Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                    std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return plan::run<Radix4Of16384Single, true>(dst, src, twiddle, scratch);
}
bool inverseDIT16384Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                    std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return plan::run<Radix4Of16384Single, false>(dst, src, twiddle, scratch);
}
// Here scratch is overwritten out of place too, and then holds the output of an intermediate stage
// rather than the result.
bool forwardDIT16384Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                     std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return plan::run<Radix4Of16384Double, true>(dst, src, twiddle, scratch);
}
bool inverseDIT16384Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                     std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return plan::run<Radix4Of16384Double, false>(dst, src, twiddle, scratch);
}

// Both precisions share one plan at this size, and scratch is overwritten whether or not dst and
// src start together. The result is in dst alone.
bool forwardDIT65536Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                    std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return plan::run<Radix4Of65536, true>(dst, src, twiddle, scratch);
}
bool inverseDIT65536Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                    std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return plan::run<Radix4Of65536, false>(dst, src, twiddle, scratch);
}
bool forwardDIT65536Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                     std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return plan::run<Radix4Of65536, true>(dst, src, twiddle, scratch);
}
bool inverseDIT65536Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                     std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return plan::run<Radix4Of65536, false>(dst, src, twiddle, scratch);
}

}  // namespace tessel::kernels
