/*
 * Checks the decoding of CPUID words into features, the nesting of overrides, and the live record
 * against an outside statement about the processor. The decode tests feed made-up register words
 * through a CpuidSource, so they give the same result on any machine. SIMD answers are compared as
 * text, so that a failure names the features that differ. For the live record the environment
 * variable decides: when TESSEL_EXPECT_FEATURES is set its list must match, otherwise the flags in
 * /proc/cpuinfo.
 */
#include "tessel/internal/cpu/features.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

namespace tessel::cpu {
namespace {

// Leaf 1 ECX/EDX and leaf 7 EBX bits, and XCR0 bits, as the detection reads them.
constexpr std::uint32_t kEdxSSE2 = 1u << 26;
constexpr std::uint32_t kEcxSSE3 = 1u << 0;
constexpr std::uint32_t kEcxSSSE3 = 1u << 9;
constexpr std::uint32_t kEcxFMA = 1u << 12;
constexpr std::uint32_t kEcxSSE41 = 1u << 19;
constexpr std::uint32_t kEcxOSXSAVE = 1u << 27;
constexpr std::uint32_t kEcxAVX = 1u << 28;
constexpr std::uint32_t kEbxAVX2 = 1u << 5;
constexpr std::uint32_t kEbxAVX512F = 1u << 16;
// Bits 1 and 2, the SSE and AVX state; the decode wants both before it reports AVX or AVX2. The
// value 0x3 in the table has only the first of them.
constexpr std::uint64_t kXcr0SSEAndAVX = 0x6;
// Bits 5, 6 and 7, the three parts of the AVX-512 state. The table drops one at a time: 0x67 lacks
// bit 7 and 0xC7 lacks bit 5, while 0xE3 has all three but lacks the AVX bit 2.
constexpr std::uint64_t kXcr0AVX512 = 0xE0;

constexpr std::uint32_t kEcxWestmere = kEcxSSE3 | kEcxSSSE3 | kEcxSSE41;
// OSXSAVE belongs in this set: without it XCR0 is not read, and AVX is refused whatever its own
// bit says.
constexpr std::uint32_t kEcxHaswell = kEcxWestmere | kEcxFMA | kEcxOSXSAVE | kEcxAVX;

// Plays a processor from plain fields that a test overwrites; the defaults have SSE2, a leaf 7 and
// no saved vector state. Leaf 7 is answered even when highestLeaf is lower, so a decode that
// ignored the limit would be caught.
class FeatureWords final : public CpuidSource {
 public:
  std::uint32_t highestLeaf = 7;
  std::uint32_t leaf1Ecx = 0;
  std::uint32_t leaf1Edx = kEdxSSE2;
  std::uint32_t leaf7Ebx = 0;
  std::uint64_t xcr0 = 0;
  // Mutable because xgetbv0 is const. It lets a test prove that XCR0 was left alone when OSXSAVE
  // is clear, where the real instruction would fault.
  mutable bool xgetbvRead = false;

  CpuidRegisters cpuid(std::uint32_t leaf, std::uint32_t) const override {
    // The registers are listed EAX, EBX, ECX, EDX, while the vendor text reads EBX, EDX, ECX, so
    // the last two words stand in the reverse of reading order.
    if (leaf == 0) return {highestLeaf, 0x756E6547, 0x6C65746E, 0x49656E69};
    // The signature has base family 6, base model 0xC and extended model 3, so the model is 0xC |
    // (3 << 4) = 60, as the decode test expects.
    if (leaf == 1) return {0x000306C3, 0, leaf1Ecx, leaf1Edx};
    if (leaf == 7) return {0, leaf7Ebx, 0, 0};
    return {};
  }
  std::uint64_t xgetbv0() const override {
    xgetbvRead = true;
    return xcr0;
  }
};

// The eight SIMD answers in the order of TESSEL_EXPECT_FEATURES' names.
struct SIMDAnswers {
  bool sse2, sse3, ssse3, sse41, avx, avx2, fma, avx512;
};

SIMDAnswers answersOf(const Features& f) {
  return {f.HasSSE2, f.HasSSE3, f.HasSSSE3, f.HasSSE41, f.HasAVX, f.HasAVX2, f.HasFMA, f.HasAVX512};
}

// Lists the features that are on, such as "sse2,sse3", in a fixed order, so equal answers give
// equal text.
std::string describe(const SIMDAnswers& a) {
  std::string text;
  const std::pair<const char*, bool> named[] = {{"sse2", a.sse2}, {"sse3", a.sse3},  {"ssse3", a.ssse3},
                                                {"sse41", a.sse41}, {"avx", a.avx},   {"avx2", a.avx2},
                                                {"fma", a.fma},   {"avx512", a.avx512}};
  for (const auto& [name, on] : named) {
    if (!on) continue;
    if (!text.empty()) text += ',';
    text += name;
  }
  return text.empty() ? "(none)" : text;
}

struct DecodeCase {
  const char* name;
  std::uint32_t highestLeaf;
  std::uint32_t leaf1Ecx;
  std::uint32_t leaf7Ebx;
  std::uint64_t xcr0;
  // Follows the OSXSAVE bit of leaf1Ecx, not the AVX bits.
  bool readsXgetbv;
  SIMDAnswers expected;
};

// In the row with highest leaf 6 the words still offer AVX2 and AVX-512F, and both must come out
// false because leaf 7 is out of reach. The row without OSXSAVE carries an XCR0 that would permit
// AVX, to show that it is not consulted.
constexpr DecodeCase kDecodeCases[] = {
    {"Westmere", 0xB, kEcxWestmere, 0, 0, false, {true, true, true, true, false, false, false, false}},
    {"Haswell", 0xD, kEcxHaswell, kEbxAVX2, kXcr0SSEAndAVX | 1, true, {true, true, true, true, true, true, true, false}},
    {"Haswell without FMA", 0xD, kEcxHaswell & ~kEcxFMA, kEbxAVX2, kXcr0SSEAndAVX, true,
     {true, true, true, true, true, true, false, false}},
    {"AVX2 but the OS saves no AVX state", 0xD, kEcxHaswell, kEbxAVX2, 0x3, true,
     {true, true, true, true, false, false, true, false}},
    {"AVX2 but the OS never enabled XSAVE", 0xD, kEcxHaswell & ~kEcxOSXSAVE, kEbxAVX2, kXcr0SSEAndAVX, false,
     {true, true, true, true, false, false, true, false}},
    {"AVX2 bit beyond the highest leaf", 6, kEcxHaswell, kEbxAVX2 | kEbxAVX512F, kXcr0SSEAndAVX | kXcr0AVX512, true,
     {true, true, true, true, true, false, true, false}},
    {"AVX-512 with its state", 0xD, kEcxHaswell, kEbxAVX2 | kEbxAVX512F, 0x7 | kXcr0AVX512, true,
     {true, true, true, true, true, true, true, true}},
    {"AVX-512 without the ZMM16-31 state", 0xD, kEcxHaswell, kEbxAVX2 | kEbxAVX512F, 0x67, true,
     {true, true, true, true, true, true, true, false}},
    {"AVX-512 without the opmask state", 0xD, kEcxHaswell, kEbxAVX2 | kEbxAVX512F, 0xC7, true,
     {true, true, true, true, true, true, true, false}},
    {"AVX-512 state without the AVX state", 0xD, kEcxHaswell, kEbxAVX2 | kEbxAVX512F, 0xE3, true,
     {true, true, true, true, false, false, true, false}},
    {"AVX-512 state without AVX-512F", 0xD, kEcxHaswell, kEbxAVX2, 0xE7, true,
     {true, true, true, true, true, true, true, false}},
};

TEST(DetectFeaturesImpl, DecodesLeavesAndOperatingSystemState) {
  for (const DecodeCase& c : kDecodeCases) {
    SCOPED_TRACE(c.name);
    FeatureWords words;
    words.highestLeaf = c.highestLeaf;
    words.leaf1Ecx = c.leaf1Ecx;
    words.leaf7Ebx = c.leaf7Ebx;
    words.xcr0 = c.xcr0;
    const Features f = detectFeaturesImpl(words);
    EXPECT_EQ(describe(answersOf(f)), describe(c.expected));
    EXPECT_EQ(words.xgetbvRead, c.readsXgetbv);
    EXPECT_TRUE(f.HasSSE);
    EXPECT_FALSE(f.HasNEON);
    EXPECT_FALSE(f.ForceGeneric);
    EXPECT_EQ(f.Architecture, "amd64");
    EXPECT_EQ(f.CPUVendor, "GenuineIntel");
    EXPECT_EQ(f.CPUFamily, 6u);
    EXPECT_EQ(f.CPUModel, 60u);
  }
}

TEST(DetectFeaturesImpl, HighestLeafZeroLeavesOnlySSE) {
  FeatureWords words;
  words.highestLeaf = 0;
  words.leaf1Ecx = kEcxHaswell;
  words.leaf7Ebx = kEbxAVX2;
  words.xcr0 = kXcr0SSEAndAVX;
  const Features f = detectFeaturesImpl(words);
  Features expected;
  expected.HasSSE = true;
  expected.Architecture = "amd64";
  // The whole record is compared, so this also requires an empty vendor and a zero family and
  // model, although the source would answer leaf 1 if asked.
  EXPECT_EQ(f, expected);
  EXPECT_FALSE(words.xgetbvRead);
}

TEST(DetectFeatures, ForcedRecordIsReturnedUnchangedAndNests) {
  const Features detected = DetectFeatures();
  // No detection here builds such a record (NEON, another architecture), so a match proves that it
  // came through the override unaltered.
  Features outer;
  outer.HasNEON = true;
  outer.ForceGeneric = true;
  outer.Architecture = "arm64";
  outer.CPUVendor = "not a vendor";
  outer.CPUFamily = 0xFFFFFFFF;
  {
    ScopedForcedFeatures forceOuter(outer);
    EXPECT_EQ(DetectFeatures(), outer);
    Features inner = detected;
    // Flipping a flag, instead of setting it, makes the inner record differ from the detected one
    // on any processor.
    inner.HasAVX512 = !detected.HasAVX512;
    {
      ScopedForcedFeatures forceInner(inner);
      EXPECT_EQ(DetectFeatures(), inner);
    }
    EXPECT_EQ(DetectFeatures(), outer);
  }
  EXPECT_EQ(DetectFeatures(), detected);
}

TEST(DetectFeatures, RepeatedCallsGiveTheSameRecord) {
  const Features first = DetectFeatures();
  EXPECT_EQ(DetectFeatures(), first);
  EXPECT_TRUE(first.HasSSE);
  EXPECT_TRUE(first.HasSSE2);  // every x86-64 processor has it
  EXPECT_EQ(first.Architecture, "amd64");
  EXPECT_EQ(first.CPUVendor.size(), 12u);
}

// Set by CI when the tests run under an emulated CPU model, whose features are known.
TEST(DetectFeatures, ReportsExactlyTheExpectedFeatures) {
  const char* expectation = std::getenv("TESSEL_EXPECT_FEATURES");
  if (expectation == nullptr) GTEST_SKIP() << "TESSEL_EXPECT_FEATURES is not set";
  // All false at first, so a feature that the list leaves out must be absent from the record too.
  SIMDAnswers expected{};
  const std::map<std::string, bool SIMDAnswers::*> names = {
      {"sse2", &SIMDAnswers::sse2}, {"sse3", &SIMDAnswers::sse3}, {"ssse3", &SIMDAnswers::ssse3},
      {"sse41", &SIMDAnswers::sse41}, {"avx", &SIMDAnswers::avx}, {"avx2", &SIMDAnswers::avx2},
      {"fma", &SIMDAnswers::fma}, {"avx512", &SIMDAnswers::avx512}};
  std::stringstream list(expectation);
  for (std::string name; std::getline(list, name, ',');) {
    if (name.empty()) continue;
    auto found = names.find(name);
    // A misspelt name fails the test here; skipping it would quietly turn it into an expectation
    // that the feature is absent.
    ASSERT_NE(found, names.end()) << "unknown feature name in TESSEL_EXPECT_FEATURES: " << name;
    expected.*(found->second) = true;
  }
  EXPECT_EQ(describe(answersOf(DetectFeatures())), describe(expected));
}

// The first processor's block of /proc/cpuinfo, field name to value.
std::map<std::string, std::string> firstProcessorInfo() {
  std::map<std::string, std::string> fields;
  std::ifstream in("/proc/cpuinfo");
  // A blank line ends a processor's block; reading on would overwrite the fields with those of the
  // next processor.
  for (std::string line; std::getline(in, line) && !line.empty();) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string name = line.substr(0, colon);
    // Cuts the padding before the colon, so "model\t\t: 60" is filed under "model". For a name of
    // blanks only, npos + 1 wraps to 0 and the whole name is erased.
    name.erase(name.find_last_not_of(" \t") + 1);
    const std::size_t valueStart = line.find_first_not_of(' ', colon + 1);
    fields[name] = valueStart == std::string::npos ? "" : line.substr(valueStart);
  }
  return fields;
}

TEST(DetectFeatures, AgreesWithProcCpuinfo) {
  if (std::getenv("TESSEL_EXPECT_FEATURES") != nullptr)
    GTEST_SKIP() << "emulated CPU: /proc/cpuinfo describes the host";
  std::map<std::string, std::string> info = firstProcessorInfo();
  if (info.count("flags") == 0) GTEST_SKIP() << "no /proc/cpuinfo flags";

  // Whole words in a set, because a text search for "avx" would also succeed inside "avx2".
  std::set<std::string> flags;
  std::stringstream words(info["flags"]);
  for (std::string flag; words >> flag;) flags.insert(flag);
  auto has = [&](const char* flag) { return flags.count(flag) != 0; };
  // The kernel lists SSE3 as "pni". The values are positional and must keep the order of the
  // members of SIMDAnswers.
  const SIMDAnswers fromCpuinfo{has("sse2"), has("pni"),  has("ssse3"), has("sse4_1"),
                                has("avx"),  has("avx2"), has("fma"),   has("avx512f")};

  const Features f = DetectFeatures();
  EXPECT_EQ(describe(answersOf(f)), describe(fromCpuinfo));
  EXPECT_EQ(f.CPUVendor, info["vendor_id"]);
  EXPECT_EQ(std::to_string(f.CPUFamily), info["cpu family"]);
  EXPECT_EQ(std::to_string(f.CPUModel), info["model"]);
}

}  // namespace
}  // namespace tessel::cpu
