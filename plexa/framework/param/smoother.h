#pragma once
// An optional value smoother that a parameter can feed with its new targets.
// Only the target hand-over exists; how the value advances is not modelled.

#include <atomic>
#include <cstdint>

namespace plexa::param {

enum class SmoothingType : int32_t { None = 0 };

struct Smoother {
  SmoothingType smoothingType = SmoothingType::None;
  // Bits of doubles, so that any thread may read and write them.
  std::atomic<uint64_t> target{0};
  std::atomic<uint64_t> current{0};
  std::atomic<uint64_t> rate{0};
  std::atomic<uint64_t> threshold{0};
  std::atomic<bool> smoothing{false};
  double ackTarget = 0;
  SmoothingType activeMode = SmoothingType::None;
  double step = 0;
  double logCurrent = 0;
  double logTarget = 0;
  double logStep = 0;

  // Takes a new plain target unless it is non-finite or closer to the
  // current target than the threshold.
  void SetTarget(double t);

  double Target() const;
  bool IsSmoothing() const;
  void SetThreshold(double t);
};

}  // namespace plexa::param
