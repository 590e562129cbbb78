#pragma once
// What the methods of the component object's secondary interfaces share:
// the tables, and the owner, which is the word after an interface's table
// pointer.

#include <cstring>

#include "plexa/plugin/cbridge/component_object.h"

namespace plexa::plugin::cbridge {

const abi::IAudioProcessorVtbl& audioProcessorTable();
const abi::IEditControllerVtbl& editControllerTable();
const abi::IMidiMappingVtbl& midiMappingTable();
const abi::IUnitInfoVtbl& unitInfoTable();

// The object that a secondary interface pointer belongs to; none for none.
inline ComponentObject* ownerOf(void* self) {
  if (self == nullptr) return nullptr;
  ComponentObject* owner;
  std::memcpy(&owner, static_cast<unsigned char*>(self) + sizeof(void*), sizeof owner);
  return owner;
}

}  // namespace plexa::plugin::cbridge
