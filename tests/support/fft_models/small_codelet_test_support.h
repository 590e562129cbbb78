#pragma once
// Shared by the 16- and 32-point codelet tests: one row per codelet, the
// harness subject it stands for, the exact known answers every row is run
// against, and the checks both run over all their rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/allocation_counter.h"
#include "tests/support/fft_conformance/conformance.h"
#include "tests/support/fft_models/in_place_test_support.h"
#include "tests/support/fft_models/portable_members.h"

namespace tessel::kernels::testing {

enum class Scratch {
  Untouched,    // not a byte written
  HoldsResult,  // holds the output before the inverse scale
  Written,      // overwritten, contents unspecified
};

template <typename C>
struct CodeletRow {
  std::string name;
  CodeletFunc<C> fn;
  bool inverse;
  std::vector<std::int64_t> unreadTwiddles;
  bool readsTwiddle;   // a table of zeros changes the result
  bool directSum;      // a sum of N products per bin, not a fast transform
  Scratch outOfPlace;  // what a call out of place does to scratch
  Scratch inPlace;     // what a call in place does to scratch
  // Outputs with a NaN part for an infinity at src[1]: those fed by a product
  // with twiddle[0] = 1 - 0i, where its zero part meets the infinity.
  std::vector<std::size_t> nanFromTwiddleZero;
};

// What the table's members of one variant at one size share.
struct VariantTraits {
  std::string_view variant;
  std::vector<std::int64_t> unreadTwiddles;
  bool readsTwiddle;
  bool directSum;
  Scratch outOfPlace;
  Scratch inPlace;
  std::vector<std::size_t> nanFromTwiddleZero;
};

// The table's n-point codelets of the given variants (portable_members.h),
// forward and inverse of each, in the order of `variants`.
template <typename C>
std::vector<CodeletRow<C>> tableRows(std::int64_t n, const std::vector<VariantTraits>& variants) {
  std::vector<CodeletRow<C>> rows;
  for (const VariantTraits& v : variants) {
    for (const auto& m : portableMembers<C>(v.variant, n, n)) {
      rows.push_back({m.name, m.fn, m.inverse, v.unreadTwiddles, v.readsTwiddle, v.directSum, v.outOfPlace, v.inPlace,
                      v.nanFromTwiddleZero});
    }
  }
  return rows;
}

template <typename C>
conformance::Subject<C> subjectOf(const CodeletRow<C>& row, std::int64_t n) {
  conformance::Subject<C> s;
  s.name = row.name;
  s.fn = row.fn;
  s.n = n;
  s.inverse = row.inverse;
  s.unreadTwiddles = row.unreadTwiddles;
  // Each bin of a direct sum is N sequential products and sums: its error
  // grows with N (about N*u*|x|_1), not with log2 N.
  if (row.directSum) s.boundFactor = 40;
  return s;
}

template <typename C>
void expectEveryRowConforms(const std::vector<CodeletRow<C>>& rows, std::int64_t n) {
  for (const auto& row : rows) EXPECT_TRUE(conformance::Conforms(subjectOf(row, n)));
}

// Rows come in forward, inverse pairs.
template <typename C>
void expectInverseAfterForwardReturnsTheInput(const std::vector<CodeletRow<C>>& rows, std::int64_t n) {
  for (std::size_t i = 0; i < rows.size(); i += 2) {
    EXPECT_TRUE(conformance::RoundTrip(subjectOf(rows[i], n), subjectOf(rows[i + 1], n)));
  }
}

// A dst longer than N that starts at src is in place as well.
template <typename C>
void expectInPlaceWithALongerDst(const std::vector<CodeletRow<C>>& rows, std::int64_t n) {
  for (const auto& row : rows) EXPECT_TRUE(InPlaceWithLongerDst(subjectOf(row, n), 5));
}

// No heap allocation by a call out of place or in place of any row.
template <typename C>
void expectNoAllocationPerCall(const std::vector<CodeletRow<C>>& rows, std::int64_t n) {
  const auto twiddle = conformance::ForwardTable<C>(n);
  const auto x = conformance::RandomInput<C>(n);
  std::vector<C> dst(static_cast<std::size_t>(n)), scratch(static_cast<std::size_t>(n)), buffer = x;
  testsupport::CountAllocations counter;
  for (const auto& row : rows) {
    EXPECT_TRUE(row.fn(dst, x, twiddle, scratch));
    EXPECT_TRUE(row.fn(buffer, buffer, twiddle, scratch));
  }
  EXPECT_EQ(counter.count(), 0);
}

template <typename C>
bool sameBits(const C& a, const C& b) {
  return std::memcmp(&a, &b, sizeof(C)) == 0;
}

// One call out of place with a canary-filled scratch; `scratch` is returned
// for inspection.
template <typename C>
std::vector<C> callOutOfPlace(const CodeletRow<C>& row, std::span<const C> src, std::span<const C> twiddle,
                              std::vector<C>& scratch) {
  const std::size_t n = src.size();
  const auto nan = std::numeric_limits<RealOfT<C>>::quiet_NaN();
  std::vector<C> dst(n, C{nan, nan});
  scratch.assign(n, C{-3, 5});
  EXPECT_TRUE(row.fn(dst, src, twiddle, scratch)) << row.name;
  return dst;
}

template <typename C>
std::vector<C> callOutOfPlace(const CodeletRow<C>& row, std::span<const C> src, std::span<const C> twiddle) {
  std::vector<C> scratch;
  return callOutOfPlace(row, src, twiddle, scratch);
}

// Exact answers of every fast member: an impulse gives ones forward and the
// exact 1/N inverse (its bit pattern pinned), a constant 1 gives N in bin 0
// and exact zeros elsewhere (a direct sum: zeros within rounding), an infinite
// impulse stays infinite in the real part (a direct sum multiplies twiddle[0]
// too, so the zero imaginary part meets the infinity and becomes NaN).
template <typename C>
void expectExactAnswers(const CodeletRow<C>& row, std::int64_t n, std::uint64_t inverseScaleBits) {
  using T = RealOfT<C>;
  using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
  const auto twiddle = conformance::ForwardTable<C>(n);
  const std::size_t size = static_cast<std::size_t>(n);
  const T scale = row.inverse ? std::bit_cast<T>(static_cast<Bits>(inverseScaleBits)) : T(1);
  SCOPED_TRACE(row.name);

  std::vector<C> x(size, C{0, 0});
  x[0] = C{1, 0};
  for (const C& y : callOutOfPlace<C>(row, x, twiddle)) {
    EXPECT_EQ(std::bit_cast<Bits>(y.re), std::bit_cast<Bits>(scale));
    EXPECT_EQ(y.im, 0);
  }

  const std::vector<C> ones(size, C{1, 0});
  const std::vector<C> flat = callOutOfPlace<C>(row, ones, twiddle);
  EXPECT_EQ(flat[0].re, static_cast<T>(n) * scale);
  EXPECT_EQ(flat[0].im, 0);
  for (std::size_t k = 1; k < size; ++k) {
    if (row.directSum) {
      EXPECT_LT(std::hypot(flat[k].re, flat[k].im), 4 * static_cast<T>(n) * std::numeric_limits<T>::epsilon())
          << "bin " << k;
    } else {
      EXPECT_EQ(flat[k].re, 0) << "bin " << k;
      EXPECT_EQ(flat[k].im, 0) << "bin " << k;
    }
  }

  x[0] = C{std::numeric_limits<T>::infinity(), 0};
  for (const C& y : callOutOfPlace<C>(row, x, twiddle)) {
    EXPECT_EQ(y.re, std::numeric_limits<T>::infinity());
    if (row.directSum) {
      EXPECT_TRUE(std::isnan(y.im));
    } else {
      EXPECT_EQ(y.im, 0);
    }
  }
}

// An infinity at src[1]: NaN only where a member multiplies by twiddle[0]
// (which members do is fixed per member), infinite or finite elsewhere.
template <typename C>
void expectInfinityAtOne(const CodeletRow<C>& row, std::int64_t n) {
  using T = RealOfT<C>;
  std::vector<C> x(static_cast<std::size_t>(n), C{0, 0});
  x[1] = C{std::numeric_limits<T>::infinity(), 0};
  const auto y = callOutOfPlace<C>(row, x, conformance::ForwardTable<C>(n));
  for (std::size_t k = 0; k < y.size(); ++k) {
    const bool nanExpected =
        std::find(row.nanFromTwiddleZero.begin(), row.nanFromTwiddleZero.end(), k) != row.nanFromTwiddleZero.end();
    EXPECT_EQ(std::isnan(y[k].re) || std::isnan(y[k].im), nanExpected) << row.name << " bin " << k;
  }
}

// A table of zeros: members that only test its length give the same bits,
// the others a different result.
template <typename C>
void expectTwiddleUse(const CodeletRow<C>& row, std::int64_t n) {
  const auto x = conformance::RandomInput<C>(n, 4);
  const auto twiddle = conformance::ForwardTable<C>(n);
  const std::vector<C> zeros(static_cast<std::size_t>(n), C{0, 0});
  const auto want = callOutOfPlace<C>(row, x, twiddle);
  const auto got = callOutOfPlace<C>(row, x, zeros);
  bool same = true;
  for (std::size_t k = 0; k < want.size(); ++k) same = same && sameBits(want[k], got[k]);
  EXPECT_EQ(same, !row.readsTwiddle) << row.name;
}

template <typename C>
void expectScratch(const CodeletRow<C>& row, Scratch use, std::span<const C> dst, std::span<const C> scratch,
                   RealOfT<C> inverseScale) {
  const C canary{-3, 5};
  for (std::size_t k = 0; k < dst.size(); ++k) {
    switch (use) {
      case Scratch::Untouched:
        EXPECT_TRUE(sameBits(scratch[k], canary)) << row.name << ": scratch[" << k << "] written";
        break;
      case Scratch::HoldsResult: {
        const C s = scratch[k];
        const C want = row.inverse ? C{s.re * inverseScale, s.im * inverseScale} : s;
        EXPECT_TRUE(sameBits(dst[k], want)) << row.name << ": dst[" << k << "] is not scratch's result";
        break;
      }
      case Scratch::Written:
        break;
    }
  }
}

// What a call does to scratch, out of place and in place.
template <typename C>
void expectScratchUse(const CodeletRow<C>& row, std::int64_t n, RealOfT<C> inverseScale) {
  const auto x = conformance::RandomInput<C>(n, 5);
  const auto twiddle = conformance::ForwardTable<C>(n);
  std::vector<C> scratch;
  const auto dst = callOutOfPlace<C>(row, x, twiddle, scratch);
  expectScratch<C>(row, row.outOfPlace, dst, scratch, inverseScale);

  std::vector<C> buffer = x;
  scratch.assign(x.size(), C{-3, 5});
  EXPECT_TRUE(row.fn(buffer, buffer, twiddle, scratch)) << row.name;
  expectScratch<C>(row, row.inPlace, buffer, scratch, inverseScale);
}

}  // namespace tessel::kernels::testing
