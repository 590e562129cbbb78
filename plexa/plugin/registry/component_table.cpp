/*
 * Maps the ids given to the host to component wrappers. Registering and unregistering take
 * componentsMu, while getComponent() finds its slot with atomic loads alone. That works because
 * slots sit in segments that never move once stored; only releaseComponentTable() frees them. A
 * componentRef counts as a holder of its slot, and the drop that leaves a released slot without
 * holders destroys the wrapper. The wrapper's methods at the end manage its reference to the
 * host's component handler.
 */
#include "plexa/plugin/registry/component_table.h"

#include <bit>
#include <mutex>
#include <new>

#include "plexa/plugin/core/component_impl.h"
#include "plexa/vst3/host_access.h"
#include "plexa/vst3/result_codes.h"

namespace plexa::plugin {

namespace detail {

// One id's place in the table. `users` counts the holders of the instance;
// its top bit is set, for good, once the instance has been released, after
// which no new holder is admitted. Whoever then brings the count to zero
// destroys the wrapper, exactly once.
struct componentSlot {
  // A count of exactly kReleased means released and unheld, while plain 0 means live with no
  // holder at the moment.
  static constexpr uint32_t kReleased = 0x80000000u;

  std::atomic<componentWrapper*> wrapper{nullptr};
  std::atomic<uint32_t> users{0};
  // A late acquireSlot() that is refused still adds and takes back one, so the count can return to
  // kReleased after the wrapper is gone; this flag lets only the first arrival destroy it.
  std::atomic<bool> destroyed{false};
};

}  // namespace detail

namespace {

using detail::componentSlot;

// Segment k holds kFirstSegmentSize << k slots, for the ids from
// kFirstSegmentSize * (2^k - 1) on.
constexpr uint64_t kFirstSegmentSize = 64;
constexpr int kSegmentCount = 40;
constexpr uint64_t kIdLimit = kFirstSegmentSize * ((uint64_t{1} << kSegmentCount) - 1);

std::atomic<componentSlot*> segments[kSegmentCount];
// Ids from tableStart on have slots in the segments (slot 0 is never used);
// the ids below it were given out before the table was last released.
// Both written under componentsMu.
std::atomic<uint64_t> tableStart{1};
// Ids below this are entered.
std::atomic<uint64_t> publishedEnd{1};
std::mutex componentsMu;
// Not reset when the table is released, so a stale id cannot come to name a newer wrapper.
uint64_t nextID = 1;  // guarded by componentsMu
// Wrappers entered and not yet destroyed.
std::atomic<uint64_t> liveWrappers{0};

struct slotPosition {
  int segment;
  uint64_t offset;
};

// The place of the id's slot, counted from the table's start.
slotPosition positionOf(uint64_t id) {
  const uint64_t index = id - tableStart.load(std::memory_order_acquire) + 1;
  // Index 63 gives k = 0, offset 63; index 64 gives k = 1, offset 0; index 200 gives 200 / 64 + 1
  // = 4, so k = 2 and offset 200 - 192 = 8.
  int k = std::bit_width(index / kFirstSegmentSize + 1) - 1;
  return {k, index - kFirstSegmentSize * ((uint64_t{1} << k) - 1)};
}

componentSlot* findSlot(uint64_t id) {
  if (id < tableStart.load(std::memory_order_acquire) || id >= publishedEnd.load(std::memory_order_acquire))
    return nullptr;
  slotPosition p = positionOf(id);
  return &segments[p.segment].load(std::memory_order_acquire)[p.offset];
}

}  // namespace

componentRef acquireSlot(componentSlot& slot) {
  componentRef ref;
  ref.slot_ = &slot;
  // Count first, look at the bit afterwards: once counted, a holder that found the slot unreleased
  // cannot lose the wrapper. A refused one gives its count back through drop(), and may be the one
  // that destroys.
  uint32_t before = slot.users.fetch_add(1, std::memory_order_acq_rel);
  if ((before & componentSlot::kReleased) == 0) ref.wrapper_ = slot.wrapper.load(std::memory_order_acquire);
  if (ref.wrapper_ == nullptr) ref.drop();
  return ref;
}

componentRef& componentRef::operator=(componentRef&& other) noexcept {
  if (this != &other) {
    drop();
    slot_ = other.slot_;
    wrapper_ = other.wrapper_;
    other.slot_ = nullptr;
    other.wrapper_ = nullptr;
  }
  return *this;
}

void componentRef::drop() noexcept {
  componentSlot* slot = slot_;
  slot_ = nullptr;
  wrapper_ = nullptr;
  if (slot == nullptr) return;
  uint32_t after = slot->users.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (after == componentSlot::kReleased && !slot->destroyed.exchange(true, std::memory_order_acq_rel)) {
    delete slot->wrapper.exchange(nullptr, std::memory_order_acq_rel);
    // Lowered only after the destructor has returned, so a zero seen by releaseComponentTable()
    // means that no wrapper is still being torn down.
    liveWrappers.fetch_sub(1, std::memory_order_acq_rel);
  }
}

uintptr_t registerComponent(std::unique_ptr<componentWrapper> wrapper) {
  if (wrapper == nullptr) return 0;
  std::lock_guard lock(componentsMu);
  uint64_t id = nextID;
  if (id - tableStart.load(std::memory_order_relaxed) + 1 >= kIdLimit) return 0;
  slotPosition p = positionOf(id);
  componentSlot* segment = segments[p.segment].load(std::memory_order_relaxed);
  if (segment == nullptr) {
    // Fails before the id or the live count has moved, so there is nothing to undo; the caller
    // gets 0, which is never a valid id.
    segment = new (std::nothrow) componentSlot[kFirstSegmentSize << p.segment];
    if (segment == nullptr) return 0;
    segments[p.segment].store(segment, std::memory_order_release);
  }
  nextID = id + 1;
  liveWrappers.fetch_add(1, std::memory_order_acq_rel);
  wrapper->id = static_cast<uintptr_t>(id);
  segment[p.offset].wrapper.store(wrapper.release(), std::memory_order_release);
  // Stored last: findSlot() turns the id away until this is visible, and by then the segment, the
  // wrapper and its id are too.
  publishedEnd.store(id + 1, std::memory_order_release);
  return static_cast<uintptr_t>(id);
}

componentRef unregisterComponent(uintptr_t id) {
  std::lock_guard lock(componentsMu);
  componentSlot* slot = findSlot(id);
  if (slot == nullptr) return {};
  componentRef ref = acquireSlot(*slot);
  if (!ref) return ref;
  // Set while `ref` still counts as a holder, so a later drop is bound to reach kReleased. With
  // one other holder the value is kReleased + 2, and the second of the two drops destroys the
  // wrapper.
  slot->users.fetch_or(componentSlot::kReleased, std::memory_order_acq_rel);
  return ref;
}

componentRef getComponent(uintptr_t id) {
  componentSlot* slot = findSlot(id);
  if (slot == nullptr) return {};
  return acquireSlot(*slot);
}

uint64_t liveComponentCount() { return liveWrappers.load(std::memory_order_acquire); }

bool releaseComponentTable() {
  std::lock_guard lock(componentsMu);
  if (liveWrappers.load(std::memory_order_acquire) != 0) return false;
  // Slots are freed here, so no lookup may overlap this call.
  for (std::atomic<componentSlot*>& segment : segments) delete[] segment.exchange(nullptr, std::memory_order_acq_rel);
  // After ids 1 to 5 this becomes 6, and id 6 takes index 1 of a new first segment.
  tableStart.store(nextID, std::memory_order_release);
  return true;
}

componentWrapper::~componentWrapper() { releaseComponentHandler(); }

void componentWrapper::setComponentHandler(vst3::abi::IComponentHandler* handler) {
  // Retained before the old one is released, so setting the same handler again cannot drop its
  // last reference.
  if (handler != nullptr) vst3::funknown_addRef(handler);
  vst3::abi::IComponentHandler* previous;
  {
    std::unique_lock lock(handlerMu);
    previous = componentHandler;
    componentHandler = handler;
  }
  // Outside the lock, as the release runs host code that may call back into this wrapper.
  if (previous != nullptr) vst3::funknown_release(previous);
}

void componentWrapper::releaseComponentHandler() {
  vst3::abi::IComponentHandler* previous;
  {
    std::unique_lock lock(handlerMu);
    previous = componentHandler;
    componentHandler = nullptr;
  }
  if (previous != nullptr) vst3::funknown_release(previous);
}

vst3::abi::IComponentHandler* componentWrapper::retainComponentHandler() const {
  std::shared_lock lock(handlerMu);
  // Retained under the lock, or setComponentHandler() could release the handler between the read
  // and the addRef. The caller owes one release.
  if (componentHandler != nullptr) vst3::funknown_addRef(componentHandler);
  return componentHandler;
}

void componentWrapper::notifyLatencyChanged() const {
  vst3::abi::IComponentHandler* handler = retainComponentHandler();
  if (handler == nullptr) return;
  vst3::componentHandler_latencyChanged(handler);
  vst3::funknown_release(handler);
}

base::Error componentWrapper::markEditorDirty() const {
  vst3::abi::IComponentHandler* handler = retainComponentHandler();
  if (handler == nullptr) return vst3::NewError(vst3::Error::NotImplemented);
  vst3::abi::tresult r = vst3::componentHandler_setDirty(handler);
  vst3::funknown_release(handler);
  if (r != vst3::abi::kResultOk) return vst3::NewError(vst3::Error::NotImplemented);
  return {};
}

void componentWrapper::traceHostCall(std::string_view method, int64_t n) const {
  // A component of another type, or none at all, is passed over silently.
  if (auto* impl = dynamic_cast<componentImpl*>(component.get())) impl->traceHostCall(method, n);
}

}  // namespace plexa::plugin
