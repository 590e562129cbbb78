#pragma once
// A snapshot of the host's transport for one block or chunk.

#include <cstdint>

namespace plexa::process {

struct TransportInfo {
  bool IsPlaying = false;
  bool IsRecording = false;
  bool IsCycling = false;
  double Tempo = 0;  // beats per minute
  int32_t TimeSigNumerator = 0;
  int32_t TimeSigDenominator = 0;
  // Musical positions in quarter notes, as the host gives them.
  double ProjectTimeMusic = 0;
  double BarPositionMusic = 0;
  double CycleStartMusic = 0;
  double CycleEndMusic = 0;
  int64_t ProjectTimeSamples = 0;
  int64_t ContinuousTimeSamples = 0;
  int32_t SamplesToNextClock = 0;
  bool HasTempo = false;
  bool HasTimeSignature = false;
  bool HasMusicalTime = false;
  bool HasBarPosition = false;
  bool HasCycle = false;
  bool HasContinuousTime = false;

  // Samples per quarter note at the host's tempo; 0 without a valid,
  // positive tempo.
  double GetSamplesPerBeat(double sampleRate) const;
};

}  // namespace plexa::process
