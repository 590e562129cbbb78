#pragma once
// The effect's audio processor, one per plug-in instance: the bus layout and
// parameters of its edition, and per block gain, optional oversampling
// through Butterworth interpolation and decimation filters, and one transfer
// curve.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/error.h"
#include "plexa/framework/param/parameter.h"
#include "plexa/framework/plugin/base_processor.h"
#include "plexa/framework/plugin/capabilities.h"
#include "plexa/framework/process/context.h"
#include "sundrift/plugins/distortion/sundrift/block_kernels.h"
#include "sundrift/plugins/distortion/sundrift/resampler.h"

namespace sundrift {

class processor : public plexa::framework::BaseProcessor,
                  public plexa::framework::ControllerParameterProcessor,
                  public plexa::framework::AutomationParameterProcessor {
 public:
  // See newProcessor.
  explicit processor(std::uint8_t edition);

  // Refuses a rate that is not positive and finite once rounded to 32-bit;
  // otherwise makes the next block prepare the filters for it.
  base::Error Initialize(double sampleRate, int32_t maxBlockSize) override;
  // Allocates nothing and takes no lock. Runs the block kernels where the
  // CPU has them, with the bits of the per-sample path.
  void ProcessAudio(plexa::process::Context& ctx) override;
  // The same block on the per-sample path, for tests and benchmarks to
  // compare the kernels with.
  void ProcessAudioReference(plexa::process::Context& ctx);
  void ControllerParameterChanged(uint32_t id, double normalized) override;
  void AutomationParameterChanged(uint32_t id, double normalized) override;

  // Sets parameter `id` from a normalised value rounded to 32-bit, through a
  // plain value rounded to 32-bit. Ids that are not the effect's own do
  // nothing.
  void hostParameterChanged(uint32_t id, double normalized);

  std::uint8_t Edition() const { return edition; }
  // The parameters in creation order; each one's ID is its position.
  const std::vector<std::shared_ptr<plexa::param::Parameter>>& Controls() const { return controls; }
  // The rate accepted by the last Initialize (rounded to 32-bit); 0 before.
  double Rate() const { return rate; }
  // The factor and order the filters were last prepared for; the factor is
  // 0 when the next block prepares them anew (after Initialize and after a
  // deactivation).
  int PreparedFactor() const { return preparedFactor; }
  int PreparedOrder() const { return preparedOrder; }
  // Channel 0 or 1.
  const resampler& Filters(int channel) const { return filters.at(channel); }

 private:
  // Prepares the filters for factor F and order N unless they already are.
  void configure(int F, int N);
  void process(plexa::process::Context& ctx, bool kernels);

  std::uint8_t edition;
  std::vector<std::shared_ptr<plexa::param::Parameter>> controls;
  plexa::param::Parameter* factor = nullptr;
  plexa::param::Parameter* order = nullptr;  // none in an edition without "OS Order"
  plexa::param::Parameter* gain = nullptr;
  plexa::param::Parameter* mode = nullptr;  // none in an edition without "Type"
  int channels = 2;
  double rate = 0;
  int preparedFactor = 0;
  int preparedOrder = 0;
  std::array<resampler, 2> filters{};
  PassScratch scratch;  // the kernels' sub-samples
};

// The linear gain of a plain "Gain" value in dB: e^(d·ln(10)/20) with d and
// the result rounded to 32-bit.
double gainFactor(double decibels);

// A processor of `edition` (see kEditions) with its parameters at their
// defaults. An unknown edition is made as edition 0.
std::unique_ptr<processor> newProcessor(std::uint8_t edition);

}  // namespace sundrift
