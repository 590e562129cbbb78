// The IMidiMapping methods of the component object.

#include "plexa/plugin/cbridge/component_object.h"
#include "plexa/plugin/cbridge/object_access.h"
#include "plexa/plugin/entry/entry_points.h"
#include "plexa/plugin/registry/library_init.h"

namespace plexa::plugin::cbridge {

namespace {

// The first three entries are the FUnknown methods, which hosts expect at the start of every
// interface table.
constexpr abi::IMidiMappingVtbl kTable = {
    {midi_mapping_query, midi_mapping_add_ref, midi_mapping_release},
    midi_mapping_assignment,
};

}  // namespace

const abi::IMidiMappingVtbl& midiMappingTable() { return kTable; }

extern "C" {

abi::tresult midi_mapping_query(void* self, const abi::TUID iid, void** obj) noexcept {
  awaitLibraryInit();
  // Asks the owner, so that this interface reaches the same set of interfaces as the main object.
  return component_queryInterface(ownerOf(self), iid, obj);
}

uint32_t midi_mapping_add_ref(void* self) noexcept {
  awaitLibraryInit();
  // There is no separate count for this interface: a reference taken here keeps the whole
  // component alive.
  return component_addRef(ownerOf(self));
}

uint32_t midi_mapping_release(void* self) noexcept {
  awaitLibraryInit();
  return component_release(ownerOf(self));
}

abi::tresult midi_mapping_assignment(void* self, int32_t busIndex, int16_t channel, abi::CtrlNumber controller,
                                     abi::ParamID* id) noexcept {
  awaitLibraryInit();
  if (id == nullptr) return abi::kInvalidArgument;
  ComponentObject* object = ownerOf(self);
  // A null id is refused before the owner is looked up; a null self yields kResultFalse with *id
  // left unwritten.
  return object != nullptr ? GoGetMIDIControllerAssignment(object->id, busIndex, channel, controller, id)
                           : abi::kResultFalse;
}

}  // extern "C"

}  // namespace plexa::plugin::cbridge
