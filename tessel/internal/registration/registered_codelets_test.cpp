// Every registered entry this processor can run, through the conformance
// harness, with the twiddle table a caller of that entry passes: the one its
// PrepareTwiddle writes (from the prepared-twiddle cache) or the standard
// forward table.

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "tessel/initialize.h"
#include "tessel/internal/cpu/features.h"
#include "tessel/internal/kernels/codelets/codelets.h"
#include "tessel/internal/kernels/prepared_twiddle_cache.h"
#include "tessel/internal/memory/aligned.h"
#include "tessel/internal/registry/codelet_registry.h"
#include "tests/support/fft_conformance/conformance.h"

namespace tessel::registration {
namespace {

using conformance::Subject;
using registry::CodeletEntry;

template <typename C>
registry::CodeletRegistry<C>& registryOf() {
  if constexpr (std::is_same_v<C, Complex64>) {
    return registry::Registry64;
  } else {
    return registry::Registry128;
  }
}

template <typename C>
std::span<const C> preparedTable(const CodeletEntry<C>& e, bool inverse) {
  if constexpr (std::is_same_v<C, Complex64>) {
    return kernels::preparedTwiddleCache64.get(e.Size, inverse, e.Signature, e.TwiddleSize, e.PrepareTwiddle,
                                               memory::AllocAlignedComplex64);
  } else {
    return kernels::preparedTwiddleCache128.get(e.Size, inverse, e.Signature, e.TwiddleSize, e.PrepareTwiddle,
                                                memory::AllocAlignedComplex128);
  }
}

// Portable codelets of one fixed size read the first N elements of a longer
// src. The SIMD codelets insist on exactly N, and the drivers, the radix-8
// ladder and split radix take N from src's length: they refuse one more.
template <typename C>
bool refusesALongerSrc(const CodeletEntry<C>& e) {
  const std::string_view sig = e.Signature;
  if (sig.find("_mixed_") != std::string_view::npos) return false;  // both 384-point paths
  if (sig.find("_radix8ladder_") != std::string_view::npos || sig.find("_splitradix_") != std::string_view::npos) {
    return true;
  }
  if constexpr (std::is_same_v<C, Complex128>) {
    if (e.Forward == kernels::forwardDIT4Radix4Complex128) return false;  // the portable codelet, also at avx2
  }
  return e.SIMDLevel != SIMDLevel::Generic;
}

template <typename C>
Subject<C> subjectOf(const CodeletEntry<C>& e, bool inverse) {
  Subject<C> s;
  s.name = std::string(e.Signature) + (inverse ? " inverse" : " forward");
  s.fn = inverse ? e.Inverse : e.Forward;
  s.n = e.Size;
  s.inverse = inverse;
  if (e.TwiddleSize != nullptr) {
    const std::span<const C> table = preparedTable(e, inverse);
    s.twiddle.assign(table.begin(), table.end());
  }
  s.srcExactLength = refusesALongerSrc(e);
  return s;
}

struct EntryCase {
  std::int64_t size;
  std::string signature;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.signature; }

template <typename C>
std::vector<EntryCase> everyEntry() {
  Initialize();
  std::vector<EntryCase> cases;
  const auto& r = registryOf<C>();
  for (std::int64_t size : r.Sizes()) {
    for (const CodeletEntry<C>& e : r.Entries(size)) cases.push_back({size, std::string(e.Signature)});
  }
  return cases;
}

template <typename C>
const CodeletEntry<C>* findEntry(const EntryCase& c) {
  for (const CodeletEntry<C>& e : registryOf<C>().Entries(c.size)) {
    if (e.Signature == c.signature) return &e;
  }
  return nullptr;
}

template <typename C>
void expectConforms(const EntryCase& c) {
  const CodeletEntry<C>* e = findEntry<C>(c);
  ASSERT_NE(e, nullptr);
  if (!registry::CPUSupports(e->SIMDLevel, cpu::DetectFeatures())) {
    GTEST_SKIP() << c.signature << " needs " << String(e->SIMDLevel) << ", which this processor lacks";
  }
  const Subject<C> forward = subjectOf(*e, false);
  const Subject<C> inverse = subjectOf(*e, true);
  EXPECT_TRUE(conformance::Conforms(forward));
  EXPECT_TRUE(conformance::Conforms(inverse));
  EXPECT_TRUE(conformance::RoundTrip(forward, inverse));
}

std::string caseName(const ::testing::TestParamInfo<EntryCase>& info) { return info.param.signature; }

class SingleEntry : public ::testing::TestWithParam<EntryCase> {};
class DoubleEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(SingleEntry, Conforms) { expectConforms<Complex64>(GetParam()); }
TEST_P(DoubleEntry, Conforms) { expectConforms<Complex128>(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Registry64, SingleEntry, ::testing::ValuesIn(everyEntry<Complex64>()), caseName);
INSTANTIATE_TEST_SUITE_P(Registry128, DoubleEntry, ::testing::ValuesIn(everyEntry<Complex128>()), caseName);

// What this processor gets for every size: an entry it can run, and a
// transform within the bounds in both directions.
template <typename C>
void expectEverySizeFindsARunnableEntry(const char* precision) {
  Initialize();
  const cpu::Features here = cpu::DetectFeatures();
  std::vector<std::int64_t> sizes;
  for (std::int64_t n = 4; n <= 65536; n *= 2) sizes.push_back(n);
  sizes.push_back(384);
  EXPECT_EQ(registryOf<C>().Sizes().size(), sizes.size());
  for (std::int64_t n : sizes) {
    SCOPED_TRACE(n);
    const CodeletEntry<C>* e = registryOf<C>().Lookup(n, here);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Size, n);
    EXPECT_GE(e->Priority, 0);
    EXPECT_TRUE(registry::CPUSupports(e->SIMDLevel, here)) << e->Signature;
    EXPECT_TRUE(conformance::Accurate(subjectOf(*e, false)));
    EXPECT_TRUE(conformance::Accurate(subjectOf(*e, true)));
    std::cout << "[ lookup   ] " << precision << " " << n << ": " << e->Signature << "\n";
  }
}

TEST(LookupHere, EverySingleSizeFindsAnEntryThisProcessorRuns) {
  expectEverySizeFindsARunnableEntry<Complex64>("single");
}
TEST(LookupHere, EveryDoubleSizeFindsAnEntryThisProcessorRuns) {
  expectEverySizeFindsARunnableEntry<Complex128>("double");
}

}  // namespace
}  // namespace tessel::registration
