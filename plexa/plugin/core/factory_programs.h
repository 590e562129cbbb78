#pragma once
// Factory programs of one component: the validated program list, its
// Program parameter and the selection word shared by the controller threads
// and the audio thread.
//
// Selection word: bit 31 is set while the host has processing on; bits 0..30
// hold the pending program index + 1, or 0 when nothing is pending. Every
// change is a compare-and-swap or an atomic and/or, so a selection is applied
// by exactly one thread or stays pending.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>

#include "base/error.h"
#include "plexa/framework/param/parameter.h"
#include "plexa/framework/param/registry.h"
#include "plexa/framework/plugin/capabilities.h"
#include "plexa/framework/process/context.h"

namespace plexa::plugin {

using framework::FactoryProgramList;
using framework::FactoryProgramProvider;

inline constexpr uint32_t kSelectionProcessing = 0x80000000u;
inline constexpr uint32_t kSelectionPendingMask = 0x7FFFFFFFu;

class factoryPrograms {
 public:
  factoryPrograms(FactoryProgramList list, std::shared_ptr<param::Parameter> parameter,
                  std::function<void(int32_t)> apply);
  factoryPrograms(const factoryPrograms&) = delete;
  factoryPrograms& operator=(const factoryPrograms&) = delete;

  const FactoryProgramList& list() const { return list_; }
  param::Parameter& parameter() const { return *parameter_; }

  // The program index of a normalised value of the Program parameter; not
  // valid for NaN or infinity.
  std::pair<int32_t, bool> index(double normalized) const;
  // Applies program i unless the Program parameter already shows it.
  void applyIndex(int32_t i);
  // A selection from the edit controller: pending while processing is on,
  // applied at once otherwise. Fails for a value without a valid index.
  base::Error selectFromController(double normalized);
  // At the start of a block (audio thread), with the block's collected
  // changes: applies a pending selection unless the block selects a program
  // itself.
  void applyPending(std::span<const process::ParameterChange> changes);

  // Kept by SetProcessing so that bit 31 is set whenever processing reads on.
  void markProcessing() { selection_.fetch_or(kSelectionProcessing); }
  void clearProcessing() { selection_.fetch_and(kSelectionPendingMask); }
  // Drops a pending selection, keeping bit 31 (after a state load).
  void dropPending() { selection_.fetch_and(kSelectionProcessing); }
  uint32_t selectionWord() const { return selection_.load(); }

 private:
  FactoryProgramList list_;
  std::shared_ptr<param::Parameter> parameter_;
  std::function<void(int32_t)> apply_;
  std::atomic<uint32_t> selection_{0};
};

// Validates the provider's program list and registers its Program parameter
// in `registry`.
base::Result<std::unique_ptr<factoryPrograms>> newFactoryPrograms(FactoryProgramProvider& provider,
                                                                  param::Registry* registry);

}  // namespace plexa::plugin
