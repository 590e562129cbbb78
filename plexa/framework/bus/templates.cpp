/*
 * Builds the fixed stereo and mono layouts. Each call makes new buses, so two results don't share
 * live flags.
 */
#include "plexa/framework/bus/templates.h"

#include "plexa/framework/bus/builder.h"

namespace plexa::bus {

Configuration Stereo() {
  // Calls `newInfo` directly, so no validation runs and `MustBuild` can't throw here.
  return Configuration({newInfo(MediaType::Audio, Direction::Input, 2, "Stereo In"),
                        newInfo(MediaType::Audio, Direction::Output, 2, "Stereo Out")},
                       {});
}

Configuration NewEffectStereo() {
  return NewBuilder().WithStereoInput("Stereo In").WithStereoOutput("Stereo Out").MustBuild();
}

Configuration EffectStereo() { return NewEffectStereo(); }

Configuration NewEffectMono() { return NewBuilder().WithMonoInput("Mono In").WithMonoOutput("Mono Out").MustBuild(); }

Configuration EffectMono() { return NewEffectMono(); }

}  // namespace plexa::bus
