#pragma once
// The catalogue of vector-math implementations, in registration order.

#include <shared_mutex>
#include <vector>

#include "vantor/internal/registry/op_entry.h"

namespace vantor::registry {

class OpRegistry {
 public:
  OpRegistry() = default;
  OpRegistry(const OpRegistry&) = delete;
  OpRegistry& operator=(const OpRegistry&) = delete;

  // Appends a copy of `entry`.
  void Register(OpEntry entry);
  // Removes every entry, as at the module's last exit.
  void Clear();
  // A snapshot of the entries in registration order.
  std::vector<OpEntry> Entries() const;

 private:
  mutable std::shared_mutex mu_;
  std::vector<OpEntry> entries_;
  // Cleared by every registration; nothing in the library reads it.
  bool sorted_ = false;
};

// The process-wide registry; it exists before any initialisation runs.
extern OpRegistry* const Global;

}  // namespace vantor::registry
