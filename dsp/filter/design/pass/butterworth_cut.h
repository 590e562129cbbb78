#pragma once
// Low- or high-pass Butterworth filter of order 0 to 64, designed by the
// bilinear transform and run sample by sample as a cascade of second-order
// sections and at most one first-order section. It never allocates.

#include <array>
#include <cmath>
#include <cstddef>
#include <type_traits>

#include "dsp/filter/biquad/section.h"

namespace dsp::pass {

// 10·log10(2): the attenuation of a Butterworth filter at its cutoff, in dB.
inline constexpr double minChebyshev23dBStopbandDB = 3.010299956639812;

// A zeroed filter (order 0, gain 0) outputs 0 until it is configured.
// Belongs to one owner and is used from one thread at a time.
struct ButterworthCut {
  static constexpr int kMaxOrder = 64;
  static constexpr std::size_t kSectionCount = 32;
  // |output| above this (or NaN) counts as a blow-up: the filter resets.
  static constexpr double kBlowUpLimit = 10000;

  // Sections 0 .. order/2 - 1 are second-order; for an odd order, section
  // order/2 is the first-order section. Later sections are stale, never run.
  std::array<biquad::Section, kSectionCount> pairs{};
  int order = 0;  // 0 means no filtering
  double gain = 0;

  // Designs the filter. Never fails: unusable arguments give a pass-through
  // (NaN cutoff; sample rate not positive, NaN or infinite), or, for a cutoff
  // at or above half the sample rate, a pass-through low-pass and a muted
  // high-pass, and for a cutoff at or below 0 a muted low-pass and a
  // pass-through high-pass. A change of order clears the states.
  void Configure(int requestedOrder, bool highPass, double freq, double sampleRate);

  double ProcessSample64(double x);

  // Clears the states of all sections; coefficients, order and gain stay.
  void Reset();

  // `order` limited to 0..kMaxOrder, the clamp the design applies.
  static constexpr int ClampOrder(int o) { return o < 0 ? 0 : (o > kMaxOrder ? kMaxOrder : o); }
};

static_assert(std::is_standard_layout_v<ButterworthCut>);
static_assert(offsetof(ButterworthCut, pairs) == 0);
static_assert(offsetof(ButterworthCut, order) == 32 * sizeof(biquad::Section));

inline double ButterworthCut::ProcessSample64(double x) {
  // `order` is a public field: one outside 0..64 must not index past `pairs`.
  const int n = ClampOrder(order);
  x *= gain;
  for (int i = n / 2 - 1; i >= 0; --i) x = pairs[i].ProcessSample64(x);
  if (n % 2 != 0) {
    biquad::Section& s = pairs[n / 2];
    const double y = s.Coefficients.B0 * x + s.d0;
    s.d0 = s.Coefficients.B1 * x - s.Coefficients.A1 * y;
    x = y;
  }
  if (std::fabs(x) <= kBlowUpLimit) return x;
  Reset();
  return 0;
}

}  // namespace dsp::pass
