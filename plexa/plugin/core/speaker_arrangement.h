#pragma once

#include <cstdint>

namespace plexa::plugin {

// The VST 3 speaker-arrangement bit set for an audio bus of `channels`
// channels: the usual layouts for 1, 2 and 4 to 8 channels, else the lowest
// n bits (0 for n ≤ 0, all 64 bits from 64 on).
uint64_t speakerArrangement(int32_t channels);

}  // namespace plexa::plugin
