#pragma once
// A process-wide registry that turns shared values into non-zero integers
// (handles) that can cross the host boundary, and back. A handle stays valid
// until it is deleted and is never given out again.
//
// Looking up a handle that was never given out, was deleted, or holds a
// value of another type is a caller's contract violation: it throws
// std::logic_error, which the entry points' failure frame turns into their
// failure answer.

#include <cstdint>
#include <memory>
#include <typeinfo>

namespace plexa::plugin {

using Handle = uintptr_t;

namespace detail {
Handle newHandle(std::shared_ptr<void> value, const std::type_info& type);
std::shared_ptr<void> handleValue(Handle h, const std::type_info& type);
}  // namespace detail

// A new handle for `value` (which must be present).
template <typename T>
Handle NewHandle(std::shared_ptr<T> value) {
  return detail::newHandle(std::static_pointer_cast<void>(std::move(value)), typeid(T));
}

// The value behind `h`; it stays alive while the caller holds it, also when
// the handle is deleted meanwhile.
template <typename T>
std::shared_ptr<T> HandleValue(Handle h) {
  return std::static_pointer_cast<T>(detail::handleValue(h, typeid(T)));
}

// Forgets `h`; false when it was not live.
bool DeleteHandle(Handle h);

// Frees the registry's storage when no handle is live, as at the module's
// last exit (handles are still never given out twice); false, keeping it,
// while one is.
bool releaseHandleRegistry();

}  // namespace plexa::plugin
