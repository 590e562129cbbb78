/*
 * Keeps idle work buffers on a stack under a mutex: put pushes, take pops the newest or, once the
 * lock is released, makes an empty one.
 */
#include "tessel/internal/fft/scratch_pool.h"

namespace tessel::fft {

template <typename C>
std::unique_ptr<typename ScratchPool<C>::Buffer> ScratchPool<C>::take() {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      std::unique_ptr<Buffer> buffer = std::move(idle_.back());
      idle_.pop_back();
      return buffer;
    }
  }
  return std::make_unique<Buffer>();
}

template <typename C>
void ScratchPool<C>::put(std::unique_ptr<Buffer> buffer) {
  if (buffer == nullptr) return;
  std::lock_guard lock(mutex_);
  idle_.push_back(std::move(buffer));
}

template <typename C>
void ScratchPool<C>::clear() {
  // Declared before the locked block, so the buffers are freed after the mutex is released and
  // other threads need not wait.
  std::vector<std::unique_ptr<Buffer>> idle;
  {
    std::lock_guard lock(mutex_);
    idle.swap(idle_);
  }
}

template class ScratchPool<Complex64>;
template class ScratchPool<Complex128>;

constinit ScratchPool<Complex64> mrScratchPool64;
constinit ScratchPool<Complex128> mrScratchPool128;

}  // namespace tessel::fft
