#include "tessel/internal/fft/leaf_twiddle.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "tessel/internal/math/twiddle.h"
#include "tessel/internal/memory/aligned.h"

namespace tessel::fft {
namespace {

// A map from length to table, published as an immutable sorted list behind an
// atomic pointer. Readers load it without a lock; a writer copies it under the
// mutex, adds one table and publishes the copy. Nothing published is ever
// freed, so a view handed out or a list a reader still walks stays valid.
template <typename C>
class LeafTwiddleCache {
 public:
  constexpr LeafTwiddleCache() = default;

  std::span<const C> get(std::int64_t n) {
    if (const Entry* hit = find(current_.load(std::memory_order_acquire), n)) return hit->table->view();
    // Computed outside the lock: racing first calls each compute one, and the
    // first to publish is the table every caller gets.
    memory::AlignedArray<C> computed = math::ComputeTwiddleFactors<C>(n);
    std::lock_guard lock(mutex_);
    const Tables* tables = current_.load(std::memory_order_acquire);
    if (const Entry* hit = find(tables, n)) return hit->table->view();
    auto* next = tables != nullptr ? new Tables(*tables) : new Tables();
    const auto* table = new const memory::AlignedArray<C>(std::move(computed));
    const auto at = std::lower_bound(next->begin(), next->end(), n,
                                     [](const Entry& e, std::int64_t length) { return e.length < length; });
    next->insert(at, Entry{n, table});
    if (tables != nullptr) {
      if (replaced_ == nullptr) replaced_ = new std::vector<const Tables*>();
      replaced_->push_back(tables);
    }
    current_.store(next, std::memory_order_release);
    return table->view();
  }

 private:
  struct Entry {
    std::int64_t length;
    const memory::AlignedArray<C>* table;
  };
  using Tables = std::vector<Entry>;  // sorted by length

  static const Entry* find(const Tables* tables, std::int64_t n) {
    if (tables == nullptr) return nullptr;
    const auto at = std::lower_bound(tables->begin(), tables->end(), n,
                                     [](const Entry& e, std::int64_t length) { return e.length < length; });
    return at != tables->end() && at->length == n ? &*at : nullptr;
  }

  std::atomic<const Tables*> current_{nullptr};
  std::mutex mutex_;
  // Lists that a newer one replaced: a reader may still be walking them, and
  // keeping them reachable keeps the leak checker quiet.
  std::vector<const Tables*>* replaced_ = nullptr;
};

constinit LeafTwiddleCache<Complex64> leafTwiddleCache64;
constinit LeafTwiddleCache<Complex128> leafTwiddleCache128;

}  // namespace

std::span<const Complex64> leafTwiddle64(std::int64_t n) { return leafTwiddleCache64.get(n); }
std::span<const Complex128> leafTwiddle128(std::int64_t n) { return leafTwiddleCache128.get(n); }

}  // namespace tessel::fft
