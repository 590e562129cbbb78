/*
 * Passes a target between threads as the bits of a double, storing it before raising the smoothing
 * flag so that a thread which sees the flag raised by that call can also see its target.
 */
#include "plexa/framework/param/smoother.h"

#include <bit>
#include <cmath>

#include "plexa/framework/param/parameter.h"

namespace plexa::param {

void Smoother::SetTarget(double t) {
  if (!isFinite(t)) return;
  double old = std::bit_cast<double>(target.load());
  double limit = std::bit_cast<double>(threshold.load());
  // The comparison is strict, so with a threshold of 0 even an unchanged target raises the flag.
  if (std::fabs(t - old) < limit) return;
  target.store(std::bit_cast<uint64_t>(t));
  smoothing.store(true);
}

double Smoother::Target() const { return std::bit_cast<double>(target.load()); }

bool Smoother::IsSmoothing() const { return smoothing.load(); }

void Smoother::SetThreshold(double t) { threshold.store(std::bit_cast<uint64_t>(t)); }

}  // namespace plexa::param
