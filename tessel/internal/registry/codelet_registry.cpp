/*
 * Keeps an immutable best-first list of codelets for each size and publishes every change as a
 * whole new table through one atomic pointer. Register builds the next table from the current one
 * under the mutex, then stores the pointer; the readers load it once per call and work on that
 * table without locking. Replaced tables hang in a chain behind the newest, so entries handed out
 * earlier stay readable until Clear or the destructor frees the chain.
 */
#include "tessel/internal/registry/codelet_registry.h"

#include <algorithm>

#include "tessel/internal/fftypes/immortal.h"

namespace tessel::registry {

bool CPUSupports(tessel::SIMDLevel level, const cpu::Features& features) {
  switch (level) {
    case tessel::SIMDLevel::Generic:
      return true;
    case tessel::SIMDLevel::SSE2:
      return features.HasSSE2;
    case tessel::SIMDLevel::SSE3:
      return features.HasSSE3;
    case tessel::SIMDLevel::AVX2:
      return features.HasAVX2 && features.HasFMA;
    case tessel::SIMDLevel::AVX512:
      return features.HasAVX512;
    case tessel::SIMDLevel::NEON:
      return features.HasNEON;
  }
  // Reached only by a value that is none of the enumerators, so an entry of unknown level is
  // stored but never returned.
  return false;
}

template <typename C>
const typename CodeletRegistry<C>::Table CodeletRegistry<C>::emptyTable{};

template <typename C>
const typename CodeletRegistry<C>::SizeList* CodeletRegistry<C>::Table::find(std::int64_t size) const {
  const SizeList* begin = lists.get();
  const SizeList* end = begin + listCount;
  const SizeList* found =
      std::lower_bound(begin, end, size, [](const SizeList& list, std::int64_t s) { return list.size < s; });
  // The search stops at the first size not below the wanted one, which may be a larger size or the
  // end. With sizes 4, 16 and 64, looking for 10 stops at 16 and gives null.
  return found != end && found->size == size ? found : nullptr;
}

template <typename C>
CodeletRegistry<C>::~CodeletRegistry() {
  Clear();
}

template <typename C>
void CodeletRegistry<C>::Clear() {
  std::lock_guard lock(mu_);
  // Readers are pointed at the static empty table before anything is freed, so the published
  // pointer never dangles.
  codelets_.store(&emptyTable, std::memory_order_release);
  // One table at a time: the chain is as long as the registrations were many.
  while (owned_) owned_ = std::move(owned_->replaced);
}

template <typename C>
void CodeletRegistry<C>::Register(const CodeletEntry<C>& entry) {
  std::lock_guard lock(mu_);
  const Table& old = *codelets_.load(std::memory_order_relaxed);  // only writers store, under mu_
  const SizeList* oldList = old.find(entry.Size);
  const std::span<const CodeletEntry<C>> oldEntries = oldList ? oldList->entries : std::span<const CodeletEntry<C>>{};

  auto next = std::make_unique<Table>();
  const std::size_t entryCount = oldEntries.size() + 1;
  next->addedEntries = std::make_unique<CodeletEntry<C>[]>(entryCount);
  CodeletEntry<C>* entries = next->addedEntries.get();
  std::copy(oldEntries.begin(), oldEntries.end(), entries);
  entries[entryCount - 1] = entry;
  // Stable: entries of equal rank and priority keep their registration order.
  std::stable_sort(entries, entries + entryCount, [](const CodeletEntry<C>& a, const CodeletEntry<C>& b) {
    // Rank decides before priority: an AVX-512 entry of priority 50 goes ahead of an AVX2 entry of
    // priority 90.
    if (rank(a) != rank(b)) return rank(a) > rank(b);
    return a.Priority > b.Priority;
  });
  const SizeList added{entry.Size, {entries, entryCount}};

  next->listCount = old.listCount + (oldList ? 0 : 1);
  next->lists = std::make_unique<SizeList[]>(next->listCount);
  std::size_t out = 0;
  bool placed = false;
  for (std::size_t i = 0; i < old.listCount; ++i) {
    const SizeList& list = old.lists[i];
    // Adding 16 to sizes 4 and 64 copies 4, then places 16 ahead of 64. If 16 is already there,
    // its old list is skipped and the new one takes its slot.
    if (!placed && list.size >= entry.Size) {
      next->lists[out++] = added;
      placed = true;
      if (list.size == entry.Size) continue;
    }
    next->lists[out++] = list;
  }
  if (!placed) next->lists[out++] = added;

  // The current table must move into the chain before owned_ is overwritten; otherwise the
  // assignment would free a table that readers still use.
  next->replaced = std::move(owned_);
  owned_ = std::move(next);
  codelets_.store(owned_.get(), std::memory_order_release);
}

template <typename C>
const CodeletEntry<C>* CodeletRegistry<C>::Lookup(std::int64_t size, const cpu::Features& features) const {
  const SizeList* list = snapshot().find(size);
  if (list == nullptr) return nullptr;
  for (const CodeletEntry<C>& entry : list->entries) {
    if (entry.Priority < 0) continue;
    // The gate tests the entry's own SIMDLevel; RankLevel has only set its place in the list.
    const bool admissible = features.ForceGeneric ? entry.SIMDLevel == tessel::SIMDLevel::Generic
                                                  : CPUSupports(entry.SIMDLevel, features);
    if (admissible) return &entry;
  }
  return nullptr;
}

template <typename C>
bool CodeletRegistry<C>::Has(std::int64_t size) const {
  return snapshot().find(size) != nullptr;
}

template <typename C>
std::span<const CodeletEntry<C>> CodeletRegistry<C>::Entries(std::int64_t size) const {
  const SizeList* list = snapshot().find(size);
  return list ? list->entries : std::span<const CodeletEntry<C>>{};
}

template <typename C>
std::vector<std::int64_t> CodeletRegistry<C>::Sizes() const {
  const Table& table = snapshot();
  std::vector<std::int64_t> sizes;
  sizes.reserve(table.listCount);
  for (std::size_t i = 0; i < table.listCount; ++i) sizes.push_back(table.lists[i].size);
  return sizes;
}

template class CodeletRegistry<Complex64>;
template class CodeletRegistry<Complex128>;

namespace {

// constinit rules out dynamic initialisation, so registrations made from other files' static
// initialisers find these objects ready.
constinit Immortal<CodeletRegistry<Complex64>> registry64;
constinit Immortal<CodeletRegistry<Complex128>> registry128;

}  // namespace

CodeletRegistry<Complex64>& Registry64 = registry64.value;
CodeletRegistry<Complex128>& Registry128 = registry128.value;

}  // namespace tessel::registry
