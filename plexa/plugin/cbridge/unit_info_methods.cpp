// The IUnitInfo methods of the component object: one root unit carrying the
// one factory program list.

#include <cstring>

#include "plexa/plugin/cbridge/component_object.h"
#include "plexa/plugin/cbridge/object_access.h"
#include "plexa/plugin/entry/entry_points.h"
#include "plexa/plugin/registry/library_init.h"

namespace plexa::plugin::cbridge {

namespace {

// The slots are filled by position, so the order here must match IUnitInfoVtbl.
// programs_unit_count and programs_list_count share a signature: swapped, they would still compile
// and answer wrongly.
constexpr abi::IUnitInfoVtbl kTable = {
    {programs_query, programs_add_ref, programs_release},
    programs_unit_count,
    programs_unit_info,
    programs_list_count,
    programs_list_info,
    programs_name,
    programs_attribute,
    programs_has_pitch_names,
    programs_pitch_name,
    programs_selected_unit,
    programs_select_unit,
    programs_unit_by_bus,
    programs_set_data,
};

// The interface's pair carries the instance id as its third word.
bool instanceIdOf(void* self, uintptr_t* id) {
  // On false, *id is left unwritten, so callers must test the result before they use the id.
  if (self == nullptr) return false;
  // The third word follows two pointers, which puts it at byte 16 where pointers take 8 bytes.
  std::memcpy(id, static_cast<unsigned char*>(self) + 2 * sizeof(void*), sizeof *id);
  return true;
}

}  // namespace

const abi::IUnitInfoVtbl& unitInfoTable() { return kTable; }

extern "C" {

abi::tresult programs_query(void* self, const abi::TUID iid, void** obj) noexcept {
  awaitLibraryInit();
  // The three base methods act on the owning component, so this interface has no count of its own
  // and a reference taken here counts for the whole object.
  return component_queryInterface(ownerOf(self), iid, obj);
}

uint32_t programs_add_ref(void* self) noexcept {
  awaitLibraryInit();
  return component_addRef(ownerOf(self));
}

uint32_t programs_release(void* self) noexcept {
  awaitLibraryInit();
  return component_release(ownerOf(self));
}

int32_t programs_unit_count(void*) noexcept {
  awaitLibraryInit();
  return 1;
}

abi::tresult programs_unit_info(void* self, int32_t unitIndex, abi::UnitInfo* info) noexcept {
  awaitLibraryInit();
  uintptr_t id;
  // Arguments are checked before the instance, so a bad index answers kInvalidArgument even when
  // self is null.
  if (unitIndex != 0 || info == nullptr) return abi::kInvalidArgument;
  if (!instanceIdOf(self, &id)) return abi::kResultFalse;
  // The core fills a local first, so the host's struct stays untouched when the call fails.
  abi::ProgramListInfo list;
  abi::tresult r = GoFactoryProgramListInfo(id, &list);
  if (r != abi::kResultOk) return r;
  // Clears whatever the assignments below do not set, so the host never reads its own stale bytes.
  std::memset(info, 0, sizeof *info);
  info->id = abi::kRootUnitId;
  info->parentUnitId = abi::kNoParentUnitId;
  // The unit borrows the name of its program list. The copy takes the size of the destination, so
  // list.name must be at least that long.
  std::memcpy(info->name, list.name, sizeof info->name);
  info->programListId = list.id;
  return abi::kResultOk;
}

int32_t programs_list_count(void* self) noexcept {
  awaitLibraryInit();
  uintptr_t id;
  // A null self reports no lists rather than an error, since the return value is a plain count.
  return instanceIdOf(self, &id) ? GoFactoryProgramListCount(id) : 0;
}

abi::tresult programs_list_info(void* self, int32_t listIndex, abi::ProgramListInfo* info) noexcept {
  awaitLibraryInit();
  uintptr_t id;
  // Only index 0 exists. Unlike in programs_unit_info, the core writes straight into the host's
  // struct.
  if (listIndex != 0 || info == nullptr) return abi::kInvalidArgument;
  return instanceIdOf(self, &id) ? GoFactoryProgramListInfo(id, info) : abi::kResultFalse;
}

abi::tresult programs_name(void* self, abi::ProgramListID listId, int32_t programIndex, abi::TChar* name) noexcept {
  awaitLibraryInit();
  uintptr_t id;
  if (name == nullptr) return abi::kInvalidArgument;
  // Only the buffer is checked here; listId and programIndex go on unchecked, so judging their
  // range is left to the core call.
  return instanceIdOf(self, &id) ? GoFactoryProgramName(id, listId, programIndex, name) : abi::kResultFalse;
}

abi::tresult programs_attribute(void*, abi::ProgramListID, int32_t, const char*, abi::TChar*) noexcept {
  awaitLibraryInit();
  // The host's text buffer is not written, so it holds nothing to read after this answer.
  return abi::kResultFalse;
}

abi::tresult programs_has_pitch_names(void*, abi::ProgramListID, int32_t) noexcept {
  awaitLibraryInit();
  return abi::kResultFalse;
}

abi::tresult programs_pitch_name(void*, abi::ProgramListID, int32_t, int16_t, abi::TChar*) noexcept {
  awaitLibraryInit();
  return abi::kResultFalse;
}

abi::UnitID programs_selected_unit(void*) noexcept {
  awaitLibraryInit();
  return abi::kRootUnitId;
}

abi::tresult programs_select_unit(void*, abi::UnitID unitId) noexcept {
  awaitLibraryInit();
  // With a single unit there is no selection to store: choosing the root succeeds and changes
  // nothing, and programs_selected_unit keeps answering the root.
  return unitId == abi::kRootUnitId ? abi::kResultOk : abi::kInvalidArgument;
}

abi::tresult programs_unit_by_bus(void*, abi::MediaType, abi::BusDirection, int32_t, int32_t, abi::UnitID*) noexcept {
  awaitLibraryInit();
  // No bus is mapped to a unit, and the output id is left as the host passed it.
  return abi::kResultFalse;
}

abi::tresult programs_set_data(void*, int32_t, int32_t, abi::IBStream*) noexcept {
  awaitLibraryInit();
  return abi::kNotImplemented;
}

}  // extern "C"

}  // namespace plexa::plugin::cbridge
