#pragma once
// FUnknown, IPluginBase and the plug-in factory.
//
// Every interface is a record whose first word points at a table of plain
// functions taking the object (`self`) first. Each table starts with the
// three FUnknown slots, so `table->unknown` reaches them for any interface.

#include <cstddef>
#include <cstdint>

#include "plexa/vst3/types.h"

namespace plexa::vst3::abi {

struct FUnknownVtbl {
  tresult (*queryInterface)(void* self, const TUID iid, void** obj);
  uint32_t (*addRef)(void* self);
  uint32_t (*release)(void* self);
};
static_assert(sizeof(FUnknownVtbl) == 24);

struct FUnknown {
  const FUnknownVtbl* vtbl;
};
inline constexpr InterfaceID IIDFUnknown = makeInterfaceID(0x00000000, 0x00000000, 0xC0000000, 0x00000046);

// IPluginBase adds two slots to FUnknown; the interfaces derived from it
// (IComponent, IEditController) repeat them at slots 3 and 4.
struct IPluginBaseVtbl {
  FUnknownVtbl unknown;
  tresult (*initialize)(void* self, FUnknown* context);
  tresult (*terminate)(void* self);
};
static_assert(sizeof(IPluginBaseVtbl) == 5 * sizeof(void*));

struct IPluginBase {
  const IPluginBaseVtbl* vtbl;
};
inline constexpr InterfaceID IIDIPluginBase = makeInterfaceID(0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625);

inline constexpr int32_t kFactoryFlagsUnicode = 16;

struct PFactoryInfo {
  char vendor[64];
  char url[256];
  char email[128];
  int32_t flags;
};
static_assert(sizeof(PFactoryInfo) == 452);
static_assert(offsetof(PFactoryInfo, vendor) == 0);
static_assert(offsetof(PFactoryInfo, url) == 64);
static_assert(offsetof(PFactoryInfo, email) == 320);
static_assert(offsetof(PFactoryInfo, flags) == 448);

inline constexpr int32_t kManyInstances = 0x7FFFFFFF;
inline constexpr char kVstAudioEffectClass[] = "Audio Module Class";

struct PClassInfo {
  unsigned char cid[16];
  int32_t cardinality;
  char category[32];
  char name[64];
};
static_assert(sizeof(PClassInfo) == 116);
static_assert(offsetof(PClassInfo, cid) == 0);
static_assert(offsetof(PClassInfo, cardinality) == 16);
static_assert(offsetof(PClassInfo, category) == 20);
static_assert(offsetof(PClassInfo, name) == 52);

struct IPluginFactoryVtbl {
  FUnknownVtbl unknown;
  tresult (*getFactoryInfo)(void* self, PFactoryInfo* info);
  int32_t (*countClasses)(void* self);
  tresult (*getClassInfo)(void* self, int32_t index, PClassInfo* info);
  tresult (*createInstance)(void* self, FIDString cid, FIDString iid, void** obj);
};
static_assert(sizeof(IPluginFactoryVtbl) == 7 * sizeof(void*));

struct IPluginFactory {
  const IPluginFactoryVtbl* vtbl;
};
inline constexpr InterfaceID IIDIPluginFactory = makeInterfaceID(0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F);
// Not offered by this binding; known so that queries for them can be refused.
inline constexpr InterfaceID IIDIPluginFactory2 = makeInterfaceID(0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB);
inline constexpr InterfaceID IIDIPluginFactory3 = makeInterfaceID(0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931);

}  // namespace plexa::vst3::abi
