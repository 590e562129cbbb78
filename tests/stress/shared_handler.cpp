/*
 * Implements the handler's function table as captureless lambdas that find their SharedHandler
 * through the interface pointer and change nothing but its atomic counters.
 */
#include "tests/stress/shared_handler.h"

#include <type_traits>

namespace stress {

namespace {

// Standard layout puts the first member at the record's own address, which the cast in self()
// relies on.
static_assert(std::is_standard_layout_v<SharedHandler>);

SharedHandler* self(void* s) { return reinterpret_cast<SharedHandler*>(s); }

constexpr abi::IComponentHandlerVtbl kTable = {
    {
        [](void* s, const abi::TUID iid, void** obj) -> abi::tresult {
          if (obj == nullptr) return abi::kInvalidArgument;
          *obj = nullptr;
          if (!abi::sameInterfaceID(iid, abi::IIDFUnknown) && !abi::sameInterfaceID(iid, abi::IIDIComponentHandler))
            return abi::kNoInterface;
          // A successful query hands out a reference. The count starts at 1, so balanced use
          // returns it to 1, and reaching 0 would free nothing here.
          self(s)->references.fetch_add(1);
          *obj = s;
          return abi::kResultOk;
        },
        [](void* s) -> uint32_t { return static_cast<uint32_t>(self(s)->references.fetch_add(1) + 1); },
        [](void* s) -> uint32_t { return static_cast<uint32_t>(self(s)->references.fetch_sub(1) - 1); },
    },
    [](void*, abi::ParamID) -> abi::tresult { return abi::kResultOk; },
    [](void*, abi::ParamID, abi::ParamValue) -> abi::tresult { return abi::kResultOk; },
    [](void*, abi::ParamID) -> abi::tresult { return abi::kResultOk; },
    [](void* s, int32_t flags) -> abi::tresult {
      (flags == abi::kLatencyChanged ? self(s)->restarts : self(s)->otherRestarts).fetch_add(1);
      return abi::kResultOk;
    },
};

}  // namespace

SharedHandler::SharedHandler() : iface{&kTable} {}

}  // namespace stress
