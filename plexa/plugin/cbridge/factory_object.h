#pragma once
// The process-wide plug-in factory that hosts get from GetPluginFactory.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "plexa/vst3/funknown.h"

namespace plexa::plugin::cbridge {

namespace abi = vst3::abi;

struct FactoryObject {  // layout is visible to hosts: keep it exact
  const abi::IPluginFactoryVtbl* table;
  std::atomic<int32_t> count;
  uint32_t unused;
};
static_assert(std::is_standard_layout_v<FactoryObject>);
static_assert(sizeof(FactoryObject) == 16);
static_assert(offsetof(FactoryObject, table) == 0);
static_assert(offsetof(FactoryObject, count) == 8);
static_assert(offsetof(FactoryObject, unused) == 12);

extern "C" {
abi::tresult factory_queryInterface(void* self, const abi::TUID iid, void** obj) noexcept;
uint32_t factory_addRef(void* self) noexcept;
uint32_t factory_release(void* self) noexcept;
abi::tresult factory_getFactoryInfo(void* self, abi::PFactoryInfo* info) noexcept;
int32_t factory_countClasses(void* self) noexcept;
abi::tresult factory_getClassInfo(void* self, int32_t index, abi::PClassInfo* info) noexcept;
abi::tresult factory_createInstance(void* self, abi::FIDString cid, abi::FIDString iid, void** obj) noexcept;
}

// The factory with one more reference; made on the first call and after the
// last release, none when memory runs out. Calls and final releases are
// serialised, so a release racing with a new call never hands out a freed
// object and two first calls make one factory.
FactoryObject* acquireFactory() noexcept;

// Whether the host holds a factory reference.
bool factoryReferenced() noexcept;

}  // namespace plexa::plugin::cbridge
