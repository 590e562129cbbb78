#pragma once
// A check for codelets that take a dst longer than n starting at src as in
// place: the result equals the out-of-place one bit for bit and dst's
// elements from n on keep their contents.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "tests/support/fft_conformance/conformance.h"

namespace tessel::kernels::testing {

template <typename C>
::testing::AssertionResult InPlaceWithLongerDst(const conformance::Subject<C>& s, std::int64_t extra) {
  const auto x = conformance::RandomInput<C>(s.n, 3);
  const auto twiddle = s.twiddle.empty() ? conformance::ForwardTable<C>(s.n) : s.twiddle;
  std::vector<C> want(static_cast<std::size_t>(s.n));
  std::vector<C> scratch(static_cast<std::size_t>(s.n));
  if (!s.fn(want, x, twiddle, scratch)) return ::testing::AssertionFailure() << s.name << ": refused out of place";

  const C marker{-7, 7};
  std::vector<C> buffer(static_cast<std::size_t>(s.n + extra), marker);
  std::copy(x.begin(), x.end(), buffer.begin());
  const std::span<C> dst(buffer);
  if (!s.fn(dst, dst.first(static_cast<std::size_t>(s.n)), twiddle, scratch)) {
    return ::testing::AssertionFailure() << s.name << " n=" << s.n << ": refused in place with a longer dst";
  }
  for (std::int64_t i = 0; i < s.n + extra; ++i) {
    const C expected = i < s.n ? want[i] : marker;
    if (std::memcmp(&buffer[i], &expected, sizeof(C)) != 0) {
      return ::testing::AssertionFailure() << s.name << " n=" << s.n << ": element " << i
                                           << " differs in place with dst " << extra << " longer";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace tessel::kernels::testing
