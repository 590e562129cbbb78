#pragma once
// Pools of growable complex work buffers, so a transform that needs scratch
// space reuses a buffer an earlier call has grown instead of allocating.

#include <memory>
#include <mutex>
#include <vector>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::fft {

template <typename C>
class ScratchPool {
 public:
  using Buffer = std::vector<C>;

  constexpr ScratchPool() = default;
  ScratchPool(const ScratchPool&) = delete;
  ScratchPool& operator=(const ScratchPool&) = delete;

  // An idle buffer as it was put back, or a new empty one when none is idle.
  // It belongs to the caller until put back. Safe from any thread.
  std::unique_ptr<Buffer> take();
  void put(std::unique_ptr<Buffer> buffer);
  // Frees the idle buffers (a taken one goes back when its caller is done).
  void clear();

 private:
  std::mutex mutex_;
  std::vector<std::unique_ptr<Buffer>> idle_;
};

extern template class ScratchPool<Complex64>;
extern template class ScratchPool<Complex128>;

// The buffers of getMRScratch64 / getMRScratch128: a leaf step uses them when
// its thread's own are taken by a leaf step further up the same call.
extern constinit ScratchPool<Complex64> mrScratchPool64;
extern constinit ScratchPool<Complex128> mrScratchPool128;

}  // namespace tessel::fft
