#include "plexa/plugin/core/speaker_arrangement.h"

namespace plexa::plugin {

uint64_t speakerArrangement(int32_t channels) {
  switch (channels) {
    case 1: return 0x80000;  // mono
    case 2: return 0x3;      // L R
    case 4: return 0x33;     // L R Ls Rs
    case 5: return 0x37;     // L R C Ls Rs
    case 6: return 0x3F;     // L R C LFE Ls Rs
    case 7: return 0x637;    // L R C Ls Rs Sl Sr
    case 8: return 0x63F;    // L R C LFE Ls Rs Sl Sr
    default: break;
  }
  if (channels <= 0) return 0;
  if (channels >= 64) return ~uint64_t{0};
  return (uint64_t{1} << channels) - 1;
}

}  // namespace plexa::plugin
