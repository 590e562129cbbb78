/*
 * Lays out the tables and records that connect a plug-in's controller with its host in both
 * directions. The host calls the controller through IEditControllerVtbl and hands it an
 * IComponentHandler with setComponentHandler; edits and restart requests then go back through that
 * handler. Units, program lists and MIDI mapping have tables of their own, and an object serving
 * them is asked for by interface id. Field order, slot order and sizes are all part of the
 * contract, and the assertions guard the sizes and offsets.
 */
#pragma once
// IEditController with the host's component handler, and the unit,
// program-list and MIDI-mapping interfaces served beside it.

#include <cstddef>
#include <cstdint>

#include "plexa/vst3/funknown.h"
#include "plexa/vst3/ibstream.h"
#include "plexa/vst3/plug_view.h"

namespace plexa::vst3::abi {

// ParameterInfo::flags.
inline constexpr int32_t kCanAutomate = 1 << 0;
// The flags are single bits and are combined with OR: a read-only list parameter carries 2 | 8 =
// 10.
inline constexpr int32_t kIsReadOnly = 1 << 1;
inline constexpr int32_t kIsWrapAround = 1 << 2;
inline constexpr int32_t kIsList = 1 << 3;
inline constexpr int32_t kIsHidden = 1 << 4;
// The values jump here from bit 4 to bit 15, so this one is 32768 and the next 65536. They must
// not be renumbered to close the gap.
inline constexpr int32_t kIsProgramChange = 1 << 15;
inline constexpr int32_t kIsBypass = 1 << 16;

// Three 256-byte strings follow the 4-byte id: 4 + 3 * 256 = 772 is where stepCount starts. It
// ends at 776, a multiple of 8, so the 8-byte default value needs no padding before it.
struct ParameterInfo {
  ParamID id;
  String128 title;
  String128 shortTitle;
  String128 units;
  int32_t stepCount;
  ParamValue defaultNormalizedValue;
  UnitID unitId;
  int32_t flags;
};
static_assert(sizeof(ParameterInfo) == 792);
static_assert(offsetof(ParameterInfo, id) == 0);
static_assert(offsetof(ParameterInfo, title) == 4);
static_assert(offsetof(ParameterInfo, shortTitle) == 260);
static_assert(offsetof(ParameterInfo, units) == 516);
static_assert(offsetof(ParameterInfo, stepCount) == 772);
static_assert(offsetof(ParameterInfo, defaultNormalizedValue) == 776);
static_assert(offsetof(ParameterInfo, unitId) == 784);
static_assert(offsetof(ParameterInfo, flags) == 788);

// IComponentHandler::restartComponent flags.
inline constexpr int32_t kReloadComponent = 1 << 0;
inline constexpr int32_t kIoChanged = 1 << 1;
inline constexpr int32_t kParamValuesChanged = 1 << 2;
// Equals 8, the one flag componentHandler_latencyChanged sends.
inline constexpr int32_t kLatencyChanged = 1 << 3;
inline constexpr int32_t kParamTitlesChanged = 1 << 4;

// beginEdit, performEdit and endEdit sit at slots 3 to 5 and bracket one user gesture in that
// order; restartComponent is slot 6 and takes the flags above.
struct IComponentHandlerVtbl {
  FUnknownVtbl unknown;
  tresult (*beginEdit)(void* self, ParamID id);
  tresult (*performEdit)(void* self, ParamID id, ParamValue valueNormalized);
  tresult (*endEdit)(void* self, ParamID id);
  tresult (*restartComponent)(void* self, int32_t flags);
};
static_assert(sizeof(IComponentHandlerVtbl) == 7 * sizeof(void*));

struct IComponentHandler {
  const IComponentHandlerVtbl* vtbl;
};
inline constexpr InterfaceID IIDIComponentHandler = makeInterfaceID(0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6);

// A separate interface, not an extension of IComponentHandlerVtbl: slot 3 is setDirty here but
// beginEdit there. Both tables have seven slots, so a handler pointer must be turned into this one
// through queryInterface and not by a cast.
struct IComponentHandler2Vtbl {
  FUnknownVtbl unknown;
  tresult (*setDirty)(void* self, TBool state);
  tresult (*requestOpenEditor)(void* self, FIDString name);
  tresult (*startGroupEdit)(void* self);
  tresult (*finishGroupEdit)(void* self);
};
static_assert(sizeof(IComponentHandler2Vtbl) == 7 * sizeof(void*));

struct IComponentHandler2 {
  const IComponentHandler2Vtbl* vtbl;
};
inline constexpr InterfaceID IIDIComponentHandler2 = makeInterfaceID(0xF040B4B3, 0xA36045EC, 0xABCDC045, 0xB4D5A2CC);

// The first five slots match IPluginBaseVtbl, then setComponentState is slot 5 and createView slot
// 17. Several neighbours share a signature, so a swapped pair would compile and still pass the
// size check.
struct IEditControllerVtbl {
  FUnknownVtbl unknown;
  tresult (*initialize)(void* self, FUnknown* context);
  tresult (*terminate)(void* self);
  // Same signature as setState in the next slot, but this one receives the component's state,
  // while setState and getState deal with the controller's own.
  tresult (*setComponentState)(void* self, IBStream* state);
  tresult (*setState)(void* self, IBStream* state);
  tresult (*getState)(void* self, IBStream* state);
  int32_t (*getParameterCount)(void* self);
  tresult (*getParameterInfo)(void* self, int32_t paramIndex, ParameterInfo* info);
  // The text goes through a bare pointer with no length beside it; the standard's agreement is
  // that it points at a String128.
  tresult (*getParamStringByValue)(void* self, ParamID id, ParamValue valueNormalized, TChar* string);
  tresult (*getParamValueByString)(void* self, ParamID id, TChar* string, ParamValue* valueNormalized);
  // This and the next two entries return the value itself, so unlike their neighbours they have no
  // result code to report an unknown id with.
  ParamValue (*normalizedParamToPlain)(void* self, ParamID id, ParamValue valueNormalized);
  ParamValue (*plainParamToNormalized)(void* self, ParamID id, ParamValue plainValue);
  ParamValue (*getParamNormalized)(void* self, ParamID id);
  tresult (*setParamNormalized)(void* self, ParamID id, ParamValue value);
  tresult (*setComponentHandler)(void* self, IComponentHandler* handler);
  IPlugView* (*createView)(void* self, FIDString name);
};
static_assert(sizeof(IEditControllerVtbl) == 18 * sizeof(void*));

struct IEditController {
  const IEditControllerVtbl* vtbl;
};
inline constexpr InterfaceID IIDIEditController = makeInterfaceID(0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E);
// Not offered by this binding; known so that queries for it can be refused.
inline constexpr InterfaceID IIDIEditController2 = makeInterfaceID(0x7F4EFE59, 0xF3204967, 0xAC27A3AE, 0xAFB63038);

inline constexpr UnitID kRootUnitId = 0;
// Differs from kRootUnitId, because 0 is a real unit. The root unit carries -1 as its parent.
inline constexpr UnitID kNoParentUnitId = -1;
inline constexpr ProgramListID kNoProgramListId = -1;

// Two 4-byte ids and the 256-byte name put programListId at 4 + 4 + 256 = 264.
struct UnitInfo {
  UnitID id;
  UnitID parentUnitId;
  String128 name;
  ProgramListID programListId;
};
static_assert(sizeof(UnitInfo) == 268);
static_assert(offsetof(UnitInfo, id) == 0);
static_assert(offsetof(UnitInfo, parentUnitId) == 4);
static_assert(offsetof(UnitInfo, name) == 8);
static_assert(offsetof(UnitInfo, programListId) == 264);

struct ProgramListInfo {
  ProgramListID id;
  String128 name;
  int32_t programCount;
};
static_assert(sizeof(ProgramListInfo) == 264);
static_assert(offsetof(ProgramListInfo, id) == 0);
static_assert(offsetof(ProgramListInfo, name) == 4);
static_assert(offsetof(ProgramListInfo, programCount) == 260);

// Two kinds of number are in use: getUnitInfo and getProgramListInfo take an index counted from 0,
// while the later entries take the id found in the record those calls fill.
struct IUnitInfoVtbl {
  FUnknownVtbl unknown;
  int32_t (*getUnitCount)(void* self);
  tresult (*getUnitInfo)(void* self, int32_t unitIndex, UnitInfo* info);
  int32_t (*getProgramListCount)(void* self);
  tresult (*getProgramListInfo)(void* self, int32_t listIndex, ProgramListInfo* info);
  tresult (*getProgramName)(void* self, ProgramListID listId, int32_t programIndex, TChar* name);
  tresult (*getProgramInfo)(void* self, ProgramListID listId, int32_t programIndex, const char* attributeId,
                            TChar* attributeValue);
  tresult (*hasProgramPitchNames)(void* self, ProgramListID listId, int32_t programIndex);
  tresult (*getProgramPitchName)(void* self, ProgramListID listId, int32_t programIndex, int16_t midiPitch,
                                 TChar* name);
  UnitID (*getSelectedUnit)(void* self);
  tresult (*selectUnit)(void* self, UnitID unitId);
  tresult (*getUnitByBus)(void* self, MediaType type, BusDirection dir, int32_t busIndex, int32_t channel,
                          UnitID* unitId);
  // A plain int32_t because the same argument may carry a program list id or a unit id.
  tresult (*setUnitProgramData)(void* self, int32_t listOrUnitId, int32_t programIndex, IBStream* data);
};
static_assert(sizeof(IUnitInfoVtbl) == 15 * sizeof(void*));

struct IUnitInfo {
  const IUnitInfoVtbl* vtbl;
};
inline constexpr InterfaceID IIDIUnitInfo = makeInterfaceID(0x3D4BD6B5, 0x913A4FD2, 0xA886E768, 0xA5EB92C1);

// One entry at slot 3. The parameter id comes back through the pointer, and the result code tells
// whether there is an assignment.
struct IMidiMappingVtbl {
  FUnknownVtbl unknown;
  tresult (*getMidiControllerAssignment)(void* self, int32_t busIndex, int16_t channel, CtrlNumber midiControllerNumber,
                                         ParamID* id);
};
static_assert(sizeof(IMidiMappingVtbl) == 4 * sizeof(void*));

struct IMidiMapping {
  const IMidiMappingVtbl* vtbl;
};
inline constexpr InterfaceID IIDIMidiMapping = makeInterfaceID(0xDF0FF9F7, 0x49B74669, 0xB63AB732, 0x7ADBF5E5);

}  // namespace plexa::vst3::abi
