#pragma once
// What one call of a processor's ProcessAudio sees: channel views, sample
// count and rate, per-bus views, the block's parameter changes, the host's
// transport and the event queues. Everything a block needs is allocated when
// the context is made; the block path itself allocates nothing.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "plexa/framework/bus/configuration.h"
#include "plexa/framework/bus/info.h"
#include "plexa/framework/param/registry.h"
#include "plexa/framework/process/transport.h"
#include "plexa/midi/event.h"
#include "plexa/midi/event_buffer.h"

namespace plexa::process {

struct ParameterChange {
  uint32_t ParamID = 0;
  double Value = 0;          // normalised
  int64_t SampleOffset = 0;  // the sample within the block at which it takes effect
};

// Bounds of the parameter-change buffer; its length is the block size clamped
// to them.
inline constexpr int64_t kMinParameterChanges = 128;
inline constexpr int64_t kMaxParameterChanges = 16384;

struct BusBuffers {
  std::vector<std::span<float>> Channels;
  std::shared_ptr<const bus::Info> BusInfo;
};

struct MultiBusContext {
  // One entry per audio bus of the direction, in index order.
  std::vector<BusBuffers> InputBuses;
  std::vector<BusBuffers> OutputBuses;
  std::shared_ptr<bus::Configuration> BusConfig;
};

// Empty bus lists over `config`.
MultiBusContext NewMultiBusContext(std::shared_ptr<bus::Configuration> config);

class Context {
 public:
  // See NewContext.
  Context(int64_t maxBlockSize, std::shared_ptr<param::Registry> registry);
  Context(Context&&) = default;
  Context& operator=(Context&&) = default;

  // All channels of the block or chunk, bus after bus.
  std::vector<std::span<float>> Input;
  std::vector<std::span<float>> Output;
  double SampleRate = 0;
  std::unique_ptr<MultiBusContext> Buses;  // null until a bus configuration is known
  TransportInfo Transport;

  // n when positive, else 0; from then on NumSamples reports it.
  void SetNumSamples(int64_t n);
  // The explicit count once set; before that the length of the first input
  // channel, or of the first output channel, when not empty; else 0.
  int64_t NumSamples() const;

  // Never allocates: a full buffer merges the change into the latest one of
  // the same parameter, or drops it.
  void AddParameterChange(uint32_t id, double normalized, int64_t sampleOffset);
  std::span<const ParameterChange> GetParameterChanges() const;
  bool HasParameterChanges() const { return changeCount > 0; }
  // Forgets the changes and zeroes the coalesced and dropped counts.
  void ResetParameterChanges();
  // Stable by sample offset, without allocating.
  void SortParameterChanges();
  // Sets the registered parameter's normalised value (clamped, non-finite
  // values ignored); unknown ids and a context without registry do nothing.
  void ApplyParameterChange(const ParameterChange& change);
  int64_t CoalescedParameterChanges() const { return coalescedCount; }
  int64_t DroppedParameterChanges() const { return droppedCount; }
  int64_t ParameterChangeCapacity() const { return static_cast<int64_t>(paramChanges.size()); }

  // Zeroes every output channel over its whole length.
  void Clear();

  void AddInputEvent(const midi::Event& e);
  void AppendOutputEvents(std::vector<midi::Event>& list) const;
  void ClearInputEvents();
  void ClearOutputEvents();
  void ClearAllEvents();
  void ReserveOutputEvents(int64_t n);
  // The input queue (the block's or chunk's events) and the output queue that
  // a processor fills.
  midi::EventBuffer& Events() { return *eventBuffer; }
  const midi::EventBuffer& Events() const { return *eventBuffer; }

  // Scratch owned by the context for processors' use: two buffers of the
  // maximum block size, two sample lists and two event lists with reserved
  // room.
  std::span<float> WorkBuffer() { return workBuffer; }
  std::span<float> TempBuffer() { return tempBuffer; }
  std::vector<float>& SampleIn() { return sampleIn; }
  std::vector<float>& SampleOut() { return sampleOut; }
  std::vector<midi::Event>& EventScratch() { return eventScratch; }
  std::vector<midi::Event>& DispatchScratch() { return dispatchScratch; }

 private:
  int64_t numSamples = 0;
  bool hasNumSamples = false;
  std::vector<float> workBuffer;
  std::vector<float> tempBuffer;
  std::vector<float> sampleIn;
  std::vector<float> sampleOut;
  std::shared_ptr<param::Registry> params;
  std::vector<ParameterChange> paramChanges;  // fixed length: the capacity
  std::vector<ParameterChange> sortScratch;   // same length, for the merge sort
  int64_t changeCount = 0;
  int64_t coalescedCount = 0;
  int64_t droppedCount = 0;
  std::unique_ptr<midi::EventBuffer> eventBuffer;
  std::vector<midi::Event> eventScratch;
  std::vector<midi::Event> dispatchScratch;
};

// Work buffers of maxBlockSize samples (none when negative), a change buffer
// of maxBlockSize entries clamped to 128..16384, event queues with room for
// 128 events each, an all-zero transport and no bus views.
Context NewContext(int64_t maxBlockSize, std::shared_ptr<param::Registry> registry);

}  // namespace plexa::process
