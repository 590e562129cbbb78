#pragma once
// The parameters of one processor by id, in registration order. Look-ups take
// a shared lock and allocate nothing, so the audio thread may use them; the
// parameter values themselves are read and set through the parameter's own
// atomic after the look-up.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <shared_mutex>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/error.h"
#include "plexa/framework/param/parameter.h"

namespace plexa::param {

class Registry {
 public:
  Registry() = default;
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  // Registers in argument order; stops at the first id already registered
  // (the ones before it stay registered).
  base::Error Add(std::span<const std::shared_ptr<Parameter>> params);
  base::Error Add(std::initializer_list<std::shared_ptr<Parameter>> params);

  // Pointers stay valid as long as the registry: it never removes a parameter.
  Parameter* Get(uint32_t id) const;
  std::pair<Parameter*, bool> GetOK(uint32_t id) const;
  std::pair<double, bool> GetNormalized(uint32_t id) const;
  Parameter* GetByIndex(int32_t index) const;
  int32_t Count() const;
  // A fresh list in registration order.
  std::vector<std::shared_ptr<Parameter>> All() const;

 private:
  std::unordered_map<uint32_t, std::shared_ptr<Parameter>> params;
  std::vector<uint32_t> order;
  mutable std::shared_mutex mu;
};

std::shared_ptr<Registry> NewRegistry();

}  // namespace plexa::param
