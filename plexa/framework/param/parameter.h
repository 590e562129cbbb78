#pragma once
// One automatable value. Hosts see it normalised to [0, 1]; the plug-in works
// in the plain range Min..Max. Everything but the current value is fixed once
// the builder has finished; the value itself may be read and set from any
// thread without a lock and without allocating.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/error.h"
#include "plexa/framework/param/smoother.h"

namespace plexa::param {

// Display text of a plain value.
using FormatFunc = std::function<std::string(double plain)>;
// Plain value of a display text.
using ParseFunc = std::function<base::Result<double>(std::string_view text)>;

// Host flag bits, as in the VST 3 parameter information.
inline constexpr uint32_t kCanAutomate = 1;
inline constexpr uint32_t kIsList = 8;
inline constexpr uint32_t kIsProgramChange = 0x8000;

bool isFinite(double x);
// 0 below 0, 1 above 1, x otherwise (a NaN passes through).
double clamp01(double x);

class Parameter {
 public:
  Parameter() = default;
  Parameter(const Parameter&) = delete;
  Parameter& operator=(const Parameter&) = delete;

  uint32_t ID = 0;
  std::string Name;
  std::string ShortName;
  std::string Unit;
  double Min = 0;
  double Max = 0;
  double DefaultValue = 0;  // normalised
  int32_t StepCount = 0;    // 0: continuous; n: the n + 1 plain values Min..Min + n
  uint32_t Flags = 0;
  int32_t UnitID = 0;

  double Normalize(double plain) const;
  double Denormalize(double normalized) const;

  // Non-finite values are ignored; others are clamped to [0, 1].
  void SetNormalized(double normalized);
  void SetPlain(double plain);
  double GetNormalized() const;
  double GetPlain() const;

  std::string FormatValue(double normalized) const;
  // The normalised value of a display text.
  base::Result<double> ParseValue(std::string_view text) const;

  // Publishes a smoother that receives every new plain value; it must outlive
  // the parameter. Null detaches.
  void AttachSmoother(Smoother* smoother);

 private:
  friend class Builder;

  std::atomic<uint64_t> value{0};
  std::atomic<Smoother*> smoother{nullptr};
  double logarithmicFactor = 0;
  double logarithmicScale = 0;
  FormatFunc formatFunc;
  ParseFunc parseFunc;
};

}  // namespace plexa::param
