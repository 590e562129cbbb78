/*
 * Checks what the library's initialiser leaves in the two global codelet registries, one for each
 * precision. The entries are counted by registering function and by level, and their fields are
 * compared with what their signatures say. Lookup is then run against made-up processor
 * descriptions, so the results do not depend on the machine running the tests. The last tests pin
 * the order of the lists, which decides what Lookup picks among entries that could all run.
 */
#include "tessel/internal/registration/codelet_registration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "tessel/initialize.h"
#include "tessel/internal/cpu/features.h"
#include "tessel/internal/kernels/radix4_avx2_twiddle.h"
#include "tessel/internal/kernels/radix8_twiddle.h"
#include "tessel/internal/registry/codelet_registry.h"

namespace tessel::registration {
namespace {

using registry::CodeletEntry;
using registry::CodeletRegistry;
using registry::Registry128;
using registry::Registry64;

class Registered : public ::testing::Test {
 protected:
  // GoogleTest runs this once before the first test of the suite, so the tests find the registries
  // filled whichever of them is run alone.
  static void SetUpTestSuite() { Initialize(); }
};

template <typename C>
std::vector<CodeletEntry<C>> allEntries(const CodeletRegistry<C>& r) {
  // Copies the entries size by size, keeping the order of each size's list.
  std::vector<CodeletEntry<C>> all;
  for (std::int64_t size : r.Sizes()) {
    for (const CodeletEntry<C>& e : r.Entries(size)) all.push_back(e);
  }
  return all;
}

template <typename C>
std::vector<std::string> signatures(const CodeletRegistry<C>& r, std::int64_t size) {
  // Keeps the list order, which the ordering tests rely on.
  std::vector<std::string> out;
  for (const CodeletEntry<C>& e : r.Entries(size)) out.emplace_back(e.Signature);
  return out;
}

// The registering function an entry came from (without its precision
// suffix), by its level: each registers one level, SSE2/SSE3 both.
std::string_view registeringFamily(SIMDLevel level) {
  switch (level) {
    case SIMDLevel::Generic: return "registerDITCodelets";
    case SIMDLevel::SSE2:
    case SIMDLevel::SSE3: return "registerSSE2DITCodelets";
    case SIMDLevel::AVX2: return "registerAVX2DITCodelets";
    case SIMDLevel::AVX512: return "registerAVX512DITCodelets";
    // An entry of an unexpected level is counted under "?", a key no expected map has, so the
    // comparison fails instead of dropping it.
    default: return "?";
  }
}

// The key is a plain function pointer, so callers name the instance, as in byFamily<Complex64>. A
// key first met starts from a count of 0.
template <typename C>
std::map<std::string, int> countsBy(const CodeletRegistry<C>& r, std::string (*key)(const CodeletEntry<C>&)) {
  std::map<std::string, int> counts;
  for (const CodeletEntry<C>& e : allEntries(r)) ++counts[key(e)];
  return counts;
}

template <typename C>
std::string byFamily(const CodeletEntry<C>& e) {
  return std::string(registeringFamily(e.SIMDLevel));
}
template <typename C>
std::string byLevel(const CodeletEntry<C>& e) {
  return std::string(String(e.SIMDLevel));
}

TEST_F(Registered, EveryRegistryFunctionAndLevelHoldsItsEntries) {
  // The totals are the sums of the maps below: 44 + 22 + 26 + 19 = 111 and 43 + 22 + 22 + 14 =
  // 101. A row added to a codelet table changes the total, its family and its level together.
  EXPECT_EQ(allEntries(Registry64).size(), 111u);
  EXPECT_EQ(allEntries(Registry128).size(), 101u);

  const std::map<std::string, int> family64{{"registerDITCodelets", 44},
                                            {"registerSSE2DITCodelets", 22},
                                            {"registerAVX2DITCodelets", 26},
                                            {"registerAVX512DITCodelets", 19}};
  const std::map<std::string, int> family128{{"registerDITCodelets", 43},
                                             {"registerSSE2DITCodelets", 22},
                                             {"registerAVX2DITCodelets", 22},
                                             {"registerAVX512DITCodelets", 14}};
  EXPECT_EQ(countsBy(Registry64, byFamily<Complex64>), family64);
  EXPECT_EQ(countsBy(Registry128, byFamily<Complex128>), family128);

  // In single precision the 22 SSE2-family entries split into 1 sse2 and 21 sse3, while in double
  // precision all 22 are sse2.
  const std::map<std::string, int> level64{{"generic", 44}, {"sse2", 1}, {"sse3", 21}, {"avx2", 26}, {"avx512", 19}};
  const std::map<std::string, int> level128{{"generic", 43}, {"sse2", 22}, {"avx2", 22}, {"avx512", 14}};
  EXPECT_EQ(countsBy(Registry64, byLevel<Complex64>), level64);
  EXPECT_EQ(countsBy(Registry128, byLevel<Complex128>), level128);
}

TEST_F(Registered, InitializingAgainRegistersNothingMore) {
  // The fixture has already called this once. If the rows were registered again, the counts below
  // would double.
  Initialize();
  EXPECT_EQ(allEntries(Registry64).size(), 111u);
  EXPECT_EQ(allEntries(Registry128).size(), 101u);
}

// The fields that follow from a row's signature: "dit", N, "_", variant, "_",
// level; the prepared twiddles of the radix-4 and radix-8 variants; the
// radix-2 AVX-512 driver ranked at avx2.
template <typename C>
void expectFieldsFollowTheSignature(const CodeletRegistry<C>& r, registry::PrepareTwiddleFunc<C> radix4Prepare,
                                    registry::TwiddleSizeFunc radix4Size, registry::PrepareTwiddleFunc<C> radix8Prepare) {
  // The closed list of variant names. A codelet with a new variant needs its name added here.
  static const std::vector<std::string> variants{
      "radix2",       "radix4",       "radix8",      "radix16",      "radix32",    "mixedradix", "radix4_then2",
      "radix8_then2", "radix4fused",  "radix8ladder", "splitradix", "radix16x32", "radix32x32", "mixed"};
  int rankedAtAVX2 = 0;
  for (const CodeletEntry<C>& e : allEntries(r)) {
    const std::string sig(e.Signature);
    SCOPED_TRACE(sig);
    // For "dit1024_radix8ladder_avx2" the head is "dit1024_", the tail "_avx2" and the variant
    // what lies between. Cutting from both ends keeps variants that hold an underscore themselves,
    // such as "radix4_then2", in one piece.
    const std::string head = "dit" + std::to_string(e.Size) + "_";
    const std::string tail = "_" + std::string(String(e.SIMDLevel));
    // rfind from position 0 can match at the start alone, so this is a prefix test.
    ASSERT_EQ(sig.rfind(head, 0), 0u);
    // Guarantees a non-empty variant. Without it the subtraction for the middle part could wrap
    // below zero.
    ASSERT_GT(sig.size(), head.size() + tail.size());
    ASSERT_EQ(sig.substr(sig.size() - tail.size()), tail);
    const std::string variant = sig.substr(head.size(), sig.size() - head.size() - tail.size());
    EXPECT_NE(std::find(variants.begin(), variants.end(), variant), variants.end()) << variant;

    EXPECT_EQ(e.Algorithm, KernelDITFallback);
    EXPECT_FALSE(e.RankBelowGeneric);
    EXPECT_NE(e.Forward, nullptr);
    EXPECT_NE(e.Inverse, nullptr);
    // Catches a row that names the same codelet for both directions.
    EXPECT_NE(e.Forward, e.Inverse);

    // The radix-2 driver (the 64-point radix-2 codelet ranks at its own level).
    const bool radix2AVX512 = variant == "radix2" && e.SIMDLevel == SIMDLevel::AVX512 && e.Size >= 1024;
    // The rank is separate from the level: such a driver still needs AVX-512 by its level but is
    // sorted among the avx2 entries.
    EXPECT_EQ(e.RankLevel, radix2AVX512 ? SIMDLevel::AVX2 : SIMDLevel::Generic);
    // Adds 1 for a driver and 0 otherwise, for the count checked after the loop.
    rankedAtAVX2 += radix2AVX512;

    if (variant == "radix8ladder") {
      // One size function serves both precisions here, so it is named directly, while the prepare
      // function differs and comes in as an argument.
      EXPECT_EQ(e.TwiddleSize, kernels::twiddleSizeRadix8);
      EXPECT_EQ(e.PrepareTwiddle, radix8Prepare);
    } else if (e.SIMDLevel == SIMDLevel::AVX2 && (variant == "radix4" || variant == "radix4fused") && e.Size > 8) {
      // AVX2 radix-4 codelets of up to 8 points fall through to the last branch instead, as they
      // read the standard table.
      EXPECT_EQ(e.TwiddleSize, radix4Size);
      EXPECT_EQ(e.PrepareTwiddle, radix4Prepare);
    } else {
      // Both pointers stay null for a codelet that reads the standard forward table. The two have
      // to be set or left null together.
      EXPECT_EQ(e.TwiddleSize, nullptr);
      EXPECT_EQ(e.PrepareTwiddle, nullptr);
    }
  }
  // Keeps the rank check from passing for want of drivers: single precision has four of them,
  // double precision none.
  EXPECT_EQ(rankedAtAVX2, (std::is_same_v<C, Complex64> ? 4 : 0));
}

TEST_F(Registered, EveryEntrysFieldsFollowItsSignature) {
  // The template argument is given because the prepare functions must match the registry's
  // precision. Swapping the two radix-4 sets would not compile for the prepare functions.
  expectFieldsFollowTheSignature<Complex64>(Registry64, kernels::prepareTwiddleRadix4AVX2,
                                            kernels::twiddleSizeRadix4AVX2, kernels::prepareTwiddleRadix8Complex64);
  expectFieldsFollowTheSignature<Complex128>(Registry128, kernels::prepareTwiddleRadix4AVX2Complex128,
                                             kernels::twiddleSizeRadix4AVX2Complex128,
                                             kernels::prepareTwiddleRadix8Complex128);
}

// Switches for building a processor description. One switch may set several flags, and none brings
// in another: AVX2 leaves FMA off, which the lookups below depend on.
enum Feature { SSE2, SSE3, AVX2, FMA, AVX512, ForceGeneric };

cpu::Features features(std::initializer_list<Feature> on) {
  cpu::Features f;
  f.HasSSE = true;
  f.Architecture = "amd64";
  for (Feature feature : on) {
    switch (feature) {
      case SSE2: f.HasSSE2 = true; break;
      // The three flags go together, so the descriptions here have no machine with SSE3 but
      // without SSSE3 or SSE4.1.
      case SSE3: f.HasSSE3 = f.HasSSSE3 = f.HasSSE41 = true; break;
      case AVX2: f.HasAVX = f.HasAVX2 = true; break;
      case FMA: f.HasFMA = true; break;
      case AVX512: f.HasAVX512 = true; break;
      case ForceGeneric: f.ForceGeneric = true; break;
    }
  }
  return f;
}

TEST_F(Registered, LookupPicksByTheProcessorsLevels) {
  const cpu::Features machines[] = {
      features({SSE2, SSE3}),
      features({SSE2, SSE3, AVX2, FMA}),
      features({SSE2, SSE3, AVX2}),
      features({SSE2, SSE3, AVX2, FMA, AVX512}),
      features({SSE2, SSE3, AVX2, FMA, AVX512, ForceGeneric}),
  };
  // In the same order as `machines` and as the five picks of a row, since one index m runs through
  // all three.
  const char* const machineNames[] = {"SSE3 only", "AVX2+FMA", "AVX2 without FMA", "AVX-512", "ForceGeneric"};
  struct Row {
    bool single;
    std::int64_t size;
    const char* picks[5];
  };
  // The third column equals the first in all rows: without FMA no avx2 entry is picked, and the
  // choice falls back to SSE or generic. The last column is generic throughout although the flags
  // of the fourth machine are set too. The fourth column shows that AVX-512 does not win
  // everywhere, as at 65536 points the avx2 codelet is still taken.
  const Row rows[] = {
      {true, 4, {"dit4_radix4_sse2", "dit4_radix4_avx2", "dit4_radix4_sse2", "dit4_radix4_avx2", "dit4_radix4_generic"}},
      {true, 8, {"dit8_radix8_sse3", "dit8_radix2_avx2", "dit8_radix8_sse3", "dit8_radix8_avx512", "dit8_radix8_generic"}},
      {true,
       128,
       {"dit128_radix4_then2_sse3", "dit128_radix4fused_avx2", "dit128_radix4_then2_sse3", "dit128_radix8_then2_avx512",
        "dit128_radix4_then2_generic"}},
      {true,
       1024,
       {"dit1024_radix4_sse3", "dit1024_radix8ladder_avx2", "dit1024_radix4_sse3", "dit1024_radix8ladder_avx512",
        "dit1024_radix8ladder_generic"}},
      {true,
       65536,
       {"dit65536_radix4_generic", "dit65536_radix4_avx2", "dit65536_radix4_generic", "dit65536_radix4_avx2",
        "dit65536_radix4_generic"}},
      {false, 4, {"dit4_radix4_sse2", "dit4_radix4_avx2", "dit4_radix4_sse2", "dit4_radix4_avx2", "dit4_radix4_generic"}},
      {false,
       16,
       {"dit16_radix4_sse2", "dit16_radix4_avx2", "dit16_radix4_sse2", "dit16_radix4_avx512", "dit16_radix16_generic"}},
      {false,
       1024,
       {"dit1024_radix4_sse2", "dit1024_radix4_avx2", "dit1024_radix4_sse2", "dit1024_radix8ladder_avx512",
        "dit1024_radix4_generic"}},
      {true,
       384,
       {"dit384_mixed_generic", "dit384_mixed_avx2", "dit384_mixed_generic", "dit384_mixed_avx2", "dit384_mixed_generic"}},
      {false,
       384,
       {"dit384_mixed_generic", "dit384_mixed_avx2", "dit384_mixed_generic", "dit384_mixed_avx2", "dit384_mixed_generic"}},
  };
  for (const Row& row : rows) {
    for (int m = 0; m < 5; ++m) {
      SCOPED_TRACE(std::string(row.single ? "single " : "double ") + std::to_string(row.size) + ", " + machineNames[m]);
      std::string_view got;
      if (row.single) {
        const auto* e = Registry64.Lookup(row.size, machines[m]);
        // ASSERT leaves the test before the null pointer would be read.
        ASSERT_NE(e, nullptr);
        got = e->Signature;
      } else {
        const auto* e = Registry128.Lookup(row.size, machines[m]);
        ASSERT_NE(e, nullptr);
        got = e->Signature;
      }
      EXPECT_EQ(got, row.picks[m]);
    }
  }
}

TEST_F(Registered, TheNegativePriorityEntryIsNeverReturned) {
  const auto sigs = signatures(Registry128, 4);
  // The entry has to be in the list, or the lookups that follow would prove nothing about its
  // being passed over.
  EXPECT_NE(std::find(sigs.begin(), sigs.end(), "dit4_radix4_avx512"), sigs.end());
  const auto* e = Registry128.Lookup(4, features({SSE2, SSE3, AVX2, FMA, AVX512}));
  ASSERT_NE(e, nullptr);
  // The machine has AVX-512, yet the avx2 entry is returned.
  EXPECT_EQ(e->Signature, "dit4_radix4_avx2");
  // Only AVX-512 among the SIMD levels: the portable entry, not the refused one.
  e = Registry128.Lookup(4, features({AVX512}));
  ASSERT_NE(e, nullptr);
  // With no avx2 or SSE entry able to run, the avx512 one would be the natural pick if its
  // priority did not exclude it.
  EXPECT_EQ(e->Signature, "dit4_radix4_generic");
}

TEST_F(Registered, The1024PointListsStandInRankThenPriorityOrder) {
  // dit1024_radix2_avx512 stands behind both avx2 entries and ahead of the sse3 one because it is
  // ranked at avx2 and sorted there by priority. Ranked by its own level it would stand next to
  // the other avx512 entry.
  EXPECT_EQ(signatures(Registry64, 1024),
            (std::vector<std::string>{"dit1024_radix8ladder_avx512", "dit1024_radix8ladder_avx2", "dit1024_radix4_avx2",
                                      "dit1024_radix2_avx512", "dit1024_radix4_sse3", "dit1024_radix8ladder_generic",
                                      "dit1024_radix4_generic", "dit1024_radix32x32_generic",
                                      "dit1024_splitradix_generic"}));
  // No generic radix-8 ladder of 1024 points in double precision.
  EXPECT_EQ(signatures(Registry128, 1024),
            (std::vector<std::string>{"dit1024_radix8ladder_avx512", "dit1024_radix4_avx2", "dit1024_radix4_sse2",
                                      "dit1024_radix4_generic", "dit1024_radix32x32_generic",
                                      "dit1024_splitradix_generic"}));
}

TEST_F(Registered, TiesKeepRegistrationOrder) {
  // Returns an AssertionResult so that a failure says which signature is missing or out of place.
  auto before = [](const std::vector<std::string>& list, const char* first, const char* second) {
    const auto a = std::find(list.begin(), list.end(), first);
    const auto b = std::find(list.begin(), list.end(), second);
    if (a == list.end() || b == list.end()) return ::testing::AssertionFailure() << first << " or " << second << " missing";
    // Demands direct neighbours, so an entry that comes between the two fails the test as a swap
    // would.
    if (b != a + 1) return ::testing::AssertionFailure() << first << " is not right before " << second;
    return ::testing::AssertionSuccess();
  };
  EXPECT_TRUE(before(signatures(Registry64, 128), "dit128_radix4_then2_sse3", "dit128_radix2_sse3"));
  EXPECT_TRUE(before(signatures(Registry64, 512), "dit512_radix16x32_generic", "dit512_splitradix_generic"));
  EXPECT_TRUE(before(signatures(Registry128, 512), "dit512_radix16x32_generic", "dit512_splitradix_generic"));
  EXPECT_TRUE(before(signatures(Registry64, 1024), "dit1024_radix32x32_generic", "dit1024_splitradix_generic"));
  EXPECT_TRUE(before(signatures(Registry128, 1024), "dit1024_radix32x32_generic", "dit1024_splitradix_generic"));
  // Shows the effect of a tie on Lookup: radix4_then2 and radix2 are both sse3 at 128 points, and
  // the one registered first is returned.
  const auto* e = Registry64.Lookup(128, features({SSE2, SSE3}));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Signature, "dit128_radix4_then2_sse3");
}

}  // namespace
}  // namespace tessel::registration
