#pragma once
// The checks every SSE codelet pair of a backend's table runs: the
// conformance harness in both directions and the round trip, the twiddle
// entries the pair reads (NaN in each changes the result, NaN in any other
// changes nothing), what the pair leaves in scratch out of place and in
// place, and no allocation per call. A test gives, per signature, what each
// member reads and leaves in scratch; a member of the table without one
// fails. Members whose level the processor lacks are skipped.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tessel/internal/asm/amd64/sse_index_tables.h"
#include "tessel/internal/cpu/features.h"
#include "tessel/internal/fftypes/fftypes.h"
#include "tessel/internal/kernels/permutation_tables.h"
#include "tessel/internal/registration/codelet_rows.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/fft_conformance/conformance.h"

namespace tessel::amd64::ssetest {

enum class Level { SSE2, SSE3 };

inline bool runsHere(Level level) {
  const cpu::Features f = cpu::DetectFeatures();
  return level == Level::SSE3 ? f.HasSSE3 : f.HasSSE2;
}

// What a call leaves in the first N elements of scratch.
enum class Scratch { Untouched, Result, UnscaledResult, Input };

struct ScratchRule {
  Scratch outOfPlace = Scratch::Untouched;
  Scratch inPlace = Scratch::Result;
};

// The test's half of a member: what it reads and leaves in scratch.
struct Expectation {
  std::vector<std::int64_t> reads;  // the twiddle entries the pair reads
  ScratchRule forwardScratch{};
  ScratchRule inverseScratch{};
};
using Expectations = std::map<std::string_view, Expectation>;

template <typename C>
struct Member {
  std::string name;  // the pair's signature
  CodeletFunc<C> forward = nullptr;
  CodeletFunc<C> inverse = nullptr;
  std::int64_t n = 0;
  Level level = Level::SSE2;
  std::vector<std::int64_t> reads;
  ScratchRule forwardScratch{};
  ScratchRule inverseScratch{};
  bool expected = true;  // the test gives an expectation for it
};

// Every member of one precision of a table (TESSEL_TABLE_MEMBERS), with the
// expectation of its signature.
template <typename C, std::size_t N>
std::vector<Member<C>> membersOf(const std::array<registration::TableMember<C>, N>& table, Level level,
                                 const Expectations& expectations) {
  std::vector<Member<C>> members;
  for (const registration::TableMember<C>& t : table) {
    Member<C> m;
    m.name = t.signature;
    m.forward = t.forward;
    m.inverse = t.inverse;
    m.n = t.size;
    m.level = level;
    if (const auto e = expectations.find(t.signature); e != expectations.end()) {
      m.reads = e->second.reads;
      m.forwardScratch = e->second.forwardScratch;
      m.inverseScratch = e->second.inverseScratch;
    } else {
      m.expected = false;
    }
    members.push_back(m);
  }
  return members;
}

template <typename C>
void PrintTo(const Member<C>& m, std::ostream* os) {
  *os << m.name;
}

// The entries k*j (k = 1, 2, 3, j < N/4) of a radix-4 member of N points.
inline std::vector<std::int64_t> radix4Reads(std::int64_t n) {
  std::vector<std::int64_t> r;
  for (std::int64_t k = 1; k <= 3; ++k) {
    for (std::int64_t j = 0; j < n / 4; ++j) r.push_back(k * j);
  }
  return r;
}
inline std::vector<std::int64_t> range(std::int64_t first, std::int64_t last) {
  std::vector<std::int64_t> r;
  for (std::int64_t k = first; k <= last; ++k) r.push_back(k);
  return r;
}
// Entries 0 .. N/2 - 1 and the multiples of 6 up to 3N/4 - 6 (radix-4-then-2).
inline std::vector<std::int64_t> radix4Then2Reads(std::int64_t n) {
  std::vector<std::int64_t> r = range(0, n / 2 - 1);
  for (std::int64_t k = n / 2 + 2; k <= 3 * n / 4 - 6; ++k) {
    if (k % 6 == 0) r.push_back(k);
  }
  return r;
}

template <typename C>
conformance::Subject<C> subjectOf(const Member<C>& m, bool inverse) {
  conformance::Subject<C> s;
  s.name = m.name + (inverse ? " inverse" : " forward");
  s.fn = inverse ? m.inverse : m.forward;
  s.n = m.n;
  s.inverse = inverse;
  s.srcExactLength = true;
  std::vector<bool> read(m.n, false);
  for (const std::int64_t k : m.reads) read[k] = true;
  for (std::int64_t k = 0; k < m.n; ++k) {
    if (!read[k]) s.unreadTwiddles.push_back(k);
  }
  return s;
}

template <typename C>
bool sameBits(const C& a, const C& b) {
  return std::memcmp(&a, &b, sizeof(C)) == 0;
}

// NaN in each read entry reaches the result. Every entry for small members;
// above 64 points the smallest, the largest and the one at N/4 if read.
template <typename C>
::testing::AssertionResult readsListedTwiddles(const Member<C>& m, bool inverse) {
  std::vector<std::int64_t> probes = m.reads;
  if (m.n > 64) {
    const auto [lo, hi] = std::minmax_element(m.reads.begin(), m.reads.end());
    probes = {*lo, *hi};
    if (std::find(m.reads.begin(), m.reads.end(), m.n / 4) != m.reads.end()) probes.push_back(m.n / 4);
  }
  const auto x = conformance::RandomInput<C>(m.n);
  const auto table = conformance::ForwardTable<C>(m.n);
  std::vector<C> dst(m.n), scratch(m.n);
  const CodeletFunc<C> fn = inverse ? m.inverse : m.forward;
  for (const std::int64_t k : probes) {
    auto poisoned = table;
    const auto nan = std::numeric_limits<RealOfT<C>>::quiet_NaN();
    poisoned[k] = {nan, nan};
    if (!fn(dst, x, poisoned, scratch)) return ::testing::AssertionFailure() << "refused random input";
    const bool reached = std::any_of(dst.begin(), dst.end(), [](const C& c) { return std::isnan(c.re); });
    if (!reached) return ::testing::AssertionFailure() << "never read twiddle[" << k << "]";
  }
  return ::testing::AssertionSuccess();
}

template <typename C>
::testing::AssertionResult scratchHolds(Scratch rule, const std::vector<C>& scratch, const std::vector<C>& before,
                                        const std::vector<C>& dst, const std::vector<C>& input, std::int64_t n,
                                        bool inverse) {
  const RealOfT<C> scale = inverse ? RealOfT<C>(1) / static_cast<RealOfT<C>>(n) : RealOfT<C>(1);
  for (std::int64_t k = 0; k < n; ++k) {
    C want = before[k];
    switch (rule) {
      case Scratch::Untouched:
        break;
      case Scratch::Result:
        want = dst[k];
        break;
      case Scratch::Input:
        want = input[k];
        break;
      case Scratch::UnscaledResult: {
        const C scaled{scratch[k].re * scale, scratch[k].im * scale};
        if (!sameBits(scaled, dst[k])) {
          return ::testing::AssertionFailure() << "scratch[" << k << "] / N is not dst[" << k << "]";
        }
        continue;
      }
    }
    if (!sameBits(scratch[k], want)) return ::testing::AssertionFailure() << "unexpected scratch[" << k << "]";
  }
  return ::testing::AssertionSuccess();
}

template <typename C>
::testing::AssertionResult leavesScratch(const Member<C>& m, bool inverse) {
  const ScratchRule rule = inverse ? m.inverseScratch : m.forwardScratch;
  const CodeletFunc<C> fn = inverse ? m.inverse : m.forward;
  const auto x = conformance::RandomInput<C>(m.n, 3);
  const auto table = conformance::ForwardTable<C>(m.n);
  const C canary{RealOfT<C>(12345), RealOfT<C>(-678)};
  std::vector<C> dst(m.n), scratch(m.n, canary);
  const auto before = scratch;
  if (!fn(dst, x, table, scratch)) return ::testing::AssertionFailure() << "refused (out of place)";
  if (auto r = scratchHolds(rule.outOfPlace, scratch, before, dst, x, m.n, inverse); !r) return r << " out of place";
  std::vector<C> data = x;
  std::fill(scratch.begin(), scratch.end(), canary);
  if (!fn(data, data, table, scratch)) return ::testing::AssertionFailure() << "refused (in place)";
  return scratchHolds(rule.inPlace, scratch, before, data, x, m.n, inverse) << " in place";
}

template <typename C>
long allocationsPerCall(const Member<C>& m) {
  const auto x = conformance::RandomInput<C>(m.n);
  const auto table = conformance::ForwardTable<C>(m.n);
  std::vector<C> dst(m.n), scratch(m.n);
  m.forward(dst, x, table, scratch);  // warm-up
  const testsupport::CountAllocations counter;
  for (int i = 0; i < 3; ++i) {
    m.forward(dst, x, table, scratch);
    m.inverse(dst, x, table, scratch);
  }
  return counter.count();
}

template <typename C>
void checkMember(const Member<C>& m) {
  ASSERT_TRUE(m.expected) << m.name << ": the test gives no expectation for it";
  if (!runsHere(m.level)) GTEST_SKIP() << m.name << ": the processor lacks its instruction set";
  kernels::InitializePermutationTables();
  InitializeSSEIndexTables();
  const auto forward = subjectOf(m, false);
  const auto inverse = subjectOf(m, true);
  EXPECT_TRUE(conformance::Conforms(forward));
  EXPECT_TRUE(conformance::Conforms(inverse));
  EXPECT_TRUE(conformance::RoundTrip(forward, inverse));
  EXPECT_TRUE(readsListedTwiddles(m, false)) << m.name << " forward";
  EXPECT_TRUE(readsListedTwiddles(m, true)) << m.name << " inverse";
  EXPECT_TRUE(leavesScratch(m, false)) << m.name << " forward";
  EXPECT_TRUE(leavesScratch(m, true)) << m.name << " inverse";
  EXPECT_EQ(allocationsPerCall(m), 0) << m.name;
}

template <typename C>
std::string rowName(const ::testing::TestParamInfo<Member<C>>& info) {
  std::string s = info.param.name;
  std::replace(s.begin(), s.end(), '-', '_');
  return s;
}

// Rules of the members that differ from the work-buffer default.
inline constexpr ScratchRule kNeverTouched{Scratch::Untouched, Scratch::Untouched};
inline constexpr ScratchRule kAlwaysUnscaled{Scratch::UnscaledResult, Scratch::UnscaledResult};
inline constexpr ScratchRule kUnscaledInPlace{Scratch::Untouched, Scratch::UnscaledResult};
inline constexpr ScratchRule kInputInPlace{Scratch::Untouched, Scratch::Input};

// The 32768-point kernels take their index array as an argument and trust
// none of it: short, empty or out-of-range arrays are refused with nothing
// written; a longer one is read only up to 32768; the adapters' own table
// gives the same bits as passing it by hand.
template <typename C>
using Kernel = bool (*)(std::span<C>, std::span<const C>, std::span<const C>, std::span<C>,
                        std::span<const std::int64_t>);

template <typename C>
void checkIndexCases(Kernel<C> kernel, CodeletFunc<C> adapter) {
  kernels::InitializePermutationTables();
  constexpr std::int64_t n = 32768;
  const auto x = conformance::RandomInput<C>(n);
  const auto twiddle = conformance::ForwardTable<C>(n);
  const std::span<const std::int64_t> core = kernels::bitrevSize32768Radix4Then2;
  ASSERT_EQ(core.size(), static_cast<std::size_t>(n));

  std::vector<C> want(n), scratch(n);
  ASSERT_TRUE(adapter(want, x, twiddle, scratch));

  std::vector<std::int64_t> outOfRangeLow(core.begin(), core.end()), outOfRangeHigh = outOfRangeLow;
  outOfRangeLow[n - 1] = -1;
  outOfRangeHigh[12345] = n;
  std::vector<std::int64_t> longer(core.begin(), core.end());
  longer.push_back(n + 7);  // past the first 32768 entries: never read

  struct Case {
    const char* name;
    std::span<const std::int64_t> table;
    bool accepted;
  };
  const Case cases[] = {
      {"32767 entries", core.first(n - 1), false},
      {"empty", {}, false},
      {"an entry of -1", outOfRangeLow, false},
      {"an entry of 32768", outOfRangeHigh, false},
      {"32769 entries", longer, true},
      {"the core's table", core, true},
  };
  const C canary{RealOfT<C>(7), RealOfT<C>(-7)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<C> dst(n, canary), scr(n, canary);
    ASSERT_EQ(kernel(dst, x, twiddle, scr, c.table), c.accepted);
    const std::vector<C>& expected = c.accepted ? want : std::vector<C>(n, canary);
    EXPECT_EQ(std::memcmp(dst.data(), expected.data(), n * sizeof(C)), 0);
    if (!c.accepted) {
      EXPECT_EQ(std::memcmp(scr.data(), dst.data(), n * sizeof(C)), 0);
    }
  }
}

}  // namespace tessel::amd64::ssetest
