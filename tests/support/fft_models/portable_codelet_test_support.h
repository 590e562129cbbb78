#pragma once
// Shared by the tests of the portable codelets from 4 to 65536 points: one
// row per codelet entry (name, function, size, direction, twiddle entries it
// never reads, what it leaves in scratch) taken from the codelet table, the
// harness subject of a row, and the checks every row runs beyond the harness.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/allocation_counter.h"
#include "tests/support/fft_conformance/conformance.h"
#include "tests/support/fft_models/portable_members.h"

namespace tessel::kernels::portable_test {

// What a call leaves in scratch[0..n).
enum class ScratchAfter {
  Untouched,    // not a byte written
  SameAsDst,    // the result, bit for bit (scaled like dst)
  UnscaledDst,  // the result before the inverse's 1/N (forward: the result)
  Written,      // something else; a member's own test says what
};

template <typename C>
struct Row {
  std::string name;
  CodeletFunc<C> fn;
  std::int64_t n;
  bool inverse;
  std::vector<std::int64_t> unreadTwiddles{};
  ScratchAfter outOfPlace = ScratchAfter::Untouched;
  ScratchAfter inPlace = ScratchAfter::Untouched;
};

// The table's codelets of a variant and size range (portable_members.h), each
// a forward and an inverse row, to be completed by the test.
template <typename C>
std::vector<Row<C>> tableRows(std::string_view variant, std::int64_t smallest = 1, std::int64_t largest = 65536) {
  std::vector<Row<C>> rows;
  for (const auto& m : testing::portableMembers<C>(variant, smallest, largest)) {
    rows.push_back({m.name, m.fn, m.n, m.inverse});
  }
  return rows;
}

// Twiddle entries above `highest` (and the listed ones) of an n-entry table.
inline std::vector<std::int64_t> unreadAbove(std::int64_t highest, std::int64_t n,
                                             std::vector<std::int64_t> also = {}) {
  for (std::int64_t k = highest + 1; k < n; ++k) also.push_back(k);
  return also;
}

// The entries of an n-entry table that are not in `read`.
inline std::vector<std::int64_t> unreadOf(const std::set<std::int64_t>& read, std::int64_t n) {
  std::vector<std::int64_t> unread;
  for (std::int64_t k = 0; k < n; ++k) {
    if (!read.contains(k)) unread.push_back(k);
  }
  return unread;
}

// Adds the entries that radix-4 stages of spans first, 4*first, .. last read
// in an n-point codelet: m*j*(n/s) for m = 1, 2, 3 and j < s/4 (0 included).
inline void addRadix4Reads(std::set<std::int64_t>& read, std::int64_t n, std::int64_t first, std::int64_t last) {
  for (std::int64_t s = first; s <= last; s *= 4) {
    for (std::int64_t j = 0; j < s / 4; ++j) {
      for (std::int64_t m = 1; m <= 3; ++m) read.insert(m * j * (n / s));
    }
  }
}

template <typename C>
conformance::Subject<C> subjectOf(const Row<C>& row) {
  conformance::Subject<C> s;
  s.name = row.name;
  s.fn = row.fn;
  s.n = row.n;
  s.inverse = row.inverse;
  s.unreadTwiddles = row.unreadTwiddles;
  return s;
}

template <typename C>
bool sameBits(const C& a, const C& b) {
  return std::memcmp(&a, &b, sizeof(C)) == 0;
}

template <typename C>
C canary() {
  return C{-3, 5};
}

// One call out of place; dst starts as NaN, scratch as canaries.
template <typename C>
std::vector<C> callOutOfPlace(const Row<C>& row, std::span<const C> src, std::span<const C> twiddle,
                              std::vector<C>& scratch) {
  const auto nan = std::numeric_limits<RealOfT<C>>::quiet_NaN();
  std::vector<C> dst(static_cast<std::size_t>(row.n), C{nan, nan});
  scratch.assign(static_cast<std::size_t>(row.n), canary<C>());
  EXPECT_TRUE(row.fn(dst, src, twiddle, scratch)) << row.name;
  return dst;
}

template <typename C>
std::vector<C> callOutOfPlace(const Row<C>& row, std::span<const C> src, std::span<const C> twiddle) {
  std::vector<C> scratch;
  return callOutOfPlace(row, src, twiddle, scratch);
}

// A constant 1: forward N in bin 0, inverse 1 there, exact zeros elsewhere.
template <typename C>
void expectConstantExact(const Row<C>& row) {
  using T = RealOfT<C>;
  const auto twiddle = conformance::ForwardTable<C>(row.n);
  const std::vector<C> ones(static_cast<std::size_t>(row.n), C{1, 0});
  const std::vector<C> y = callOutOfPlace<C>(row, ones, twiddle);
  EXPECT_EQ(y[0].re, row.inverse ? T(1) : static_cast<T>(row.n)) << row.name;
  EXPECT_EQ(y[0].im, 0) << row.name;
  for (std::size_t k = 1; k < y.size(); ++k) {
    if (y[k].re != 0 || y[k].im != 0) {
      ADD_FAILURE() << row.name << ": bin " << k << " of a constant is " << y[k].re << " + " << y[k].im << "i";
      return;
    }
  }
}

template <typename C>
void expectScratch(const Row<C>& row, ScratchAfter use, std::span<const C> dst, std::span<const C> scratch,
                   const char* when) {
  const auto scale = RealOfT<C>(1) / static_cast<RealOfT<C>>(row.n);
  for (std::size_t k = 0; k < static_cast<std::size_t>(row.n); ++k) {
    const C s = scratch[k];
    bool ok = true;
    switch (use) {
      case ScratchAfter::Untouched: ok = sameBits(s, canary<C>()); break;
      case ScratchAfter::SameAsDst: ok = sameBits(s, dst[k]); break;
      case ScratchAfter::UnscaledDst: ok = sameBits(row.inverse ? C{s.re * scale, s.im * scale} : s, dst[k]); break;
      case ScratchAfter::Written: break;
    }
    if (!ok) {
      ADD_FAILURE() << row.name << " " << when << ": scratch[" << k << "] is not as stated";
      return;
    }
  }
  for (std::size_t k = static_cast<std::size_t>(row.n); k < scratch.size(); ++k) {
    if (!sameBits(scratch[k], canary<C>())) {
      ADD_FAILURE() << row.name << " " << when << ": wrote scratch[" << k << "]";
      return;
    }
  }
}

// What a call leaves in scratch, out of place and in place (dst is src);
// scratch is a few elements longer than n to show nothing past n is written.
template <typename C>
void expectScratchUse(const Row<C>& row) {
  const auto x = conformance::RandomInput<C>(row.n, 5);
  const auto twiddle = conformance::ForwardTable<C>(row.n);
  const std::size_t n = static_cast<std::size_t>(row.n);
  std::vector<C> scratch(n + 4, canary<C>());
  std::vector<C> dst(n);
  ASSERT_TRUE(row.fn(dst, x, twiddle, scratch)) << row.name;
  expectScratch<C>(row, row.outOfPlace, dst, scratch, "out of place");

  std::vector<C> buffer = x;
  scratch.assign(n + 4, canary<C>());
  ASSERT_TRUE(row.fn(buffer, buffer, twiddle, scratch)) << row.name;
  expectScratch<C>(row, row.inPlace, buffer, scratch, "in place");
}

// Scratch starting at dst, and src too unless `srcApart`: the out-of-place
// result.
template <typename C>
void expectScratchMayBeDst(const Row<C>& row, bool srcApart = false) {
  const auto x = conformance::RandomInput<C>(row.n, 6);
  const auto twiddle = conformance::ForwardTable<C>(row.n);
  const std::vector<C> want = callOutOfPlace<C>(row, x, twiddle);
  std::vector<C> buffer = x;
  ASSERT_TRUE(row.fn(buffer, srcApart ? std::span<const C>(x) : std::span<const C>(buffer), twiddle, buffer))
      << row.name;
  for (std::size_t k = 0; k < want.size(); ++k) {
    if (!sameBits(buffer[k], want[k])) {
      ADD_FAILURE() << row.name << ": bin " << k << " differs with scratch at dst";
      return;
    }
  }
}

// The harness, the exact constant and the scratch use of every row (with
// `scratchMayBeDst`, scratch at dst and src too), then a round trip through
// each forward, inverse pair of rows.
template <typename C>
void expectEveryRowConforms(const std::vector<Row<C>>& rows, bool scratchMayBeDst) {
  for (const Row<C>& row : rows) {
    EXPECT_TRUE(conformance::Conforms(subjectOf(row)));
    expectConstantExact(row);
    expectScratchUse(row);
    if (scratchMayBeDst) expectScratchMayBeDst(row);
  }
  for (std::size_t i = 0; i + 1 < rows.size(); i += 2) {
    EXPECT_TRUE(conformance::RoundTrip(subjectOf(rows[i]), subjectOf(rows[i + 1])));
  }
}

// Heap allocations made by a call out of place and one in place of every
// row, after one warm-up call of each.
template <typename C>
long allocationsAfterWarmUp(const std::vector<Row<C>>& rows) {
  std::vector<std::vector<C>> twiddles, inputs;
  for (const Row<C>& row : rows) {
    twiddles.push_back(conformance::ForwardTable<C>(row.n));
    inputs.push_back(conformance::RandomInput<C>(row.n));
  }
  std::size_t largest = 0;
  for (const Row<C>& row : rows) largest = std::max(largest, static_cast<std::size_t>(row.n));
  std::vector<C> dst(largest), scratch(largest), buffer(largest);
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_TRUE(rows[i].fn(dst, inputs[i], twiddles[i], scratch));
  testsupport::CountAllocations counter;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::span<C> inPlace = std::span<C>(buffer).first(static_cast<std::size_t>(rows[i].n));
    std::copy(inputs[i].begin(), inputs[i].end(), inPlace.begin());
    EXPECT_TRUE(rows[i].fn(dst, inputs[i], twiddles[i], scratch)) << rows[i].name;
    EXPECT_TRUE(rows[i].fn(inPlace, inPlace, twiddles[i], scratch)) << rows[i].name;
  }
  return counter.count();
}

}  // namespace tessel::kernels::portable_test
