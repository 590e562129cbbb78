/*
 * Holds the process-wide registry and guards its list with a shared mutex: Register and Clear lock
 * it exclusively, Entries shares it while copying.
 */
#include "dsp/filter/biquad/internal/arch/registry/registry.h"

#include <mutex>
#include <utility>

namespace dsp::biquad::arch::registry {

namespace {
constinit OpRegistry globalRegistry;
}  // namespace

OpRegistry* const Global = &globalRegistry;

void OpRegistry::Register(OpEntry entry) {
  std::unique_lock lock(mu_);
  entries_.push_back(std::move(entry));
  sorted_ = false;
}

void OpRegistry::Clear() {
  std::unique_lock lock(mu_);
  // Swapping with an empty vector also gives up the storage, which clear() would keep.
  std::vector<OpEntry>().swap(entries_);
  sorted_ = false;
}

std::vector<OpEntry> OpRegistry::Entries() const {
  std::shared_lock lock(mu_);
  return entries_;
}

}  // namespace dsp::biquad::arch::registry
