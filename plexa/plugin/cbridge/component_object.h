/*
 * Lays down the memory layout of the instance object, the offsets of its interfaces and the
 * C-linkage functions behind its tables. A host holds the address of one table field, calls
 * through the table found there and passes that same address back as self. For IComponent this is
 * the object itself; for the other interfaces it lies further inside, and the owner field behind
 * the table points back to the start. An object begins in createComponent with a count of 1, and
 * component_queryInterface hands out the further interface pointers.
 */
#pragma once
// The host-facing object of one plug-in instance: component, audio
// processor, edit controller, MIDI mapping and unit information in one,
// all interfaces sharing one reference count. It holds nothing but its
// tables, the count and the instance id; every method forwards to a core
// entry point.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "plexa/vst3/abi.h"
#include "plexa/vst3/edit_controller.h"

namespace plexa::plugin::cbridge {

namespace abi = vst3::abi;

// The table pointers are written by hand in place of C++ virtual functions. A virtual method, a
// base class with data or a new field in the middle would shift the interface addresses. The
// numbers assume 8-byte pointers, so a 32-bit build stops at the assertions below.
struct ComponentObject {  // layout is visible to hosts: keep it exact
  // Has to stay first, because component_queryInterface returns the unshifted object address for
  // these two interfaces.
  const abi::IComponentVtbl* componentTable;        // the object's address is IComponent and FUnknown
  const abi::IAudioProcessorVtbl* audioTable;       // IAudioProcessor = object + 8
  // Methods called through audioTable receive the address of that field, not of the object; this
  // pointer, one word further on, leads back. The other owner fields do the same for their tables.
  ComponentObject* audioOwner;
  const abi::IEditControllerVtbl* controllerTable;  // IEditController = object + 24
  ComponentObject* controllerOwner;
  const abi::IMidiMappingVtbl* midiTable;           // IMidiMapping = object + 40
  ComponentObject* midiOwner;
  const abi::IUnitInfoVtbl* programsTable;          // IUnitInfo = object + 56
  ComponentObject* programsOwner;
  // Holds the same instance id as the last field. It makes unit information a group of three
  // words, which initProgramInfo fills in one go.
  uintptr_t programsId;
  // Counts the references of all interfaces together. It starts at 1, and component_release
  // deletes the object when it reaches 0.
  std::atomic<int32_t> count;
  // Takes up bytes 84 to 87, so that the 8-byte id starts at 88 without hidden padding.
  uint32_t unused;
  // Names the instance to the core; the forwarding methods pass it as the first argument of their
  // entry points.
  uintptr_t id;
};
// Standard layout guarantees that the first field shares the object's address and that offsetof is
// well defined for the checks below.
static_assert(std::is_standard_layout_v<ComponentObject>);
// Ten words make 80 bytes, the count and the filler add 4 each, and the id adds 8: 96 in total.
static_assert(sizeof(ComponentObject) == 96);
static_assert(offsetof(ComponentObject, componentTable) == 0);
static_assert(offsetof(ComponentObject, audioTable) == 8);
static_assert(offsetof(ComponentObject, audioOwner) == 16);
static_assert(offsetof(ComponentObject, controllerTable) == 24);
static_assert(offsetof(ComponentObject, controllerOwner) == 32);
static_assert(offsetof(ComponentObject, midiTable) == 40);
static_assert(offsetof(ComponentObject, midiOwner) == 48);
static_assert(offsetof(ComponentObject, programsTable) == 56);
static_assert(offsetof(ComponentObject, programsOwner) == 64);
static_assert(offsetof(ComponentObject, programsId) == 72);
static_assert(offsetof(ComponentObject, count) == 80);
static_assert(offsetof(ComponentObject, unused) == 84);
static_assert(offsetof(ComponentObject, id) == 88);
// The standard lets an atomic be larger than its value; a bigger one would move the two fields
// behind the count.
static_assert(sizeof(std::atomic<int32_t>) == 4);

// These distances are added to the object's address in component_queryInterface. They repeat the
// asserted positions of the table fields, so a change of layout has to be made in both places.
inline constexpr size_t kAudioOffset = 8;
inline constexpr size_t kControllerOffset = 24;
inline constexpr size_t kMidiMappingOffset = 40;
inline constexpr size_t kUnitInfoOffset = 56;

// The object for instance `id` with count 1; none when memory runs out.
void* createComponent(uintptr_t id) noexcept;
// Fills one unit-information pair: table, owner and id.
void initProgramInfo(void* pair, ComponentObject* owner, uintptr_t id) noexcept;

extern "C" {

// IComponent
abi::tresult component_queryInterface(void* self, const abi::TUID iid, void** obj) noexcept;
// Returns the new count, or 0 for a null self.
uint32_t component_addRef(void* self) noexcept;
// Returns the remaining count. At 0 the object has been deleted, and with it every interface
// pointer into it.
uint32_t component_release(void* self) noexcept;
abi::tresult component_initialize(void* self, abi::FUnknown* context) noexcept;
abi::tresult component_terminate(void* self) noexcept;
// Answers kNotImplemented, as component and controller are one object.
abi::tresult component_getControllerClassId(void* self, abi::TUID classId) noexcept;
abi::tresult component_setIoMode(void* self, abi::IoMode mode) noexcept;
int32_t component_getBusCount(void* self, abi::MediaType type, abi::BusDirection dir) noexcept;
abi::tresult component_getBusInfo(void* self, abi::MediaType type, abi::BusDirection dir, int32_t index,
                                  abi::BusInfo* bus) noexcept;
abi::tresult component_getRoutingInfo(void* self, abi::RoutingInfo* inInfo, abi::RoutingInfo* outInfo) noexcept;
abi::tresult component_activateBus(void* self, abi::MediaType type, abi::BusDirection dir, int32_t index,
                                   abi::TBool state) noexcept;
abi::tresult component_setActive(void* self, abi::TBool state) noexcept;
abi::tresult component_setState(void* self, abi::IBStream* state) noexcept;
abi::tresult component_getState(void* self, abi::IBStream* state) noexcept;

// IAudioProcessor
abi::tresult audio_queryInterface(void* self, const abi::TUID iid, void** obj) noexcept;
// In this group self is the address of audioTable, object + 8, not the object.
uint32_t audio_addRef(void* self) noexcept;
uint32_t audio_release(void* self) noexcept;
abi::tresult audio_setBusArrangements(void* self, abi::SpeakerArrangement* inputs, int32_t numIns,
                                      abi::SpeakerArrangement* outputs, int32_t numOuts) noexcept;
abi::tresult audio_getBusArrangement(void* self, abi::BusDirection dir, int32_t index,
                                     abi::SpeakerArrangement* arr) noexcept;
abi::tresult audio_canProcessSampleSize(void* self, int32_t symbolicSampleSize) noexcept;
// Gives 0 when no object is found, as does the tail length below.
uint32_t audio_getLatencySamples(void* self) noexcept;
abi::tresult audio_setupProcessing(void* self, abi::ProcessSetup* setup) noexcept;
abi::tresult audio_setProcessing(void* self, abi::TBool state) noexcept;
abi::tresult audio_process(void* self, abi::ProcessData* data) noexcept;
uint32_t audio_getTailSamples(void* self) noexcept;

// IEditController
abi::tresult controller_queryInterface(void* self, const abi::TUID iid, void** obj) noexcept;
// In this group self is the address of controllerTable, object + 24.
uint32_t controller_addRef(void* self) noexcept;
uint32_t controller_release(void* self) noexcept;
// Reports success without looking at its arguments; the instance is set up through
// component_initialize.
abi::tresult controller_initialize(void* self, abi::FUnknown* context) noexcept;
abi::tresult controller_terminate(void* self) noexcept;
abi::tresult controller_setComponentState(void* self, abi::IBStream* state) noexcept;
abi::tresult controller_setState(void* self, abi::IBStream* state) noexcept;
abi::tresult controller_getState(void* self, abi::IBStream* state) noexcept;
int32_t controller_getParameterCount(void* self) noexcept;
abi::tresult controller_getParameterInfo(void* self, int32_t paramIndex, abi::ParameterInfo* info) noexcept;
abi::tresult controller_getParamStringByValue(void* self, abi::ParamID id, abi::ParamValue valueNormalized,
                                              abi::TChar* string) noexcept;
abi::tresult controller_getParamValueByString(void* self, abi::ParamID id, abi::TChar* string,
                                              abi::ParamValue* valueNormalized) noexcept;
// This conversion and its inverse return the input unchanged when there is no object, having no
// status to report.
abi::ParamValue controller_normalizedParamToPlain(void* self, abi::ParamID id,
                                                  abi::ParamValue valueNormalized) noexcept;
abi::ParamValue controller_plainParamToNormalized(void* self, abi::ParamID id, abi::ParamValue plainValue) noexcept;
abi::ParamValue controller_getParamNormalized(void* self, abi::ParamID id) noexcept;
abi::tresult controller_setParamNormalized(void* self, abi::ParamID id, abi::ParamValue value) noexcept;
abi::tresult controller_setComponentHandler(void* self, abi::IComponentHandler* handler) noexcept;
abi::IPlugView* controller_createView(void* self, abi::FIDString name) noexcept;

// IMidiMapping
abi::tresult midi_mapping_query(void* self, const abi::TUID iid, void** obj) noexcept;
// For this group hosts receive object + 40, and only when the core reports a controller mapping
// for the instance.
uint32_t midi_mapping_add_ref(void* self) noexcept;
uint32_t midi_mapping_release(void* self) noexcept;
abi::tresult midi_mapping_assignment(void* self, int32_t busIndex, int16_t channel, abi::CtrlNumber controller,
                                     abi::ParamID* id) noexcept;

// IUnitInfo
abi::tresult programs_query(void* self, const abi::TUID iid, void** obj) noexcept;
// For this group hosts receive object + 56, and only when the core's program list count is not 0.
uint32_t programs_add_ref(void* self) noexcept;
uint32_t programs_release(void* self) noexcept;
int32_t programs_unit_count(void* self) noexcept;
abi::tresult programs_unit_info(void* self, int32_t unitIndex, abi::UnitInfo* info) noexcept;
int32_t programs_list_count(void* self) noexcept;
abi::tresult programs_list_info(void* self, int32_t listIndex, abi::ProgramListInfo* info) noexcept;
abi::tresult programs_name(void* self, abi::ProgramListID listId, int32_t programIndex, abi::TChar* name) noexcept;
abi::tresult programs_attribute(void* self, abi::ProgramListID listId, int32_t programIndex,
                                const char* attributeId, abi::TChar* attributeValue) noexcept;
abi::tresult programs_has_pitch_names(void* self, abi::ProgramListID listId, int32_t programIndex) noexcept;
abi::tresult programs_pitch_name(void* self, abi::ProgramListID listId, int32_t programIndex, int16_t midiPitch,
                                 abi::TChar* name) noexcept;
abi::UnitID programs_selected_unit(void* self) noexcept;
abi::tresult programs_select_unit(void* self, abi::UnitID unitId) noexcept;
abi::tresult programs_unit_by_bus(void* self, abi::MediaType type, abi::BusDirection dir, int32_t busIndex,
                                  int32_t channel, abi::UnitID* unitId) noexcept;
abi::tresult programs_set_data(void* self, int32_t listOrUnitId, int32_t programIndex, abi::IBStream* data) noexcept;

}  // extern "C"

}  // namespace plexa::plugin::cbridge
