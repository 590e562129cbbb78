#pragma once
// The live component instances by id, and the record that ties one
// instance to its host-facing object and to the host's component handler.
//
// Ids start at 1 and are never given out again. Look-ups take no lock: the
// table is an array of slots that only grows and is freed only at the
// module's last exit, and a look-up holds the instance through a
// componentRef, so an instance released by the host meanwhile is destroyed
// only once its last holder lets go.

#include <atomic>
#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <string_view>

#include "base/error.h"
#include "plexa/plugin/core/component.h"
#include "plexa/vst3/edit_controller.h"

namespace plexa::plugin {

struct componentWrapper {
  explicit componentWrapper(std::unique_ptr<Component> c) : component(std::move(c)) {}
  ~componentWrapper();
  componentWrapper(const componentWrapper&) = delete;
  componentWrapper& operator=(const componentWrapper&) = delete;

  std::unique_ptr<Component> component;
  void* handle = nullptr;  // the host-facing component object, set right after it is made
  uintptr_t id = 0;
  vst3::abi::IComponentHandler* componentHandler = nullptr;  // holds a reference of its own
  mutable std::shared_mutex handlerMu;                        // guards componentHandler

  // Takes a reference on `handler` (may be none) before the swap and drops
  // the previous handler's after it, outside the lock.
  void setComponentHandler(vst3::abi::IComponentHandler* handler);
  void releaseComponentHandler();
  // The handler with one more reference, which the caller releases; or none.
  vst3::abi::IComponentHandler* retainComponentHandler() const;
  // Asks the host to restart with the latency-changed flag; nothing without a handler.
  void notifyLatencyChanged() const;
  // setDirty through the host's IComponentHandler2; the framework's
  // not-implemented error without a handler or when the host refuses.
  base::Error markEditorDirty() const;
  // Reports a host call that an entry point serves itself.
  void traceHostCall(std::string_view method, int64_t n) const;
};

namespace detail {
struct componentSlot;
}

// Holds one live instance for the length of a call.
class componentRef {
 public:
  componentRef() = default;
  componentRef(componentRef&& other) noexcept : slot_(other.slot_), wrapper_(other.wrapper_) {
    other.slot_ = nullptr;
    other.wrapper_ = nullptr;
  }
  componentRef& operator=(componentRef&& other) noexcept;
  componentRef(const componentRef&) = delete;
  componentRef& operator=(const componentRef&) = delete;
  ~componentRef() { drop(); }

  explicit operator bool() const { return wrapper_ != nullptr; }
  componentWrapper* get() const { return wrapper_; }
  componentWrapper* operator->() const { return wrapper_; }
  componentWrapper& operator*() const { return *wrapper_; }

 private:
  friend componentRef acquireSlot(detail::componentSlot& slot);
  void drop() noexcept;

  detail::componentSlot* slot_ = nullptr;
  componentWrapper* wrapper_ = nullptr;
};

// Enters the wrapper under the next id, stores the id in it and answers the
// id; 0 when the table cannot grow (the wrapper is then destroyed).
uintptr_t registerComponent(std::unique_ptr<componentWrapper> wrapper);
// Takes the instance out of the table: later look-ups give none. The answer
// holds it until the caller is done; none for an id that is not live.
componentRef unregisterComponent(uintptr_t id);
// None for 0, ids never given out and released ids.
componentRef getComponent(uintptr_t id);

// Instances entered and not yet destroyed.
uint64_t liveComponentCount();
// Frees the table when no instance is left, as at the module's last exit
// (ids already given out stay unknown and are not given out again); false,
// keeping it, while one is. No look-up may be in progress.
bool releaseComponentTable();

}  // namespace plexa::plugin
