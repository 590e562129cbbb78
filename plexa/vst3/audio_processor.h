/*
 * Describes, as plain structs and tables of function pointers, the memory that a VST 3 host and a
 * plug-in share while processing audio. A ProcessSetup fixes mode, sample size and largest block
 * first; each process call then receives a ProcessData that points to buses, parameter changes,
 * events and transport. An interface object is seen as a pointer to its table, and every function
 * takes the object back as `self`. Field and slot order are the binary contract, so static asserts
 * stop the build when a size or a checked offset moves.
 */
#pragma once
// IAudioProcessor and the records of one processing block: setup, process
// data, bus buffers, transport and the parameter-change lists.

#include <cstddef>
#include <cstdint>

#include "plexa/vst3/events.h"
#include "plexa/vst3/funknown.h"

namespace plexa::vst3::abi {

inline constexpr int32_t kRealtime = 0;
inline constexpr int32_t kPrefetch = 1;
inline constexpr int32_t kOffline = 2;

// This choice decides which member of the AudioBusBuffers union holds the channel pointers.
inline constexpr int32_t kSample32 = 0;
inline constexpr int32_t kSample64 = 1;

struct ProcessSetup {
  int32_t processMode;
  int32_t symbolicSampleSize;
  int32_t maxSamplesPerBlock;
  double sampleRate;
};
// 4 + 4 + 4 = 12 bytes of integers, 4 of padding and 8 for the double make 24.
static_assert(sizeof(ProcessSetup) == 24);
static_assert(offsetof(ProcessSetup, processMode) == 0);
static_assert(offsetof(ProcessSetup, symbolicSampleSize) == 4);
static_assert(offsetof(ProcessSetup, maxSamplesPerBlock) == 8);
static_assert(offsetof(ProcessSetup, sampleRate) == 16);

struct AudioBusBuffers {
  int32_t numChannels;
  // One bit per channel, with bit 0 for channel 0.
  uint64_t silenceFlags;
  // The host fills the member that matches the setup's sample size.
  union {
    float** channelBuffers32;
    double** channelBuffers64;
  };
};
static_assert(sizeof(AudioBusBuffers) == 24);
static_assert(offsetof(AudioBusBuffers, numChannels) == 0);
static_assert(offsetof(AudioBusBuffers, silenceFlags) == 8);
static_assert(offsetof(AudioBusBuffers, channelBuffers32) == 16);
static_assert(offsetof(AudioBusBuffers, channelBuffers64) == 16);

// ProcessContext::state bits.
inline constexpr uint32_t kPlaying = 1u << 1;
inline constexpr uint32_t kCycleActive = 1u << 2;
inline constexpr uint32_t kRecording = 1u << 3;
// The bits above tell what the transport is doing. From here on, a bit tells whether the matching
// ProcessContext fields hold usable values, so test it before reading them: kTempoValid before
// tempo, for example.
inline constexpr uint32_t kSystemTimeValid = 1u << 8;
inline constexpr uint32_t kProjectTimeMusicValid = 1u << 9;
inline constexpr uint32_t kTempoValid = 1u << 10;
inline constexpr uint32_t kBarPositionValid = 1u << 11;
inline constexpr uint32_t kCycleValid = 1u << 12;
inline constexpr uint32_t kTimeSigValid = 1u << 13;
inline constexpr uint32_t kSmpteValid = 1u << 14;
inline constexpr uint32_t kClockValid = 1u << 15;
inline constexpr uint32_t kContTimeValid = 1u << 17;
inline constexpr uint32_t kChordValid = 1u << 18;

// The two bytes and the 16-bit mask fill four bytes without padding, which keeps the subframe
// offset in ProcessContext at 92.
struct Chord {
  uint8_t keyNote;
  uint8_t rootNote;
  int16_t chordMask;
};
static_assert(sizeof(Chord) == 4);

struct FrameRate {
  uint32_t framesPerSecond;
  uint32_t flags;
};
static_assert(sizeof(FrameRate) == 8);

struct ProcessContext {
  uint32_t state;
  double sampleRate;
  TSamples projectTimeSamples;
  int64_t systemTime;
  TSamples continousTimeSamples;  // sic: the published field name
  TQuarterNotes projectTimeMusic;
  TQuarterNotes barPositionMusic;
  TQuarterNotes cycleStartMusic;
  TQuarterNotes cycleEndMusic;
  double tempo;
  int32_t timeSigNumerator;
  int32_t timeSigDenominator;
  Chord chord;
  int32_t smpteOffsetSubframes;
  FrameRate frameRate;
  int32_t samplesToNextClock;
};
// The last field ends at 108. Doubles and 64-bit integers align the record to 8, which rounds it
// up to 112.
static_assert(sizeof(ProcessContext) == 112);
static_assert(offsetof(ProcessContext, state) == 0);
static_assert(offsetof(ProcessContext, sampleRate) == 8);
static_assert(offsetof(ProcessContext, projectTimeSamples) == 16);
static_assert(offsetof(ProcessContext, systemTime) == 24);
static_assert(offsetof(ProcessContext, continousTimeSamples) == 32);
static_assert(offsetof(ProcessContext, projectTimeMusic) == 40);
static_assert(offsetof(ProcessContext, barPositionMusic) == 48);
static_assert(offsetof(ProcessContext, cycleStartMusic) == 56);
static_assert(offsetof(ProcessContext, cycleEndMusic) == 64);
static_assert(offsetof(ProcessContext, tempo) == 72);
static_assert(offsetof(ProcessContext, timeSigNumerator) == 80);
static_assert(offsetof(ProcessContext, timeSigDenominator) == 84);
static_assert(offsetof(ProcessContext, chord) == 88);
static_assert(offsetof(ProcessContext, smpteOffsetSubframes) == 92);
static_assert(offsetof(ProcessContext, frameRate) == 96);
static_assert(offsetof(ProcessContext, samplesToNextClock) == 104);

// The base table must stay first, because code that knows only FUnknown calls through the same
// pointer. New slots cannot be put in between, as the caller picks a function by position alone.
struct IParamValueQueueVtbl {
  FUnknownVtbl unknown;
  ParamID (*getParameterId)(void* self);
  int32_t (*getPointCount)(void* self);
  tresult (*getPoint)(void* self, int32_t index, int32_t* sampleOffset, ParamValue* value);
  tresult (*addPoint)(void* self, int32_t sampleOffset, ParamValue value, int32_t* index);
};
// Three base slots plus four of its own. The check counts slots but cannot see two of them
// swapped, so compare the order by hand after an edit.
static_assert(sizeof(IParamValueQueueVtbl) == 7 * sizeof(void*));

struct IParamValueQueue {
  // Only the first word of the host's object is described here. Its own data may follow, so use it
  // through the pointer and do not copy it.
  const IParamValueQueueVtbl* vtbl;
};
inline constexpr InterfaceID IIDIParamValueQueue = makeInterfaceID(0x01263A18, 0xED074F6F, 0x98C9D356, 0x4686F9BA);

struct IParameterChangesVtbl {
  FUnknownVtbl unknown;
  int32_t (*getParameterCount)(void* self);
  IParamValueQueue* (*getParameterData)(void* self, int32_t index);
  // The C++ interface takes these two by reference, which is passed as a pointer at the binary
  // level.
  IParamValueQueue* (*addParameterData)(void* self, const ParamID* id, int32_t* index);
};
static_assert(sizeof(IParameterChangesVtbl) == 6 * sizeof(void*));

struct IParameterChanges {
  const IParameterChangesVtbl* vtbl;
};
inline constexpr InterfaceID IIDIParameterChanges = makeInterfaceID(0xA4779663, 0x0BB64A56, 0xB44384A8, 0x466FEB9D);

struct ProcessData {
  int32_t processMode;
  int32_t symbolicSampleSize;
  int32_t numSamples;
  int32_t numInputs;
  int32_t numOutputs;
  // Array of numInputs entries, as `outputs` is of numOutputs.
  AudioBusBuffers* inputs;
  AudioBusBuffers* outputs;
  IParameterChanges* inputParameterChanges;
  IParameterChanges* outputParameterChanges;
  IEventList* inputEvents;
  IEventList* outputEvents;
  ProcessContext* processContext;
};
// The size and the pointer offsets hold for 8-byte pointers, so a 32-bit build stops here.
static_assert(sizeof(ProcessData) == 80);
static_assert(offsetof(ProcessData, processMode) == 0);
static_assert(offsetof(ProcessData, symbolicSampleSize) == 4);
static_assert(offsetof(ProcessData, numSamples) == 8);
static_assert(offsetof(ProcessData, numInputs) == 12);
static_assert(offsetof(ProcessData, numOutputs) == 16);
static_assert(offsetof(ProcessData, inputs) == 24);
static_assert(offsetof(ProcessData, outputs) == 32);
static_assert(offsetof(ProcessData, inputParameterChanges) == 40);
static_assert(offsetof(ProcessData, outputParameterChanges) == 48);
static_assert(offsetof(ProcessData, inputEvents) == 56);
static_assert(offsetof(ProcessData, outputEvents) == 64);
static_assert(offsetof(ProcessData, processContext) == 72);

struct IAudioProcessorVtbl {
  FUnknownVtbl unknown;
  tresult (*setBusArrangements)(void* self, SpeakerArrangement* inputs, int32_t numIns, SpeakerArrangement* outputs,
                                int32_t numOuts);
  tresult (*getBusArrangement)(void* self, BusDirection dir, int32_t index, SpeakerArrangement* arr);
  tresult (*canProcessSampleSize)(void* self, int32_t symbolicSampleSize);
  // Returns the sample count itself, not a tresult, so there is no way to report an error;
  // getTailSamples works the same way.
  uint32_t (*getLatencySamples)(void* self);
  tresult (*setupProcessing)(void* self, ProcessSetup* setup);
  tresult (*setProcessing)(void* self, TBool state);
  tresult (*process)(void* self, ProcessData* data);
  uint32_t (*getTailSamples)(void* self);
};
// Three base slots plus eight of its own.
static_assert(sizeof(IAudioProcessorVtbl) == 11 * sizeof(void*));

struct IAudioProcessor {
  const IAudioProcessorVtbl* vtbl;
};
// The four words are written most significant byte first, so the stored ID begins 42 04 3F 99.
inline constexpr InterfaceID IIDIAudioProcessor = makeInterfaceID(0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D);
// Not offered by this binding; known so that queries for it can be refused.
inline constexpr InterfaceID IIDIProcessContextRequirements =
    makeInterfaceID(0x2A654303, 0xEF764E3D, 0x95B5FE83, 0x730EF6D0);

}  // namespace plexa::vst3::abi
