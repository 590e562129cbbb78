/*
 * Builds the twiddle tables and the first-stage group index lists of the radix-8 transforms. The
 * two public prepare functions share one template, which computes angles in double and narrows
 * only the finished root. Group lists are kept in one slot per log2 n: the first request fills the
 * slot under its once-guard, later requests return the same memory, and the release function frees
 * it and empties the slot.
 */
#include "tessel/internal/kernels/radix8_twiddle.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>

#include "tessel/internal/math/permutation.h"
#include "tessel/internal/math/sincos.h"
#include "tessel/internal/memory/resettable_once.h"

namespace tessel::kernels {

namespace {

// The lower bound also keeps out negative n, whose unsigned form can have a single set bit.
bool supportedLength(std::int64_t n) { return n >= 8 && n <= 65536 && std::has_single_bit(static_cast<std::uint64_t>(n)); }

template <typename C>
void prepareTwiddleRadix8(std::int64_t n, bool inverse, std::span<C> dst) {
  using Real = RealOfT<C>;
  if (!supportedLength(n)) return;
  const std::int64_t size = twiddleSizeRadix8(n);
  if (static_cast<std::int64_t>(dst.size()) < size) return;
  std::fill_n(dst.begin(), size, C{0, 0});

  const int d = std::countr_zero(static_cast<std::uint64_t>(n));
  // For n = 2048, d = 11 and 11 mod 3 = 2, so t = 4 and the radix-8 length is 512. The stages then
  // put 56 + 448 roots and the tail 3 * 512, together 2040 = n - 8.
  const std::int64_t t = std::int64_t{1} << (d % 3);
  const std::int64_t radix8Length = n / t;
  const double signedTwoPi = inverse ? 6.283185307179586 : -6.283185307179586;
  const double length = static_cast<double>(n);
  std::size_t p = 0;
  auto put = [&](std::int64_t l) {
    // Multiplying before dividing fixes how the angle rounds; another order could change the last
    // bit of an entry.
    const math::SinCosValue v = math::SinCos((static_cast<double>(l) * signedTwoPi) / length);
    dst[p++] = C{static_cast<Real>(v.cos), static_cast<Real>(v.sin)};
  };
  // The first stage, of span 8, has no entries in the table, so the spans start at 64; for n below
  // 64 this loop does nothing.
  for (std::int64_t f = 64; f <= radix8Length; f *= 8) {
    const std::int64_t m = f / 8;
    for (std::int64_t b = 1; b < 8; ++b) {
      for (std::int64_t j = 0; j < m; ++j) put((b * j * (n / f)) % n);
    }
  }
  for (std::int64_t b = 1; b < t; ++b) {
    for (std::int64_t j = 0; j < n / t; ++j) put((b * j) % n);
  }
}

struct GroupIndexSlot {
  memory::ResettableOnce built;
  // Freed only by the release, never by a static destructor: a reader on
  // another thread may still hold the list while the process exits.
  std::span<const std::int32_t> list;  // empty until built
};

// Indexed by log2 n, so 17 slots reach 65536 = 2^16; slots 0 to 2 stay empty because lengths start
// at 8.
constinit std::array<GroupIndexSlot, 17> groupIndexTables;

std::optional<math::PermutationTable> firstStagePermutation(std::int64_t n, int log2n) {
  switch (log2n % 3) {
    case 0:
      return math::ComputePermutationIndices(n, 8);
    case 1:
      return math::computeSplitThenDigitReversal(n, 8, 2);
    default:
      return math::computeSplitThenDigitReversal(n, 8, 4);
  }
}

}  // namespace

std::int64_t twiddleSizeRadix8(std::int64_t n) { return supportedLength(n) ? n + 8 : 0; }

void prepareTwiddleRadix8Complex64(std::int64_t n, bool inverse, std::span<Complex64> dst) {
  prepareTwiddleRadix8(n, inverse, dst);
}

void prepareTwiddleRadix8Complex128(std::int64_t n, bool inverse, std::span<Complex128> dst) {
  prepareTwiddleRadix8(n, inverse, dst);
}

std::span<const std::int32_t> radix8GroupIndices(std::int64_t n) {
  if (!supportedLength(n)) return {};
  const int log2n = std::countr_zero(static_cast<std::uint64_t>(n));
  GroupIndexSlot& slot = groupIndexTables[static_cast<std::size_t>(log2n)];
  slot.built.Call([&] {
    const std::optional<math::PermutationTable> perm = firstStagePermutation(n, log2n);
    // Returning here leaves the list empty, and the caller then gets an empty span.
    if (!perm || static_cast<std::int64_t>(perm->size()) != n) return;
    const auto count = static_cast<std::size_t>(n / 8);
    auto* list = new std::int32_t[count];
    for (std::size_t g = 0; g < count; ++g) list[g] = static_cast<std::int32_t>((*perm)[8 * g]);
    slot.list = std::span<const std::int32_t>(list, count);
  });
  return slot.list;
}

void ReleaseRadix8GroupIndices() {
  for (GroupIndexSlot& slot : groupIndexTables) {
    slot.built.Reset([&] {
      // An empty list has a null pointer, for which delete[] does nothing. The span must be
      // cleared afterwards, or a later reader could get freed memory.
      delete[] slot.list.data();
      slot.list = {};
    });
  }
}

}  // namespace tessel::kernels
