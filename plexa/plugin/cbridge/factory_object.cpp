/*
 * Keeps one reference-counted factory for the process and answers the calls hosts make through its
 * table. acquireFactory either adds a reference to the current factory or makes a new one, and
 * factory_release frees it at 0. Both touch the global pointer only under the mutex, while the
 * count itself is atomic and changes without it. The information and creation methods forward to
 * the entry points, and each method first waits for the library's initialisation.
 */
#include "plexa/plugin/cbridge/factory_object.h"

#include <cstring>
#include <mutex>
#include <new>

#include "plexa/plugin/cbridge/component_object.h"
#include "plexa/plugin/entry/component_object_maker.h"
#include "plexa/plugin/entry/entry_points.h"
#include "plexa/plugin/registry/library_init.h"

namespace plexa::plugin::cbridge {

namespace {

constexpr abi::IPluginFactoryVtbl kTable = {
    {factory_queryInterface, factory_addRef, factory_release},
    factory_getFactoryInfo,
    factory_countClasses,
    factory_getClassInfo,
    factory_createInstance,
};

// Guards globalFactory, and with it the factory's creation and its freeing.
std::mutex factoryMu;
// Not a reference of its own: the count covers callers only, and the last release clears this
// pointer.
FactoryObject* globalFactory = nullptr;

}  // namespace

FactoryObject* acquireFactory() noexcept {
  std::lock_guard lock(factoryMu);
  if (globalFactory != nullptr) {
    // A count already at 0 belongs to a factory on its way out.
    int32_t count = globalFactory->count.load(std::memory_order_relaxed);
    // Adds a reference only while the count is above 0. A count of 1 becomes 2; if a release takes
    // it to 0 first, the exchange fails, reloads 0 and the loop ends. A plain increment could
    // revive a factory that its releaser is about to delete. Reading the count is sound here
    // because the delete needs the mutex held by this function.
    while (count > 0 && !globalFactory->count.compare_exchange_weak(count, count + 1, std::memory_order_acq_rel)) {
    }
    if (count > 0) return globalFactory;
  }
  // The initial count of 1 is the caller's reference.
  auto* factory = new (std::nothrow) FactoryObject{&kTable, {1}, 0};
  if (factory == nullptr) return nullptr;
  // Instances made through the factory get the host-facing object of this layer.
  setComponentObjectMaker(createComponent);
  // May replace a pointer to a factory whose count is 0 but whose releaser still waits for the
  // mutex.
  globalFactory = factory;
  return factory;
}

bool factoryReferenced() noexcept {
  std::lock_guard lock(factoryMu);
  // Looks at the pointer and not the count, so a factory whose last release has not yet taken the
  // mutex still counts as held.
  return globalFactory != nullptr;
}

extern "C" {

abi::tresult factory_queryInterface(void* self, const abi::TUID iid, void** obj) noexcept {
  awaitLibraryInit();
  if (obj != nullptr) *obj = nullptr;
  auto* factory = static_cast<FactoryObject*>(self);
  if (factory == nullptr || iid == nullptr || obj == nullptr) return abi::kInvalidArgument;
  if (!abi::sameInterfaceID(iid, abi::IIDFUnknown) && !abi::sameInterfaceID(iid, abi::IIDIPluginFactory)) {
    return abi::kNoInterface;
  }
  // Relaxed order is enough: the caller already holds a reference, so the object cannot go away
  // meanwhile.
  factory->count.fetch_add(1, std::memory_order_relaxed);
  *obj = factory;
  return abi::kResultOk;
}

uint32_t factory_addRef(void* self) noexcept {
  awaitLibraryInit();
  auto* factory = static_cast<FactoryObject*>(self);
  if (factory == nullptr) return 0;
  return static_cast<uint32_t>(factory->count.fetch_add(1, std::memory_order_relaxed) + 1);
}

uint32_t factory_release(void* self) noexcept {
  awaitLibraryInit();
  auto* factory = static_cast<FactoryObject*>(self);
  if (factory == nullptr) return 0;
  int32_t count = factory->count.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (count == 0) {
    std::lock_guard lock(factoryMu);
    // acquireFactory may have installed a successor between the decrement and the lock; clearing
    // the pointer then would lose that live factory. The old object is deleted either way.
    if (globalFactory == factory) globalFactory = nullptr;
    delete factory;
  }
  return static_cast<uint32_t>(count);
}

abi::tresult factory_getFactoryInfo(void*, abi::PFactoryInfo* info) noexcept {
  awaitLibraryInit();
  if (info == nullptr) return abi::kInvalidArgument;
  GoGetFactoryInfo(info->vendor, info->url, info->email, &info->flags);
  return abi::kResultOk;
}

int32_t factory_countClasses(void*) noexcept {
  awaitLibraryInit();
  return GoCountClasses();
}

abi::tresult factory_getClassInfo(void*, int32_t index, abi::PClassInfo* info) noexcept {
  awaitLibraryInit();
  if (info == nullptr) return abi::kInvalidArgument;
  // Zeroed first, so that fields the entry point does not write hold no leftover bytes.
  std::memset(info, 0, sizeof *info);
  return GoGetClassInfo(index, info->cid, &info->cardinality, info->category, info->name);
}

abi::tresult factory_createInstance(void*, abi::FIDString cid, abi::FIDString iid, void** obj) noexcept {
  awaitLibraryInit();
  if (obj == nullptr) return abi::kInvalidArgument;
  *obj = nullptr;
  if (cid == nullptr || iid == nullptr) return abi::kInvalidArgument;
  void* object = GoCreateInstance(cid);
  if (object == nullptr) return abi::kNoInterface;
  // On success the query adds the host's reference, and dropping the creation reference leaves
  // that as the one that keeps the object. On failure the same release gives up the new object.
  abi::tresult r = component_queryInterface(object, iid, obj);
  component_release(object);  // the creation reference
  if (r != abi::kResultOk) {
    *obj = nullptr;
    return abi::kNoInterface;
  }
  return abi::kResultOk;
}

}  // extern "C"

}  // namespace plexa::plugin::cbridge
