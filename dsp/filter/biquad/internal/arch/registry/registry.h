#pragma once
// The catalogue of biquad block kernels, one entry per instruction-set level.
// The library initialiser fills `Global` once while the library loads; the
// release empties it at the module's last exit.

#include <shared_mutex>
#include <span>
#include <string>
#include <vector>

namespace dsp::biquad::arch::registry {

// H(z) = (B0 + B1 z^-1 + B2 z^-2) / (1 + A1 z^-1 + A2 z^-2).
struct Coefficients {
  double B0 = 0;
  double B1 = 0;
  double B2 = 0;
  double A1 = 0;
  double A2 = 0;
};

// The two transposed-direct-form-II states of one section.
struct States {
  double d0 = 0;
  double d1 = 0;
};

// Filters `block` in place starting from the states (d0, d1) and returns the
// states after its last sample.
using ProcessBlockFn = States (*)(Coefficients c, double d0, double d1, std::span<double> block);

struct OpEntry {
  std::string Name;
  int SIMDLevel = 0;
  int Priority = 0;
  ProcessBlockFn ProcessBlock = nullptr;
};

class OpRegistry {
 public:
  constexpr OpRegistry() = default;
  OpRegistry(const OpRegistry&) = delete;
  OpRegistry& operator=(const OpRegistry&) = delete;

  // Appends a copy of `entry`; entries are never replaced, and removed only
  // all together by Clear.
  void Register(OpEntry entry);
  // Removes every entry, as at the module's last exit.
  void Clear();
  // A copy of the entries in registration order.
  std::vector<OpEntry> Entries() const;

 private:
  mutable std::shared_mutex mu_;
  std::vector<OpEntry> entries_;
  // Cleared by every registration; nothing in the library reads it.
  bool sorted_ = false;
};

// The process-wide registry; it exists before any initialiser runs.
extern OpRegistry* const Global;

}  // namespace dsp::biquad::arch::registry
