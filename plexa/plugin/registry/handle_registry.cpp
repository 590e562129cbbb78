#include "plexa/plugin/registry/handle_registry.h"

#include <limits>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "base/format.h"

namespace plexa::plugin {

namespace {

struct entry {
  std::shared_ptr<void> value;
  const std::type_info* type;
};

using handleMap = std::unordered_map<Handle, entry>;

std::mutex mu;
// Made on first use and freed only by releaseHandleRegistry: a timer tick may
// still look a handle up while static objects are torn down at exit.
handleMap* values = nullptr;  // guarded by mu
Handle last = 0;              // guarded by mu; kept when the map is freed

handleMap& valuesLocked() {
  if (values == nullptr) values = new handleMap;
  return *values;
}

}  // namespace

namespace detail {

Handle newHandle(std::shared_ptr<void> value, const std::type_info& type) {
  if (value == nullptr) throw std::logic_error("handle: no value");
  std::lock_guard lock(mu);
  if (last == std::numeric_limits<Handle>::max()) throw std::logic_error("handle: no handles left");
  Handle h = last + 1;
  valuesLocked().emplace(h, entry{std::move(value), &type});
  last = h;
  return h;
}

std::shared_ptr<void> handleValue(Handle h, const std::type_info& type) {
  std::lock_guard lock(mu);
  const entry* found = nullptr;
  if (values != nullptr) {
    auto it = values->find(h);
    if (it != values->end()) found = &it->second;
  }
  if (found == nullptr) throw std::logic_error(base::format("handle: %d is not a live handle", h));
  if (*found->type != type) throw std::logic_error(base::format("handle: %d holds another type of value", h));
  return found->value;
}

}  // namespace detail

bool DeleteHandle(Handle h) {
  std::shared_ptr<void> value;  // destroyed outside the lock: its destructor may use handles
  {
    std::lock_guard lock(mu);
    if (values == nullptr) return false;
    auto it = values->find(h);
    if (it == values->end()) return false;
    value = std::move(it->second.value);
    values->erase(it);
  }
  return true;
}

bool releaseHandleRegistry() {
  std::lock_guard lock(mu);
  if (values != nullptr && !values->empty()) return false;
  delete values;
  values = nullptr;
  return true;
}

}  // namespace plexa::plugin
