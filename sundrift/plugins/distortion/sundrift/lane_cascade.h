#pragma once
// A resampling filter's cascade for the block kernels: the coefficients and
// states of one filter per lane, copied out of the filters for one pass and
// back after it, with the sections unrolled for the order so the states can
// stay in registers. Each lane runs its filter's per-sample recursion and
// blow-up reset exactly as dsp::pass::ButterworthCut::ProcessSample64 does.

#include <cstddef>

#include "dsp/filter/design/pass/butterworth_cut.h"
#include "sundrift/internal/quillonpass/butterworth_cut.h"
#include "sundrift/plugins/distortion/sundrift/lanes.h"

namespace sundrift {

// The largest order the kernels are made for: that of the "OS Order" range.
inline constexpr int kLargestKernelOrder = 16;

template <class T, int Order>
struct LaneCascade {
  static constexpr int kPairs = Order / 2;
  static constexpr int kSections = kPairs + Order % 2;
  static constexpr int kSlots = kSections > 0 ? kSections : 1;

  T b0[kSlots], b1[kSlots], b2[kSlots], a1[kSlots], a2[kSlots];
  T d0[kSlots], d1[kSlots];
  T gain;

  // Lane i from filters[i]; every filter has this order.
  [[gnu::always_inline]] SUNDRIFT_SSE2 explicit LaneCascade(quillonpass::ButterworthCut* const* filters) {
    gain = gather([&](const dsp::pass::ButterworthCut& f) { return f.gain; }, filters);
    for (int s = 0; s < kSections; ++s) {
      b0[s] = gather([&](const dsp::pass::ButterworthCut& f) { return f.pairs[s].Coefficients.B0; }, filters);
      b1[s] = gather([&](const dsp::pass::ButterworthCut& f) { return f.pairs[s].Coefficients.B1; }, filters);
      b2[s] = gather([&](const dsp::pass::ButterworthCut& f) { return f.pairs[s].Coefficients.B2; }, filters);
      a1[s] = gather([&](const dsp::pass::ButterworthCut& f) { return f.pairs[s].Coefficients.A1; }, filters);
      a2[s] = gather([&](const dsp::pass::ButterworthCut& f) { return f.pairs[s].Coefficients.A2; }, filters);
      d0[s] = gather([&](const dsp::pass::ButterworthCut& f) { return f.pairs[s].d0; }, filters);
      d1[s] = gather([&](const dsp::pass::ButterworthCut& f) { return f.pairs[s].d1; }, filters);
    }
  }

  // The states back into the filters. A filter's sections past its order
  // hold zeros throughout (a new order clears every state, and they never
  // run), so the sections in use are all a reset has to clear.
  [[gnu::always_inline]] SUNDRIFT_SSE2 void scatter(quillonpass::ButterworthCut* const* filters) const {
    for (std::size_t l = 0; l < lanes::kLanes<T>; ++l) {
      quillonpass::ButterworthCut& f = *filters[l];
      for (int s = 0; s < kSections; ++s) {
        f.pairs[s].d0 = lanes::lane(d0[s], l);
        f.pairs[s].d1 = lanes::lane(d1[s], l);
      }
    }
  }

  // One sample through the cascade: the highest second-order section first,
  // the first-order one last; a magnitude above the blow-up limit (or NaN)
  // clears that lane's states and gives +0.
  [[gnu::always_inline]] SUNDRIFT_SSE2 T run(T x) {
    x = x * gain;
#pragma GCC unroll 8
    for (int i = kPairs - 1; i >= 0; --i) x = section(i, x);
    if constexpr (Order % 2 != 0) x = firstOrderSection(x);
    return guarded(x);
  }

  // One sample each through two cascades of this order, their sections
  // taken in turn, so the two independent chains sit side by side.
  [[gnu::always_inline]] SUNDRIFT_SSE2 static void runBoth(LaneCascade& a, T& xa, LaneCascade& b, T& xb) {
    xa = xa * a.gain;
    xb = xb * b.gain;
#pragma GCC unroll 8
    for (int i = kPairs - 1; i >= 0; --i) {
      xa = a.section(i, xa);
      xb = b.section(i, xb);
    }
    if constexpr (Order % 2 != 0) {
      xa = a.firstOrderSection(xa);
      xb = b.firstOrderSection(xb);
    }
    xa = a.guarded(xa);
    xb = b.guarded(xb);
  }

 private:
  [[gnu::always_inline]] SUNDRIFT_SSE2 T section(int i, T x) {
    const T y = b0[i] * x + d0[i];
    d0[i] = (b1[i] * x - a1[i] * y) + d1[i];
    d1[i] = b2[i] * x - a2[i] * y;
    return y;
  }

  // Its d1 is neither read nor written.
  [[gnu::always_inline]] SUNDRIFT_SSE2 T firstOrderSection(T x) {
    constexpr int s = kPairs;
    const T y = b0[s] * x + d0[s];
    d0[s] = b1[s] * x - a1[s] * y;
    return y;
  }

  [[gnu::always_inline]] SUNDRIFT_SSE2 T guarded(T x) {
    const lanes::Mask<T> bad = lanes::notAtMost(lanes::magnitude(x), dsp::pass::ButterworthCut::kBlowUpLimit);
    if (lanes::anyLane(bad)) [[unlikely]] {
      for (int s = 0; s < kSections; ++s) {
        d0[s] = lanes::zeroWhere(bad, d0[s]);
        d1[s] = lanes::zeroWhere(bad, d1[s]);
      }
      x = lanes::zeroWhere(bad, x);
    }
    return x;
  }

  template <class Get>
  [[gnu::always_inline]] SUNDRIFT_SSE2 static T gather(Get get, quillonpass::ButterworthCut* const* filters) {
    if constexpr (lanes::kLanes<T> == 1) {
      return get(*filters[0]);
    } else {
      return lanes::pairOf(get(*filters[0]), get(*filters[1]));
    }
  }
};

// The resampling filter's flush of a cascade output: +0 below 1e-30.
template <class T>
[[gnu::always_inline]] SUNDRIFT_SSE2 inline T flushed(T y) {
  return lanes::zeroWhere(lanes::lessThan(lanes::magnitude(y), quillonpass::kFlushBelow), y);
}

}  // namespace sundrift
