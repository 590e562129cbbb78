/*
 * Maps timer ids to callbacks and runs them outside the lock, so a callback can add or remove
 * entries. A run copies the shared callback and marks its id as running under one lock; when it
 * ends, it drops the copy, clears the mark and wakes the waiters. Exceptions are turned into log
 * lines, so a failing callback still ends its run in that order.
 */
#include "plexa/ui/uitimer/tick_registry.h"

#include <cstdio>
#include <ctime>
#include <exception>
#include <string>
#include <utility>

namespace plexa::uitimer {

namespace {

// One line in the standard log form: local date and time, then the message.
void logTickPanic(const char* value) noexcept {
  char stamp[32] = "";
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) != nullptr) std::strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M:%S ", &local);
  std::fprintf(stderr, "%suitimer: panic in tick: %s\n", stamp, value);
}

void callLoggingFailure(const std::function<void()>& callback) noexcept {
  try {
    callback();
  } catch (const std::exception& e) {
    logTickPanic(e.what());
  } catch (const std::string& s) {
    logTickPanic(s.c_str());
  } catch (const char* s) {
    // A thrown pointer may be null, which must not reach the %s conversion.
    logTickPanic(s != nullptr ? s : "");
  } catch (...) {
    logTickPanic("unknown exception");
  }
}

}  // namespace

std::uintptr_t TickRegistry::add(Callback callback) {
  std::lock_guard lock(mu_);
  // The counter advances only after the entry is in, so an insertion that throws uses up no id.
  const std::uintptr_t id = nextID_ + 1;
  ticks_.emplace(id, std::move(callback));
  nextID_ = id;
  return id;
}

void TickRegistry::remove(std::uintptr_t id) {
  std::lock_guard lock(mu_);
  ticks_.erase(id);
}

bool TickRegistry::empty() {
  std::lock_guard lock(mu_);
  return ticks_.empty();
}

void TickRegistry::run(std::uintptr_t id) noexcept {
  Callback callback;
  {
    std::lock_guard lock(mu_);
    auto it = ticks_.find(id);
    if (it == ticks_.end()) return;
    // The copy keeps the function alive if the callback removes its own entry.
    callback = it->second;
    running_ = id;
  }
  // The callback's captures are dropped before a waiting stop learns that the
  // tick has ended.
  struct EndTick {
    TickRegistry& registry;
    Callback& callback;
    ~EndTick() {
      // Runs without the lock, because destroying captures may call back into the registry.
      callback.reset();
      {
        std::lock_guard lock(registry.mu_);
        registry.running_ = 0;
      }
      registry.tickEnded_.notify_all();
    }
  } endTick{*this, callback};
  callLoggingFailure(*callback);
}

void TickRegistry::waitWhileRunning(std::uintptr_t id) {
  std::unique_lock lock(mu_);
  // Remove the id first, as the timer's stop does; otherwise another run of it may start before
  // the waiter wakes.
  tickEnded_.wait(lock, [&] { return running_ != id; });
}

}  // namespace plexa::uitimer
