/*
 * Fixes the binary layout through which a host drives a component: its bus records, its function
 * table and the id used to ask for it. An object is a single pointer to an IComponentVtbl, and the
 * entries take that object as self. The assertions stop the build when a record's size or an
 * asserted offset moves.
 */
#pragma once
// IComponent and the bus records it describes.

#include <cstddef>
#include <cstdint>

#include "plexa/vst3/funknown.h"
#include "plexa/vst3/ibstream.h"

namespace plexa::vst3::abi {

inline constexpr MediaType kAudio = 0;
inline constexpr MediaType kEvent = 1;
inline constexpr BusDirection kInput = 0;
inline constexpr BusDirection kOutput = 1;
inline constexpr BusType kMain = 0;
inline constexpr BusType kAux = 1;
inline constexpr uint32_t kDefaultActive = 1;

struct BusInfo {
  MediaType mediaType;
  BusDirection direction;
  int32_t channelCount;
  // The name takes 256 bytes inside the record, so it runs from offset 12 to 268, where busType
  // follows.
  String128 name;
  BusType busType;
  uint32_t flags;
};
static_assert(sizeof(BusInfo) == 276);
static_assert(offsetof(BusInfo, mediaType) == 0);
static_assert(offsetof(BusInfo, direction) == 4);
static_assert(offsetof(BusInfo, channelCount) == 8);
static_assert(offsetof(BusInfo, name) == 12);
static_assert(offsetof(BusInfo, busType) == 268);
static_assert(offsetof(BusInfo, flags) == 272);

struct RoutingInfo {
  MediaType mediaType;
  int32_t busIndex;
  int32_t channel;
};
static_assert(sizeof(RoutingInfo) == 12);

// Entries are found by position, so their order is fixed. FUnknown fills slots 0 to 2, which puts
// initialize at 3 and getState at 13. The size check counts 14 slots but does not see two entries
// swapped.
struct IComponentVtbl {
  FUnknownVtbl unknown;
  tresult (*initialize)(void* self, FUnknown* context);
  tresult (*terminate)(void* self);
  tresult (*getControllerClassId)(void* self, TUID classId);
  tresult (*setIoMode)(void* self, IoMode mode);
  int32_t (*getBusCount)(void* self, MediaType type, BusDirection dir);
  tresult (*getBusInfo)(void* self, MediaType type, BusDirection dir, int32_t index, BusInfo* bus);
  tresult (*getRoutingInfo)(void* self, RoutingInfo* inInfo, RoutingInfo* outInfo);
  tresult (*activateBus)(void* self, MediaType type, BusDirection dir, int32_t index, TBool state);
  tresult (*setActive)(void* self, TBool state);
  tresult (*setState)(void* self, IBStream* state);
  tresult (*getState)(void* self, IBStream* state);
};
static_assert(sizeof(IComponentVtbl) == 14 * sizeof(void*));

struct IComponent {
  const IComponentVtbl* vtbl;
};
inline constexpr InterfaceID IIDIComponent = makeInterfaceID(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802);
// Not offered by this binding; known so that queries for it can be refused.
inline constexpr InterfaceID IIDIConnectionPoint = makeInterfaceID(0x70A4156F, 0x6E6E4026, 0x989148BF, 0xAA60D8D1);

}  // namespace plexa::vst3::abi
