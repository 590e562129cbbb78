// The entry points behind IMidiMapping and IUnitInfo.

#include <cstring>
#include <limits>
#include <span>

#include "plexa/plugin/core/component_impl.h"
#include "plexa/plugin/entry/entry_points.h"
#include "plexa/plugin/entry/utf16_text.h"
#include "plexa/plugin/guard/failure_frame.h"
#include "plexa/plugin/registry/component_table.h"
#include "plexa/plugin/registry/library_init.h"

namespace plexa::plugin {

namespace {

constexpr size_t kString128 = 128;
constexpr uint32_t kMIDIChannels = 16;
// 128 control changes, then aftertouch (128) and pitch bend (129).
constexpr uint32_t kMIDIControllers = 130;
// Counts as "no assignment" when a mapper answers with it, even if a parameter is registered under
// this id.
constexpr uint32_t kNoParamId = std::numeric_limits<uint32_t>::max();

// Gives null for an id that was not found and for a component of another type. The result does not
// keep the instance alive, so callers hold their componentRef in a local variable for as long as
// they use it.
componentImpl* implOf(const componentRef& ref) {
  return ref ? dynamic_cast<componentImpl*>(ref->component.get()) : nullptr;
}

// A processor supports the mapping by implementing the interface. Null is passed through, so the
// lookups can be chained and checked once at the end.
framework::MIDIControllerMapper* mapperOf(componentImpl* impl) {
  return impl != nullptr ? dynamic_cast<framework::MIDIControllerMapper*>(&impl->processorRef()) : nullptr;
}

factoryPrograms* programsOf(componentImpl* impl) { return impl != nullptr ? impl->factoryProgramState() : nullptr; }

int32_t eventInputBusCount(const bus::Configuration& buses) {
  return buses.GetBusCount(bus::MediaType::Event, bus::Direction::Input);
}

}  // namespace

extern "C" {

int32_t GoHasMIDIControllerMapping(uintptr_t id) noexcept {
  awaitLibraryInit();
  return recoverPanic("GoHasMIDIControllerMapping", [&] {
    componentRef ref = getComponent(id);
    return mapperOf(implOf(ref)) != nullptr ? int32_t{1} : int32_t{0};
  });
}

int32_t GoGetMIDIControllerAssignment(uintptr_t id, int32_t bus, int32_t channel, int32_t controller,
                                      uint32_t* paramId) noexcept {
  awaitLibraryInit();
  return recoverPanicResult("GoGetMIDIControllerAssignment", [&] {
    if (paramId == nullptr) return abi::kResultFalse;
    componentRef ref = getComponent(id);
    componentImpl* impl = implOf(ref);
    framework::MIDIControllerMapper* mapper = mapperOf(impl);
    if (mapper == nullptr) return abi::kResultFalse;
    // The shared pointer keeps the configuration alive while its buses are counted.
    std::shared_ptr<bus::Configuration> buses = impl->processorRef().GetBuses();
    // Only event inputs count: with one of them, bus 0 is accepted and bus 1 refused.
    if (buses == nullptr || bus < 0 || bus >= eventInputBusCount(*buses)) return abi::kResultFalse;
    // Read as unsigned 16-bit numbers, so negative values fail here too.
    if (static_cast<uint16_t>(channel) >= kMIDIChannels) return abi::kResultFalse;
    // A controller of 129 passes and 130 does not; -1 becomes 65535 and is refused as well.
    if (static_cast<uint16_t>(controller) >= kMIDIControllers) return abi::kResultFalse;
    // Asked only after the range checks, so the mapper sees a bus that exists, a channel from 0 to
    // 15 and a controller from 0 to 129.
    std::optional<uint32_t> pid =
        mapper->MIDIControllerAssignment(bus, static_cast<int16_t>(channel), static_cast<int16_t>(controller));
    std::shared_ptr<param::Registry> registry = impl->processorRef().GetParameters();
    // The order matters: the answer is read only once it is known to be there, and the registry
    // only once it is known not to be null. An id without a live parameter is refused, and the
    // output is written on success alone.
    if (!pid || registry == nullptr || *pid == kNoParamId || !registry->GetOK(*pid).second) {
      return abi::kResultFalse;
    }
    *paramId = *pid;
    return abi::kResultOk;
  });
}

int32_t GoFactoryProgramListCount(uintptr_t id) noexcept {
  awaitLibraryInit();
  return recoverPanic("GoFactoryProgramListCount", [&] {
    componentRef ref = getComponent(id);
    // An instance has one program list or none, so the count is just 1 or 0.
    return programsOf(implOf(ref)) != nullptr ? int32_t{1} : int32_t{0};
  });
}

int32_t GoFactoryProgramListInfo(uintptr_t id, abi::ProgramListInfo* info) noexcept {
  awaitLibraryInit();
  return recoverPanicResult("GoFactoryProgramListInfo", [&] {
    componentRef ref = getComponent(id);
    factoryPrograms* programs = programsOf(implOf(ref));
    if (programs == nullptr || info == nullptr) return abi::kResultFalse;
    // Clears the whole record first, so whatever is not set below reaches the host as zero.
    std::memset(info, 0, sizeof *info);
    info->id = programs->list().ID;
    info->programCount = static_cast<int32_t>(programs->list().Names.size());
    putUTF16(info->name, programs->list().Name);
    return abi::kResultOk;
  });
}

int32_t GoFactoryProgramName(uintptr_t id, int32_t listId, int32_t index, char16_t* name) noexcept {
  awaitLibraryInit();
  return recoverPanicResult("GoFactoryProgramName", [&] {
    componentRef ref = getComponent(id);
    factoryPrograms* programs = programsOf(implOf(ref));
    // The id must be that of the instance's only list; with list 7, a request for list 8 fails.
    if (programs == nullptr || name == nullptr || listId != programs->list().ID) return abi::kResultFalse;
    const std::vector<std::string>& names = programs->list().Names;
    if (index < 0 || static_cast<size_t>(index) >= names.size()) return abi::kResultFalse;
    // The host passes a bare pointer without a length, so its buffer must have room for 128 units.
    putUTF16(std::span<char16_t>(name, kString128), names[static_cast<size_t>(index)]);
    return abi::kResultOk;
  });
}

}  // extern "C"

}  // namespace plexa::plugin
