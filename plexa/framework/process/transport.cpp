/*
 * Converts the host's tempo into the length of a beat in samples.
 */
#include "plexa/framework/process/transport.h"

namespace plexa::process {

double TransportInfo::GetSamplesPerBeat(double sampleRate) const {
  // Negating the comparison also catches NaN, which `Tempo <= 0` would let through.
  if (!HasTempo || !(Tempo > 0)) return 0;
  return 60 / Tempo * sampleRate;
}

}  // namespace plexa::process
