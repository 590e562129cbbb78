/*
 * Holds the state of one processing block and sizes its buffers up front. Parameter changes are
 * collected in a fixed-length array, where changeCount marks the used part; they can then be
 * sorted by sample offset and applied through the registry. Sorting belongs after the last
 * addition, since adding does not keep the order. Event calls are passed on to the owned event
 * buffer.
 */
#include "plexa/framework/process/context.h"

#include <algorithm>
#include <utility>

namespace plexa::process {

namespace {

constexpr size_t kSampleScratchRoom = 32;
constexpr size_t kEventScratchRoom = 64;
// Runs this short are put in order by insertion before merging.
constexpr size_t kInsertionRun = 32;

bool earlier(const ParameterChange& a, const ParameterChange& b) { return a.SampleOffset < b.SampleOffset; }

// Needs a non-empty range. The strict comparison stops at an equal offset, so changes at the same
// sample keep their arrival order.
void insertionSort(ParameterChange* first, ParameterChange* last) {
  for (ParameterChange* i = first + 1; i < last; ++i) {
    ParameterChange moving = *i;
    ParameterChange* j = i;
    for (; j > first && earlier(moving, *(j - 1)); --j) *j = *(j - 1);
    *j = moving;
  }
}

}  // namespace

MultiBusContext NewMultiBusContext(std::shared_ptr<bus::Configuration> config) {
  MultiBusContext buses;
  buses.BusConfig = std::move(config);
  return buses;
}

Context::Context(int64_t maxBlockSize, std::shared_ptr<param::Registry> registry)
    : params(std::move(registry)), eventBuffer(std::make_unique<midi::EventBuffer>()) {
  int64_t n = std::max<int64_t>(maxBlockSize, 0);
  workBuffer.assign(static_cast<size_t>(n), 0.0f);
  tempBuffer.assign(static_cast<size_t>(n), 0.0f);
  sampleIn.reserve(kSampleScratchRoom);
  sampleOut.reserve(kSampleScratchRoom);
  // A block size of 64 gives 128 entries, 512 gives 512 and 100000 gives 16384.
  size_t changes = static_cast<size_t>(std::clamp(n, kMinParameterChanges, kMaxParameterChanges));
  paramChanges.resize(changes);
  sortScratch.resize(changes);
  eventScratch.reserve(kEventScratchRoom);
  dispatchScratch.reserve(kEventScratchRoom);
}

Context NewContext(int64_t maxBlockSize, std::shared_ptr<param::Registry> registry) {
  return Context(maxBlockSize, std::move(registry));
}

void Context::SetNumSamples(int64_t n) {
  numSamples = n > 0 ? n : 0;
  hasNumSamples = true;
}

int64_t Context::NumSamples() const {
  // An explicit count of 0 also wins over the channel lengths, hence the separate flag.
  if (hasNumSamples) return numSamples;
  if (!Input.empty() && !Input.front().empty()) return static_cast<int64_t>(Input.front().size());
  if (!Output.empty() && !Output.front().empty()) return static_cast<int64_t>(Output.front().size());
  return 0;
}

void Context::AddParameterChange(uint32_t id, double normalized, int64_t sampleOffset) {
  if (changeCount < static_cast<int64_t>(paramChanges.size())) {
    paramChanges[static_cast<size_t>(changeCount)] = {id, normalized, sampleOffset};
    ++changeCount;
    return;
  }
  // The buffer is full, so search backwards for the newest entry with this id and overwrite it.
  // The parameter still ends on its latest value, at the cost of an intermediate one. The entry
  // keeps its slot but takes the new offset, which can leave the array out of order.
  for (int64_t i = changeCount - 1; i >= 0; --i) {
    ParameterChange& latest = paramChanges[static_cast<size_t>(i)];
    if (latest.ParamID == id) {
      latest.Value = normalized;
      latest.SampleOffset = sampleOffset;
      ++coalescedCount;
      return;
    }
  }
  // No entry has this id, so there is nothing to merge into.
  ++droppedCount;
}

std::span<const ParameterChange> Context::GetParameterChanges() const {
  return std::span<const ParameterChange>(paramChanges.data(), static_cast<size_t>(changeCount));
}

void Context::ResetParameterChanges() {
  changeCount = 0;
  coalescedCount = 0;
  droppedCount = 0;
}

// A bottom-up merge sort that ping-pongs between the change buffer and a
// scratch buffer of the same length: stable, O(n log n), no allocation.
void Context::SortParameterChanges() {
  size_t n = static_cast<size_t>(changeCount);
  if (n < 2) return;
  ParameterChange* changes = paramChanges.data();
  // Changes that arrive in order cost a single pass and leave the scratch buffer untouched.
  if (std::is_sorted(changes, changes + n, earlier)) return;

  for (size_t lo = 0; lo < n; lo += kInsertionRun) {
    insertionSort(changes + lo, changes + std::min(lo + kInsertionRun, n));
  }
  ParameterChange* from = changes;
  ParameterChange* to = sortScratch.data();
  // Each pass doubles the length of the sorted runs. With 100 changes, runs of 32, 32, 32 and 4
  // become 64 and 36, then 100.
  for (size_t width = kInsertionRun; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      // Both bounds are clamped to n, so a last run without a partner merges with an empty range
      // and is simply copied across.
      size_t mid = std::min(lo + width, n);
      size_t hi = std::min(lo + 2 * width, n);
      // std::merge takes from the first range on ties, which keeps arrival order.
      std::merge(from + lo, from + mid, from + mid, from + hi, to + lo, earlier);
    }
    std::swap(from, to);
  }
  // After an odd number of passes the result lies in the scratch buffer: 60 changes take one pass
  // and need this copy, 100 take two and do not.
  if (from != changes) std::copy(from, from + n, changes);
}

void Context::ApplyParameterChange(const ParameterChange& change) {
  if (!params) return;
  if (param::Parameter* p = params->Get(change.ParamID)) p->SetNormalized(change.Value);
}

void Context::Clear() {
  for (std::span<float> channel : Output) std::fill(channel.begin(), channel.end(), 0.0f);
}

void Context::AddInputEvent(const midi::Event& e) { eventBuffer->AddInputEvent(e); }

void Context::AppendOutputEvents(std::vector<midi::Event>& list) const { eventBuffer->AppendOutputEvents(list); }

void Context::ClearInputEvents() { eventBuffer->ClearInput(); }

void Context::ClearOutputEvents() { eventBuffer->ClearOutput(); }

void Context::ClearAllEvents() { eventBuffer->ClearAll(); }

void Context::ReserveOutputEvents(int64_t n) { eventBuffer->ReserveOutputEvents(n); }

}  // namespace plexa::process
