/*
 * Keeps parameters in a hash map for look-up by id, beside a list of ids that records registration
 * order. Add writes both under the exclusive lock, so readers under the shared lock find the two
 * in step. Index access and full listing turn order entries into map look-ups, while the by-id
 * getters all go through GetOK.
 */
#include "plexa/framework/param/registry.h"

#include <mutex>

#include "base/format.h"
#include "plexa/framework/param/errors.h"

namespace plexa::param {

base::Error Registry::Add(std::span<const std::shared_ptr<Parameter>> list) {
  std::unique_lock lock(mu);
  for (const std::shared_ptr<Parameter>& p : list) {
    if (!p) return base::Error(ErrNilParameter);
    // Entries added earlier in this same call are already in the map, so a repeat within one list
    // is caught too.
    if (params.contains(p->ID)) return base::errorf("%w: %d", base::Error(ErrDuplicateID), p->ID);
    params.emplace(p->ID, p);
    order.push_back(p->ID);
  }
  return {};
}

base::Error Registry::Add(std::initializer_list<std::shared_ptr<Parameter>> list) {
  return Add(std::span<const std::shared_ptr<Parameter>>(list.begin(), list.size()));
}

Parameter* Registry::Get(uint32_t id) const { return GetOK(id).first; }

std::pair<Parameter*, bool> Registry::GetOK(uint32_t id) const {
  std::shared_lock lock(mu);
  auto it = params.find(id);
  if (it == params.end()) return {nullptr, false};
  return {it->second.get(), true};
}

std::pair<double, bool> Registry::GetNormalized(uint32_t id) const {
  // GetOK has released the lock by the time it returns, so the value is read outside it.
  auto [p, found] = GetOK(id);
  if (!found) return {0, false};
  return {p->GetNormalized(), true};
}

Parameter* Registry::GetByIndex(int32_t index) const {
  std::shared_lock lock(mu);
  if (index < 0 || static_cast<size_t>(index) >= order.size()) return nullptr;
  // The find needs no check: Add puts each id into both containers and nothing erases from either.
  return params.find(order[static_cast<size_t>(index)])->second.get();
}

int32_t Registry::Count() const {
  std::shared_lock lock(mu);
  return static_cast<int32_t>(order.size());
}

std::vector<std::shared_ptr<Parameter>> Registry::All() const {
  std::shared_lock lock(mu);
  std::vector<std::shared_ptr<Parameter>> out;
  out.reserve(order.size());
  for (uint32_t id : order) out.push_back(params.find(id)->second);
  return out;
}

std::shared_ptr<Registry> NewRegistry() { return std::make_shared<Registry>(); }

}  // namespace plexa::param
