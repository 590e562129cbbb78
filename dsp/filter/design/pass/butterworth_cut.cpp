/*
 * Turns order, type, cutoff and sample rate into section coefficients, with the cutoff prewarped
 * to K = tan(pi * freq / sampleRate). Configure settles the clamp and the unusable arguments
 * first, so the design functions see a cutoff strictly between 0 and half the rate.
 */
#include "dsp/filter/design/pass/butterworth_cut.h"

#include <cmath>
#include <numbers>

namespace dsp::pass {

namespace {

constexpr double kPi = std::numbers::pi;  // 3.141592653589793

// At a quarter of the rate K is about 1, and order 2 gives s = sin(pi/4): t = 1.4142, e = 0.2929,
// so a low-pass gets B0 = 0.2929, B1 = 0.5858, A1 near 0 and A2 = 0.1716.
void designSecondOrder(biquad::Coefficients& c, bool highPass, double K, double K2, double s) {
  const double t = (K + K) * s;
  const double e = 1 / ((1 + t) + K2);
  if (highPass) {
    c.B0 = e;
    c.B1 = -2 * c.B0;
  } else {
    c.B0 = K2 * e;
    c.B1 = 2 * c.B0;
  }
  c.B2 = c.B0;
  c.A1 = ((K2 - 1) + (K2 - 1)) * e;
  c.A2 = ((1 + K2) - t) * e;
}

void designFirstOrder(biquad::Coefficients& c, bool highPass, double K) {
  c = {};
  const double d = 1 / (1 + K);
  if (highPass) {
    c.B0 = d;
    c.B1 = -c.B0;
  } else {
    c.B0 = K * d;
    c.B1 = c.B0;
  }
  c.A1 = (K - 1) * d;
}

}  // namespace

void ButterworthCut::Configure(int requestedOrder, bool highPass, double freq, double sampleRate) {
  gain = 1;
  const int clamped = ClampOrder(requestedOrder);
  // order still holds the result of the previous call, 0 after a pass-through or muted one, so the
  // comparison must come before the assignment.
  if (clamped != order) Reset();
  order = clamped;
  if (order == 0) return;

  if (std::isnan(freq) || !(sampleRate > 0) || std::isinf(sampleRate)) {
    order = 0;
    return;
  }
  if (freq >= 0.5 * sampleRate) {
    order = 0;
    if (highPass) gain = 0;
    return;
  }
  if (freq <= 0) {
    order = 0;
    if (!highPass) gain = 0;
    return;
  }

  const double K = std::tan((freq * kPi) / sampleRate);
  const double K2 = K * K;
  for (int i = 0; i < order / 2; ++i) {
    const double s = std::sin((static_cast<double>(2 * i + 1) * kPi) / (2 * static_cast<double>(order)));
    designSecondOrder(pairs[i].Coefficients, highPass, K, K2, s);
  }
  if (order % 2 != 0) designFirstOrder(pairs[order / 2].Coefficients, highPass, K);
}

void ButterworthCut::Reset() {
  for (biquad::Section& s : pairs) s.Reset();
}

}  // namespace dsp::pass
