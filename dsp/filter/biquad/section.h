#pragma once
// A second-order filter section in transposed direct form II.

#include <cstddef>
#include <span>
#include <type_traits>

#include "dsp/filter/biquad/internal/arch/registry/recurrence.h"

namespace dsp::biquad {

// H(z) = (B0 + B1 z^-1 + B2 z^-2) / (1 + A1 z^-1 + A2 z^-2); the leading
// denominator coefficient is always 1 and is not stored.
struct Coefficients {
  double B0 = 0;
  double B1 = 0;
  double B2 = 0;
  double A1 = 0;
  double A2 = 0;
};

// Coefficients and the two states. A zeroed section is valid and silent.
// Not safe for concurrent use.
struct Section {
  biquad::Coefficients Coefficients;
  double d0 = 0;
  double d1 = 0;

  // Clears the states; the coefficients stay.
  void Reset() {
    d0 = 0;
    d1 = 0;
  }

  // Runs one sample through the section. Non-finite values are not guarded.
  double ProcessSample64(double x) { return arch::registry::Step(Coefficients, x, d0, d1); }

  // Filters `block` in place, sample by sample, keeping the states.
  void ProcessBlock64(std::span<double> block);
};

static_assert(std::is_standard_layout_v<Section>);
static_assert(sizeof(Coefficients) == 40);
static_assert(offsetof(Section, Coefficients) == 0);
static_assert(offsetof(Section, d0) == 40);
static_assert(offsetof(Section, d1) == 48);
static_assert(sizeof(Section) == 56);

}  // namespace dsp::biquad
