// The component object: its tables, interface queries, shared count and the
// IComponent methods.

#include "plexa/plugin/cbridge/component_object.h"

#include <cstring>
#include <new>

#include "plexa/plugin/cbridge/object_access.h"
#include "plexa/plugin/entry/entry_points.h"
#include "plexa/plugin/registry/library_init.h"

namespace plexa::plugin::cbridge {

namespace {

// Entries are matched by position and must follow the interface's declaration. The three FUnknown
// methods come first, which lets the same pointer serve as both IComponent and FUnknown.
constexpr abi::IComponentVtbl kComponentTable = {
    {component_queryInterface, component_addRef, component_release},
    component_initialize,
    component_terminate,
    component_getControllerClassId,
    component_setIoMode,
    component_getBusCount,
    component_getBusInfo,
    component_getRoutingInfo,
    component_activateBus,
    component_setActive,
    component_setState,
    component_getState,
};

}  // namespace

// Writes three consecutive words: table, owner, id. Called with the address of programsTable, at
// offset 56, it fills offsets 56, 64 and 72, so those three fields must stay adjacent and in this
// order.
void initProgramInfo(void* pair, ComponentObject* owner, uintptr_t id) noexcept {
  auto* p = static_cast<unsigned char*>(pair);
  const abi::IUnitInfoVtbl* table = &unitInfoTable();
  // Copies the pointer to the table, not the table itself; memcpy lets the target be plain memory
  // of no particular type.
  std::memcpy(p, &table, sizeof table);
  std::memcpy(p + sizeof(void*), &owner, sizeof owner);
  std::memcpy(p + 2 * sizeof(void*), &id, sizeof id);
}

// The caller owns the one reference that the new object starts with and gives it up through
// component_release or the release of another interface.
void* createComponent(uintptr_t id) noexcept {
  // The nothrow form reports exhausted memory as null; an exception leaving this noexcept function
  // would end the process.
  auto* object = new (std::nothrow) ComponentObject{};
  if (object == nullptr) return nullptr;
  object->componentTable = &kComponentTable;
  object->audioTable = &audioProcessorTable();
  // A secondary interface pointer is the address of its table field, and the owner stored right
  // behind it leads back to the object.
  object->audioOwner = object;
  object->controllerTable = &editControllerTable();
  object->controllerOwner = object;
  object->midiTable = &midiMappingTable();
  object->midiOwner = object;
  initProgramInfo(&object->programsTable, object, id);
  // Relaxed order is enough, since no other thread can know the object yet.
  object->count.store(1, std::memory_order_relaxed);
  object->id = id;
  return object;
}

extern "C" {

// The one place where interfaces are looked up; the audio and controller queries forward here with
// the object as self.
abi::tresult component_queryInterface(void* self, const abi::TUID iid, void** obj) noexcept {
  awaitLibraryInit();
  // Cleared before the arguments are checked, so a failing call leaves null in the caller's
  // pointer whenever there is one to write to.
  if (obj != nullptr) *obj = nullptr;
  auto* object = static_cast<ComponentObject*>(self);
  if (object == nullptr || iid == nullptr || obj == nullptr) return abi::kInvalidArgument;
  auto* base = reinterpret_cast<unsigned char*>(object);
  void* found = nullptr;
  if (abi::sameInterfaceID(iid, abi::IIDFUnknown) || abi::sameInterfaceID(iid, abi::IIDIPluginBase) ||
      abi::sameInterfaceID(iid, abi::IIDIComponent)) {
    // FUnknown yields the object's own address whichever interface was asked, so hosts can compare
    // these pointers to tell whether two interfaces belong to one object.
    found = base;
  } else if (abi::sameInterfaceID(iid, abi::IIDIAudioProcessor)) {
    found = base + kAudioOffset;
  } else if (abi::sameInterfaceID(iid, abi::IIDIEditController)) {
    found = base + kControllerOffset;
  } else if (abi::sameInterfaceID(iid, abi::IIDIUnitInfo)) {
    // Unit information is offered only if the core reports program lists for this instance;
    // otherwise found stays null and the query ends in kNoInterface.
    if (GoFactoryProgramListCount(object->id) != 0) found = base + kUnitInfoOffset;
  } else if (abi::sameInterfaceID(iid, abi::IIDIMidiMapping)) {
    // Offered under the same kind of condition: the core must report a controller mapping.
    if (GoHasMIDIControllerMapping(object->id) != 0) found = base + kMidiMappingOffset;
  }
  if (found == nullptr) return abi::kNoInterface;
  // The caller receives its own reference, taken only on success and to be released by the caller.
  object->count.fetch_add(1, std::memory_order_relaxed);
  *obj = found;
  return abi::kResultOk;
}

uint32_t component_addRef(void* self) noexcept {
  awaitLibraryInit();
  auto* object = static_cast<ComponentObject*>(self);
  if (object == nullptr) return 0;
  // fetch_add returns the old value, so a count of 1 becomes 2 and 2 is returned.
  return static_cast<uint32_t>(object->count.fetch_add(1, std::memory_order_relaxed) + 1);
}

uint32_t component_release(void* self) noexcept {
  awaitLibraryInit();
  auto* object = static_cast<ComponentObject*>(self);
  if (object == nullptr) return 0;
  // Release order publishes this thread's earlier writes, and acquire order lets the thread that
  // reaches 0 see those of the others before it deletes the object.
  int32_t count = object->count.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (count == 0) {
    // The core is told first, while the id can still be read from the object.
    GoReleaseComponent(object->id);
    delete object;
  }
  // Uses the local copy, as the object may be gone by now.
  return static_cast<uint32_t>(count);
}

abi::tresult component_initialize(void* self, abi::FUnknown* context) noexcept {
  awaitLibraryInit();
  // A plain cast is enough here and below, because the IComponent pointer is the object's own
  // address.
  auto* object = static_cast<ComponentObject*>(self);
  return object != nullptr ? GoComponentInitialize(object->id, context) : abi::kResultFalse;
}

abi::tresult component_terminate(void* self) noexcept {
  awaitLibraryInit();
  auto* object = static_cast<ComponentObject*>(self);
  return object != nullptr ? GoComponentTerminate(object->id) : abi::kResultFalse;
}

// Leaves the caller's class id buffer unwritten.
abi::tresult component_getControllerClassId(void*, abi::TUID) noexcept {
  awaitLibraryInit();
  return abi::kNotImplemented;  // there is no separate controller class
}

abi::tresult component_setIoMode(void* self, abi::IoMode mode) noexcept {
  awaitLibraryInit();
  auto* object = static_cast<ComponentObject*>(self);
  return object != nullptr ? GoComponentSetIoMode(object->id, mode) : abi::kResultFalse;
}

// A missing object reports 0 buses, since the result is a count and not a status.
int32_t component_getBusCount(void* self, abi::MediaType type, abi::BusDirection dir) noexcept {
  awaitLibraryInit();
  auto* object = static_cast<ComponentObject*>(self);
  return object != nullptr ? GoComponentGetBusCount(object->id, type, dir) : 0;
}

abi::tresult component_getBusInfo(void* self, abi::MediaType type, abi::BusDirection dir, int32_t index,
                                  abi::BusInfo* bus) noexcept {
  awaitLibraryInit();
  auto* object = static_cast<ComponentObject*>(self);
  return object != nullptr ? GoComponentGetBusInfo(object->id, type, dir, index, bus) : abi::kResultFalse;
}

// Neither routing structure is read or written.
abi::tresult component_getRoutingInfo(void*, abi::RoutingInfo*, abi::RoutingInfo*) noexcept {
  awaitLibraryInit();
  return abi::kNotImplemented;
}

abi::tresult component_activateBus(void* self, abi::MediaType type, abi::BusDirection dir, int32_t index,
                                   abi::TBool state) noexcept {
  awaitLibraryInit();
  auto* object = static_cast<ComponentObject*>(self);
  return object != nullptr ? GoComponentActivateBus(object->id, type, dir, index, state) : abi::kResultFalse;
}

abi::tresult component_setActive(void* self, abi::TBool state) noexcept {
  awaitLibraryInit();
  auto* object = static_cast<ComponentObject*>(self);
  return object != nullptr ? GoComponentSetActive(object->id, state) : abi::kResultFalse;
}

abi::tresult component_setState(void* self, abi::IBStream* state) noexcept {
  awaitLibraryInit();
  auto* object = static_cast<ComponentObject*>(self);
  return object != nullptr ? GoComponentSetState(object->id, state) : abi::kResultFalse;
}

abi::tresult component_getState(void* self, abi::IBStream* state) noexcept {
  awaitLibraryInit();
  auto* object = static_cast<ComponentObject*>(self);
  return object != nullptr ? GoComponentGetState(object->id, state) : abi::kResultFalse;
}

}  // extern "C"

}  // namespace plexa::plugin::cbridge
