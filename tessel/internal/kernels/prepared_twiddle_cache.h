#pragma once
// Twiddle tables laid out for one codelet family's own stage structure, built
// the first time a (size, direction, signature) is asked for and shared by
// every later request. Hits take no lock: readers load an immutable snapshot
// through an atomic pointer. A miss builds the table under the writer mutex,
// so each key is built once; the new snapshot replaces the old one, which
// stays reachable. Nothing is freed before clear(): a view handed out stays
// valid until the module exits for the last time.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "tessel/internal/fftypes/fftypes.h"
#include "tessel/internal/memory/aligned.h"

namespace tessel::kernels {

struct preparedTwiddleKey {
  std::int64_t size = 0;
  bool inverse = false;
  std::string signature;
};

template <typename C>
struct preparedTwiddleEntry {
  std::span<const C> data;          // 64-byte aligned, exactly the prepared length
  memory::AlignedArray<C> backing;  // owns the memory under data
};

template <typename C>
class preparedTwiddleCache {
 public:
  // Length -> table entries (0 when the family has no table for it).
  using SizeFunc = std::int64_t (*)(std::int64_t);
  // Writes the table for (length, inverse) into the destination.
  using PrepareFunc = void (*)(std::int64_t, bool, std::span<C>);
  // Count -> a zero-filled, 64-byte aligned array of exactly that length.
  using AllocFunc = memory::AlignedArray<C> (*)(std::int64_t);

  constexpr preparedTwiddleCache() = default;
  preparedTwiddleCache(const preparedTwiddleCache&) = delete;
  preparedTwiddleCache& operator=(const preparedTwiddleCache&) = delete;

  // The prepared table for the key; empty when sizeFn or prepareFn is absent
  // or sizeFn gives less than 1 (nothing is stored then). Safe from any
  // number of threads; every caller of one key gets the same memory.
  std::span<const C> get(std::int64_t size, bool inverse, std::string_view signature, SizeFunc sizeFn,
                         PrepareFunc prepareFn, AllocFunc alloc);

  // Frees every table and snapshot; a later get builds its table anew.
  // Nothing may still read a table or look one up.
  void clear();

 private:
  struct Snapshot;
  const Snapshot* publishWith(const Snapshot* current, preparedTwiddleKey key, preparedTwiddleEntry<C> entry);

  std::atomic<const Snapshot*> current_{nullptr};
  std::mutex writer_;
};

// The process-wide caches, empty at load.
extern constinit preparedTwiddleCache<Complex64> preparedTwiddleCache64;
extern constinit preparedTwiddleCache<Complex128> preparedTwiddleCache128;

}  // namespace tessel::kernels
