#include "plexa/plugin/handle_registry.h"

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

struct registry {
  std::mutex mu;
  std::unordered_map<Handle, entry> values;  // guarded by mu
  Handle last = 0;                           // guarded by mu
};

// Never destroyed: a timer tick may still look a handle up while static
// objects are torn down at exit.
registry& handles() {
  static registry* const instance = new registry;
  return *instance;
}

}  // namespace

namespace detail {

Handle newHandle(std::shared_ptr<void> value, const std::type_info& type) {
  if (value == nullptr) throw std::logic_error("handle: no value");
  registry& r = handles();
  std::lock_guard lock(r.mu);
  if (r.last == std::numeric_limits<Handle>::max()) throw std::logic_error("handle: no handles left");
  Handle h = r.last + 1;
  r.values.emplace(h, entry{std::move(value), &type});
  r.last = h;
  return h;
}

std::shared_ptr<void> handleValue(Handle h, const std::type_info& type) {
  registry& r = handles();
  std::lock_guard lock(r.mu);
  auto it = r.values.find(h);
  if (it == r.values.end()) throw std::logic_error(base::format("handle: %d is not a live handle", h));
  if (*it->second.type != type) {
    throw std::logic_error(base::format("handle: %d holds another type of value", h));
  }
  return it->second.value;
}

}  // namespace detail

bool DeleteHandle(Handle h) {
  registry& r = handles();
  std::shared_ptr<void> value;  // destroyed outside the lock: its destructor may use handles
  {
    std::lock_guard lock(r.mu);
    auto it = r.values.find(h);
    if (it == r.values.end()) return false;
    value = std::move(it->second.value);
    r.values.erase(it);
  }
  return true;
}

}  // namespace plexa::plugin
