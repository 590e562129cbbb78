/*
 * Serves prepared twiddle tables from immutable, sorted snapshots. get() searches the current
 * snapshot without a lock; on a miss it takes writer_, searches again, builds the table and lets
 * publishWith() install a longer copy of the list. Snapshots share items by pointer, so a table
 * keeps its address while the list around it is replaced. Only clear() frees them, so a cache must
 * be cleared before it is destroyed.
 */
#include "tessel/internal/kernels/prepared_twiddle_cache.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace tessel::kernels {

namespace {

struct KeyView {
  std::int64_t size;
  bool inverse;
  std::string_view signature;
  // The tuple refers to this KeyView's members, so with a temporary view it must be used within
  // the same expression. The order of the members here is the sort order of the snapshots.
  auto tie() const { return std::tie(size, inverse, signature); }
};

}  // namespace

// One published state of the cache: entries sorted by key, never changed
// after publication. `replaced` keeps the snapshot this one superseded
// reachable (a reader may still be walking it); the newest snapshot holds
// every item.
template <typename C>
struct preparedTwiddleCache<C>::Snapshot {
  struct Item {
    preparedTwiddleKey key;
    preparedTwiddleEntry<C> entry;
    KeyView view() const { return {key.size, key.inverse, key.signature}; }
  };
  std::vector<const Item*> items;
  const Snapshot* replaced = nullptr;

  const Item* find(const KeyView& key) const {
    const auto it = std::lower_bound(items.begin(), items.end(), key,
                                     [](const Item* item, const KeyView& k) { return item->view().tie() < k.tie(); });
    if (it != items.end() && (*it)->view().tie() == key.tie()) return *it;
    return nullptr;
  }
};

template <typename C>
std::span<const C> preparedTwiddleCache<C>::get(std::int64_t size, bool inverse, std::string_view signature,
                                                SizeFunc sizeFn, PrepareFunc prepareFn, AllocFunc alloc) {
  if (sizeFn == nullptr || prepareFn == nullptr) return {};
  const KeyView key{size, inverse, signature};
  if (const Snapshot* snap = current_.load(std::memory_order_acquire)) {
    if (const auto* item = snap->find(key)) return item->entry.data;
  }

  const std::lock_guard lock(writer_);
  const Snapshot* snap = current_.load(std::memory_order_acquire);
  // Another thread may have built the key while this one waited for the lock; without this second
  // search it would be built twice.
  if (snap != nullptr) {
    if (const auto* item = snap->find(key)) return item->entry.data;
  }
  // sizeFn, alloc and prepareFn run with writer_ held. The mutex is not recursive, so they must
  // not clear this cache or ask it for a missing key.
  const std::int64_t count = sizeFn(size);
  if (count < 1) return {};
  memory::AlignedArray<C> backing = alloc(count);
  const std::span<C> table = backing.view();
  prepareFn(size, inverse, table);
  preparedTwiddleEntry<C> entry{std::span<const C>(table), std::move(backing)};
  const Snapshot* next = publishWith(snap, preparedTwiddleKey{size, inverse, std::string(signature)}, std::move(entry));
  return next->find(key)->entry.data;
}

template <typename C>
auto preparedTwiddleCache<C>::publishWith(const Snapshot* current, preparedTwiddleKey key,
                                          preparedTwiddleEntry<C> entry) -> const Snapshot* {
  using Item = typename Snapshot::Item;
  // Neither the item nor the snapshot is deleted before clear(): views into
  // them are handed to readers.
  const Item* item = new Item{std::move(key), std::move(entry)};
  auto* next = new Snapshot;
  if (current != nullptr) next->items = current->items;
  const auto at = std::lower_bound(next->items.begin(), next->items.end(), item->view(),
                                   [](const Item* a, const KeyView& k) { return a->view().tie() < k.tie(); });
  next->items.insert(at, item);
  next->replaced = current;
  // The store comes last and pairs with the acquire load in get(): a reader that sees the new
  // pointer also sees the finished list and table.
  current_.store(next, std::memory_order_release);
  return next;
}

template <typename C>
void preparedTwiddleCache<C>::clear() {
  const std::lock_guard lock(writer_);
  const Snapshot* snap = current_.exchange(nullptr, std::memory_order_acq_rel);
  if (snap != nullptr) {
    // The newest snapshot lists every item, so items are deleted through it alone. After building
    // A and then B the chain is {A, B}, {A}; deleting per snapshot would free A twice.
    for (const typename Snapshot::Item* item : snap->items) delete item;
  }
  while (snap != nullptr) {
    const Snapshot* older = snap->replaced;
    delete snap;
    snap = older;
  }
}

template class preparedTwiddleCache<Complex64>;
template class preparedTwiddleCache<Complex128>;

constinit preparedTwiddleCache<Complex64> preparedTwiddleCache64;
constinit preparedTwiddleCache<Complex128> preparedTwiddleCache128;

}  // namespace tessel::kernels
