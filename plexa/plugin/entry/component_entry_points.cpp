// The entry points behind IComponent, and the final release of an instance.

#include <cstring>

#include "base/format.h"
#include "plexa/plugin/core/component_impl.h"
#include "plexa/plugin/entry/entry_points.h"
#include "plexa/plugin/entry/utf16_text.h"
#include "plexa/plugin/guard/failure_frame.h"
#include "plexa/plugin/registry/component_table.h"
#include "plexa/plugin/registry/library_init.h"
#include "plexa/vst3/stream_wrapper.h"

namespace plexa::plugin {

namespace {

// Runs the handler release on every way out of the final release.
struct handlerReleaser {
  // Held by reference, so the releaser must go before the wrapper does. It is declared after `ref`
  // in GoReleaseComponent, and locals are destroyed in reverse order.
  componentWrapper& wrapper;
  ~handlerReleaser() { wrapper.releaseComponentHandler(); }
};

}  // namespace

extern "C" {

// The order matters: the id is unregistered first so that new calls no longer find the instance,
// then the component is terminated, then the handler is released, and last this function's
// reference is dropped.
void GoReleaseComponent(uintptr_t id) noexcept {
  awaitLibraryInit();
  recoverPanic("GoReleaseComponent", [&] {
    if (id == 0) return;
    componentRef ref = unregisterComponent(id);
    // An id that is not registered, such as one released before, ends here, so the component isn't
    // terminated again by a repeated release.
    if (!ref) return;
    // Set up before Terminate so that the handler is released even if Terminate throws, yet only
    // after it has run, which leaves the handler in place while the component shuts down.
    handlerReleaser releaser{*ref};
    // There is no result to give the host here, so a failed terminate is logged and the release
    // carries on.
    if (base::Error err = ref->component->Terminate(); err.failed()) {
      logError(base::format("plexa: terminate component on final release: %v\n", err));
    }
  });
}

int32_t GoComponentInitialize(uintptr_t id, abi::FUnknown* context) noexcept {
  awaitLibraryInit();
  // A failure that unwinds here answers false: the instance is not usable.
  return recoverPanicResult("GoComponentInitialize", [&] {
    componentRef ref = getComponent(id);
    if (!ref) return abi::kResultFalse;
    return resultOf(ref->component->Initialize(context));
  });
}

// The instance stays registered after this call, and GoReleaseComponent calls Terminate again. A
// component therefore has to accept a second Terminate.
int32_t GoComponentTerminate(uintptr_t id) noexcept {
  awaitLibraryInit();
  return recoverPanicResult("GoComponentTerminate", [&] {
    componentRef ref = getComponent(id);
    if (!ref) return abi::kResultFalse;
    return resultOf(ref->component->Terminate());
  });
}

// The caller's buffer must have room for 16 bytes. They are raw id bytes with no terminating zero,
// and nothing is written for an unknown id.
void GoComponentGetControllerClassId(uintptr_t id, char* cid) noexcept {
  awaitLibraryInit();
  recoverPanic("GoComponentGetControllerClassId", [&] {
    componentRef ref = getComponent(id);
    if (!ref || cid == nullptr) return;
    std::array<uint8_t, 16> controller = ref->component->GetControllerClassID();
    std::memcpy(cid, controller.data(), controller.size());
  });
}

int32_t GoComponentSetIoMode(uintptr_t id, int32_t mode) noexcept {
  awaitLibraryInit();
  return recoverPanicResult("GoComponentSetIoMode", [&] {
    componentRef ref = getComponent(id);
    if (!ref) return abi::kResultFalse;
    return resultOf(ref->component->SetIOMode(mode));
  });
}

int32_t GoComponentGetBusCount(uintptr_t id, int32_t mediaType, int32_t direction) noexcept {
  awaitLibraryInit();
  return recoverPanic("GoComponentGetBusCount", [&] {
    componentRef ref = getComponent(id);
    // An unknown id reads as having no buses, since the return value is a count and not a result
    // code.
    if (!ref) return int32_t{0};
    return ref->component->GetBusCount(mediaType, direction);
  });
}

int32_t GoComponentGetBusInfo(uintptr_t id, int32_t mediaType, int32_t direction, int32_t index,
                              abi::BusInfo* bus) noexcept {
  awaitLibraryInit();
  return recoverPanicResult("GoComponentGetBusInfo", [&] {
    componentRef ref = getComponent(id);
    if (!ref || bus == nullptr) return abi::kResultFalse;
    base::Result<vst3::BusInfo> info = ref->component->GetBusInfo(mediaType, direction, index);
    // The host's struct is filled only after this check, so a refused index leaves it untouched.
    if (info.failed()) return abi::kResultFalse;
    bus->mediaType = info->MediaType;
    bus->direction = info->Direction;
    bus->channelCount = info->ChannelCount;
    // The name is the one field that needs converting, from the core's string to the struct's
    // fixed UTF-16 array.
    putUTF16(bus->name, info->Name);
    bus->busType = info->BusType;
    bus->flags = info->Flags;
    return abi::kResultOk;
  });
}

int32_t GoComponentActivateBus(uintptr_t id, int32_t mediaType, int32_t direction, int32_t index,
                               uint8_t state) noexcept {
  awaitLibraryInit();
  return recoverPanicResult("GoComponentActivateBus", [&] {
    componentRef ref = getComponent(id);
    if (!ref) return abi::kResultFalse;
    // Any non-zero state activates the bus. The media type, direction and index go through
    // unchecked here, for the component to judge.
    return resultOf(ref->component->ActivateBus(mediaType, direction, index, state != 0));
  });
}

int32_t GoComponentSetActive(uintptr_t id, uint8_t state) noexcept {
  awaitLibraryInit();
  return recoverPanicResult("GoComponentSetActive", [&] {
    componentRef ref = getComponent(id);
    if (!ref) return abi::kResultFalse;
    return resultOf(ref->component->SetActive(state != 0));
  });
}

// Also serves the controller: GoEditControllerSetComponentState ends here, and so does
// GoEditControllerSetState when the processor keeps no editor state of its own.
int32_t GoComponentSetState(uintptr_t id, abi::IBStream* stream) noexcept {
  awaitLibraryInit();
  return recoverPanicResult("GoComponentSetState", [&] {
    componentRef ref = getComponent(id);
    if (!ref || stream == nullptr) return abi::kResultFalse;
    // The whole stream is read before the component is touched, so a read error leaves the current
    // state in place.
    base::Result<std::vector<uint8_t>> data = vst3::NewStreamWrapper(stream).ReadAll();
    if (data.failed()) return abi::kResultFalse;
    auto* impl = dynamic_cast<componentImpl*>(ref->component.get());
    // Latency is compared only for processors that declare it can change, by implementing
    // LatencyChangeProcessor; for others the host is not notified from here.
    bool watchLatency =
        impl != nullptr && dynamic_cast<framework::LatencyChangeProcessor*>(&impl->processorRef()) != nullptr;
    // This has to be read before SetState, or there would be nothing to compare with. Going from
    // 64 to 256 samples notifies the host; staying at 64 does not.
    uint32_t before = watchLatency ? ref->component->GetLatencySamples() : 0;
    // The error is kept rather than returned at once, so that the latency check below runs for
    // failed loads too.
    base::Error err = ref->component->SetState(*data);
    // A load that failed part-way may still have applied values that move
    // the latency, so the host hears of a change either way.
    if (watchLatency && ref->component->GetLatencySamples() != before) ref->notifyLatencyChanged();
    // The answer reflects the load alone; a latency notice does not change it.
    return resultOf(err);
  });
}

int32_t GoComponentGetState(uintptr_t id, abi::IBStream* stream) noexcept {
  awaitLibraryInit();
  return recoverPanicResult("GoComponentGetState", [&] {
    componentRef ref = getComponent(id);
    if (!ref) return abi::kResultFalse;
    base::Result<std::vector<uint8_t>> data = ref->component->GetState();
    // The stream is checked only after the component has produced its state, so a null stream
    // still causes a GetState call and then answers false.
    if (data.failed() || stream == nullptr) return abi::kResultFalse;
    return resultOf(vst3::NewStreamWrapper(stream).Write(*data).err);
  });
}

}  // extern "C"

}  // namespace plexa::plugin
