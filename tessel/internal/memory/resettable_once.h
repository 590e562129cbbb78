#pragma once
// Work that runs once, as under std::call_once, until Reset undoes it; the
// next Call then runs it again. That is the life of what the library builds
// for the module: made on first need, freed when the module exits for the
// last time, made anew if it is entered again. A Call after the work has run
// costs one acquire load. Calls and Resets of one object are serialised; a
// Reset is only for when nothing can still read what the work built.

#include <atomic>
#include <mutex>
#include <utility>

namespace tessel::memory {

class ResettableOnce {
 public:
  constexpr ResettableOnce() = default;
  ResettableOnce(const ResettableOnce&) = delete;
  ResettableOnce& operator=(const ResettableOnce&) = delete;

  // Runs `work` unless it has run since the last Reset; concurrent callers
  // wait for the one that runs it. Work that throws counts as not run.
  template <typename Work>
  void Call(Work&& work) {
    if (done_.load(std::memory_order_acquire)) return;
    std::lock_guard lock(mu_);
    if (done_.load(std::memory_order_relaxed)) return;
    std::forward<Work>(work)();
    done_.store(true, std::memory_order_release);
  }

  // Runs `undo` when the work has run, and lets the next Call run it again.
  template <typename Undo>
  void Reset(Undo&& undo) {
    std::lock_guard lock(mu_);
    if (!done_.load(std::memory_order_relaxed)) return;
    std::forward<Undo>(undo)();
    done_.store(false, std::memory_order_release);
  }

 private:
  std::atomic<bool> done_{false};
  std::mutex mu_;
};

}  // namespace tessel::memory
