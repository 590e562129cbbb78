#pragma once
// Parameter registries that stand for the kinds a plug-in has: continuous
// ones with plain ranges, stepped ones and choice lists.

#include <memory>

#include "plexa/framework/param/registry.h"

namespace sundrift::fuzz {

// Continuous 0..1 (id 0) and -15..15 dB (id 7), stepped 1..16 (id 1), a
// choice of four with aliases (id 2), and ids at the ends of the range
// (0x80000000, 0xFFFFFFFF).
std::shared_ptr<plexa::param::Registry> representativeRegistry();

}  // namespace sundrift::fuzz
