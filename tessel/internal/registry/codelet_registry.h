#pragma once
// Per transform size, every codelet that computes it, kept best first; a
// lookup gives the best one this processor can run. Filled while the library
// loads, read without a lock afterwards.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "tessel/internal/cpu/features.h"
#include "tessel/internal/fftypes/fftypes.h"
#include "tessel/internal/registry/codelet_entry.h"

namespace tessel::registry {

// Whether a processor with these features runs code of this level. AVX2
// codelets use fused multiply-add, so that level needs FMA as well.
bool CPUSupports(tessel::SIMDLevel level, const cpu::Features& features);

template <typename C>
class CodeletRegistry {
 public:
  constexpr CodeletRegistry() = default;
  CodeletRegistry(const CodeletRegistry&) = delete;
  CodeletRegistry& operator=(const CodeletRegistry&) = delete;
  // Frees every table it published: whoever reads a registry must not outlive it.
  ~CodeletRegistry();

  // Adds the entry to the list of its size, stored as it comes (nothing is
  // validated: a missing function is stored too, and callers test for it).
  void Register(const CodeletEntry<C>& entry);

  // Empties the registry and frees every table it published, as at the
  // module's last exit; registering again fills it anew. Nothing may still
  // hold an entry or look one up.
  void Clear();

  // The first entry of the size, best first, that is not of negative priority
  // and whose level these features allow (only generic ones when the record
  // says ForceGeneric); none when there is no such entry. Takes no lock and
  // allocates nothing; the entry stays valid and unchanged while the registry lives.
  const CodeletEntry<C>* Lookup(std::int64_t size, const cpu::Features& features) const;

  // Whether the size has any entry.
  bool Has(std::int64_t size) const;

  // The entries of a size, best first, as of now; empty when it has none.
  // Valid as long as the registry lives.
  std::span<const CodeletEntry<C>> Entries(std::int64_t size) const;

  // The sizes that have entries, ascending.
  std::vector<std::int64_t> Sizes() const;

 private:
  struct SizeList {
    std::int64_t size = 0;
    std::span<const CodeletEntry<C>> entries;  // best first
  };

  // A published table is never written again. It owns its list of sizes and
  // the one entry list it added, shares the other lists with the table it
  // replaced, and keeps that table (so every older reference stays valid).
  struct Table {
    std::unique_ptr<SizeList[]> lists;  // ascending by size
    std::size_t listCount = 0;
    std::unique_ptr<CodeletEntry<C>[]> addedEntries;
    std::unique_ptr<Table> replaced;

    const SizeList* find(std::int64_t size) const;
  };

  const Table& snapshot() const { return *codelets_.load(std::memory_order_acquire); }

  static const Table emptyTable;

  std::atomic<const Table*> codelets_{&emptyTable};
  std::mutex mu_;                 // held by writers
  std::unique_ptr<Table> owned_;  // the newest table, written under mu_
};

static_assert(std::atomic<const void*>::is_always_lock_free);

extern template class CodeletRegistry<Complex64>;
extern template class CodeletRegistry<Complex128>;

// The process-wide registries, single and double precision. Empty until the
// library's registrations run, and after Clear(); never destroyed.
extern CodeletRegistry<Complex64>& Registry64;
extern CodeletRegistry<Complex128>& Registry128;

}  // namespace tessel::registry
