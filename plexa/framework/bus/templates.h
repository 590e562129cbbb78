#pragma once
// Ready-made layouts of the effect.

#include "plexa/framework/bus/configuration.h"

namespace plexa::bus {

// "Stereo In" and "Stereo Out", two channels each; not validated.
Configuration Stereo();
// Built and validated: "Stereo In" / "Stereo Out" with two channels each.
Configuration NewEffectStereo();
Configuration EffectStereo();
// Built and validated: "Mono In" / "Mono Out" with one channel each.
Configuration NewEffectMono();
Configuration EffectMono();

}  // namespace plexa::bus
