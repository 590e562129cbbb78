#pragma once
// Storage whose value is never destroyed: a reader on another thread may
// still use it while the process exits and static objects are torn down.
// What the value owns is freed by the library's release at the module's last
// exit, not by a destructor.

#include <utility>

namespace tessel {

template <typename T>
union Immortal {
  template <typename... Args>
  constexpr explicit Immortal(Args&&... args) : value(std::forward<Args>(args)...) {}
  ~Immortal() {}
  T value;
};

}  // namespace tessel
