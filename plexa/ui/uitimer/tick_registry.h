#pragma once
// The callbacks of the live timers, by timer id.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace plexa::uitimer {

class TickRegistry {
 public:
  using Callback = std::shared_ptr<const std::function<void()>>;

  // Enters a non-empty callback under a new id. Ids start at 1 and are never
  // reused, so a late tick of a removed timer can never reach a newer one.
  std::uintptr_t add(Callback callback);
  void remove(std::uintptr_t id);
  // Whether no callback is entered.
  bool empty();

  // Runs the callback entered under `id`, if there is one. The lock is held
  // only for the lookup, so the callback may add and remove entries, its own
  // included. A callback that throws is logged to standard error as
  // "uitimer: panic in tick: <what>" in the standard log form, and the tick
  // ends normally. Ticks come from one thread at a time.
  void run(std::uintptr_t id) noexcept;

  // Returns once no callback run under `id` is in progress, its failure
  // logged. Must not be called
  // from inside a callback run here: it would wait for itself.
  void waitWhileRunning(std::uintptr_t id);

 private:
  std::mutex mu_;
  std::condition_variable tickEnded_;
  std::unordered_map<std::uintptr_t, Callback> ticks_;  // guarded by mu_
  std::uintptr_t nextID_ = 0;                           // guarded by mu_; last id handed out
  std::uintptr_t running_ = 0;                          // guarded by mu_; 0: none
};

}  // namespace plexa::uitimer
