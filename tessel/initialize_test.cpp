/*
 * Takes the library's process-wide state through initialise, release and initialise again, and
 * compares what the codelets compute before and after. Both tests share that state, and the first
 * expects to find it unbuilt, so nothing in the process may initialise the library ahead of it.
 */
#include "tessel/initialize.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "tessel/internal/cpu/cycle_counter.h"
#include "tessel/internal/cpu/features.h"
#include "tessel/internal/fft/leaf_twiddle.h"
#include "tessel/internal/kernels/butterflies.h"
#include "tessel/internal/kernels/codelets/stockham.h"
#include "tessel/internal/kernels/permutation_tables.h"
#include "tessel/internal/kernels/precomputed_tables.h"
#include "tessel/internal/kernels/prepared_twiddle_cache.h"
#include "tessel/internal/kernels/radix4_avx2_twiddle.h"
#include "tessel/internal/kernels/radix8_twiddle.h"
#include "tessel/internal/memory/aligned.h"
#include "tessel/internal/registry/codelet_registry.h"
#include "tessel/internal/transform/stockham_values.h"

namespace tessel {
namespace {

TEST(Initialize, BuildsEveryLoadTimeTableOnce) {
  ASSERT_TRUE(kernels::bitrevSize65536Radix4.empty());
  Initialize();
  EXPECT_GT(cpu::CyclesPerNanosecond(), 0.0);
  EXPECT_EQ(kernels::bitrevSize65536Radix4.size(), 65536u);
  EXPECT_EQ(kernels::bitrev32Radix4Then2.size(), 32u);
  EXPECT_EQ(kernels::dit384Sub128InvTwiddleC128.size(), 132u);
  EXPECT_NE(kernels::radix11Cos128[0], 0.0);
  // Compares function addresses, so the transform package must point at exactly these two kernels.
  EXPECT_EQ(transform::forwardStockhamComplex64, kernels::ForwardStockhamComplex64);
  EXPECT_EQ(transform::forwardStockhamComplex128, kernels::ForwardStockhamComplex128);

  // Keeps the address of the table's storage: if it is unchanged after the second call, the table
  // was not built into new memory.
  const auto* table = kernels::bitrevSize65536Radix4.data();
  Initialize();
  EXPECT_EQ(kernels::bitrevSize65536Radix4.data(), table);
}

template <typename C>
registry::CodeletRegistry<C>& registryOf() {
  // The choice has to be made at compile time, since the two registries have different types and
  // only one matches the return type.
  if constexpr (std::is_same_v<C, Complex64>) {
    return registry::Registry64;
  } else {
    return registry::Registry128;
  }
}

// The table a caller hands the entry: its prepared one, else the standard
// forward table; both come from the library's caches.
template <typename C>
std::span<const C> twiddleOf(const registry::CodeletEntry<C>& e, bool inverse) {
  if constexpr (std::is_same_v<C, Complex64>) {
    // No size function means no prepared table. The standard table then serves both directions,
    // and `inverse` matters only to the prepared cache below.
    if (e.TwiddleSize == nullptr) return fft::leafTwiddle64(e.Size);
    return kernels::preparedTwiddleCache64.get(e.Size, inverse, e.Signature, e.TwiddleSize, e.PrepareTwiddle,
                                               memory::AllocAlignedComplex64);
  } else {
    if (e.TwiddleSize == nullptr) return fft::leafTwiddle128(e.Size);
    return kernels::preparedTwiddleCache128.get(e.Size, inverse, e.Signature, e.TwiddleSize, e.PrepareTwiddle,
                                                memory::AllocAlignedComplex128);
  }
}

// Every entry by signature (in registry order), with the output of one
// forward and one inverse call of each entry this processor runs.
template <typename C>
std::vector<std::pair<std::string, std::vector<C>>> runEveryEntry() {
  const cpu::Features features = cpu::DetectFeatures();
  std::vector<std::pair<std::string, std::vector<C>>> results;
  const registry::CodeletRegistry<C>& r = registryOf<C>();
  for (std::int64_t n : r.Sizes()) {
    const auto size = static_cast<std::size_t>(n);
    std::vector<C> x(size);
    // Small whole numbers, exact in both precisions: index 9 gives (-1, 2). The parts repeat every
    // 7 and 5 samples, so the pair repeats only every 35.
    for (std::size_t i = 0; i < size; ++i) x[i] = C{static_cast<float>(i % 7) - 3, static_cast<float>(i % 5) - 2};
    for (const registry::CodeletEntry<C>& e : r.Entries(n)) {
      std::vector<C> out;
      // Running a codelet whose instructions the processor lacks would crash the test. Such an
      // entry keeps an empty output but stays in the list, so its signature and position are still
      // compared.
      if (registry::CPUSupports(e.SIMDLevel, features)) {
        for (bool inverse : {false, true}) {
          // Fresh zeroed buffers for each call, so nothing left by one codelet can show up in the
          // result of another.
          std::vector<C> dst(size), scratch(size);
          EXPECT_TRUE((inverse ? e.Inverse : e.Forward)(dst, x, twiddleOf(e, inverse), scratch)) << e.Signature;
          out.insert(out.end(), dst.begin(), dst.end());
        }
      }
      // The signature is copied into a string because the results outlive the registry entries,
      // which Release clears.
      results.emplace_back(std::string(e.Signature), std::move(out));
    }
  }
  return results;
}

// What the module's last exit and a later entry do: everything built and
// cached is freed, and the next initialisation gives the same entries,
// computing the same bits.
TEST(Release, FreesWhatTheLibraryBuiltAndInitializeBuildsItAnew) {
  Initialize();
  // These lookups, and the runs below with their twiddle caches, give Release more to free than
  // the load-time tables.
  EXPECT_FALSE(kernels::radix4GroupIndices(1024).empty());
  EXPECT_FALSE(kernels::radix8GroupIndices(4096).empty());
  const auto before64 = runEveryEntry<Complex64>();
  const auto before128 = runEveryEntry<Complex128>();
  // Without a minimum count, two empty lists would compare equal at the end and prove nothing.
  ASSERT_GT(before64.size(), 100u);
  ASSERT_GT(before128.size(), 100u);

  Release();
  EXPECT_TRUE(registry::Registry64.Sizes().empty());
  EXPECT_TRUE(registry::Registry128.Sizes().empty());
  EXPECT_TRUE(kernels::bitrevSize65536Radix4.empty());
  EXPECT_TRUE(kernels::dit384Sub128FwdTwiddleC64.empty());
  Release();  // a second release finds nothing to free

  Initialize();
  EXPECT_EQ(kernels::bitrevSize65536Radix4.size(), 65536u);
  EXPECT_EQ(kernels::dit384Sub128InvTwiddleC128.size(), 132u);
  // Covers signatures, their order and each output value, with no tolerance: the rebuilt tables
  // must lead to the same results as the first ones.
  EXPECT_EQ(runEveryEntry<Complex64>(), before64);
  EXPECT_EQ(runEveryEntry<Complex128>(), before128);
}

}  // namespace
}  // namespace tessel
