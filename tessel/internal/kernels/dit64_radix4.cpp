/*
 * Builds the 64-point radix-4 transform from a constant table of stages and a digit-reversed input
 * order, which plan::run carries out. The four entry points differ only in direction and element
 * type. Data moves from src through two own arrays into the work array, each stage reading what
 * the one before it wrote.
 */
#include "tessel/internal/kernels/dit64_radix4.h"

#include "tessel/internal/kernels/dit_stage_plan.h"
#include "tessel/internal/kernels/permutation_tables.h"

namespace tessel::kernels {
namespace {

using plan::Array;
using plan::Radix;

// Two own arrays of 64 elements: small enough for the call's stack.
struct Radix4Of64 {
  // A row's source has to be the destination of the row above it, and the spans grow by the radix,
  // 4, 16, 64, to end at the size.
  static constexpr plan::StagePlan<3> plan{64,
                                           {{{Radix::Four, 4, Array::Src, Array::Own0},
                                             {Radix::Four, 16, Array::Own0, Array::Own1},
                                             {Radix::Four, 64, Array::Own1, Array::Work}}},
                                           plan::InPlace::ByAddress,
                                           plan::Scale::AfterCopyBack,
                                           2,
                                           plan::Own::OnStack};
  // Base-4 digits reversed: position 1 is 001, which becomes 100, or 16, so the first butterfly
  // takes src[0], src[16], src[32] and src[48].
  static std::span<const std::int64_t> order() { return bitrevSize64Radix4; }
};

}  // namespace

bool forwardDIT64Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return plan::run<Radix4Of64, true>(dst, src, twiddle, scratch);
}
bool inverseDIT64Radix4Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                 std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return plan::run<Radix4Of64, false>(dst, src, twiddle, scratch);
}
bool forwardDIT64Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return plan::run<Radix4Of64, true>(dst, src, twiddle, scratch);
}
bool inverseDIT64Radix4Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                  std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return plan::run<Radix4Of64, false>(dst, src, twiddle, scratch);
}

}  // namespace tessel::kernels
