#pragma once
// One object of a library's own, made on first use and freed only by
// release(): no static destructor ever runs for it, so a thread that still
// uses it while the process exits finds it intact. The module's last exit
// releases it; a later use makes a new one.

#include <atomic>
#include <mutex>

namespace base {

template <typename T>
class LazyInstance {
 public:
  constexpr LazyInstance() = default;
  LazyInstance(const LazyInstance&) = delete;
  LazyInstance& operator=(const LazyInstance&) = delete;

  // The object, made now when there is none. Safe from any thread; after the
  // first call it costs one acquire load.
  T& get() {
    if (T* made = instance_.load(std::memory_order_acquire)) return *made;
    std::lock_guard lock(mu_);
    T* made = instance_.load(std::memory_order_relaxed);
    if (made == nullptr) {
      made = new T();
      instance_.store(made, std::memory_order_release);
    }
    return *made;
  }

  // The object, or none when there is none; never makes one.
  T* peek() const { return instance_.load(std::memory_order_acquire); }

  // Frees the object; the next get makes a new one. Nothing may still use it.
  void release() {
    std::lock_guard lock(mu_);
    delete instance_.exchange(nullptr, std::memory_order_acq_rel);
  }

 private:
  std::atomic<T*> instance_{nullptr};
  std::mutex mu_;
};

}  // namespace base
