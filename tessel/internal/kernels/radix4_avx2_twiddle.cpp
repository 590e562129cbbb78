/*
 * Computes radix-4 twiddle tables into the caller's memory and keeps one group-index table per
 * size, built on the first request. The Complex64 and Complex128 entry points share the template
 * prepare(), and the 384-point helpers allocate a table for 128 and fill it through them. Each
 * group-index slot has its own once-guard, which ReleaseRadix4GroupIndices() resets along with
 * freeing the table.
 */
#include "tessel/internal/kernels/radix4_avx2_twiddle.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include "tessel/internal/math/permutation.h"
#include "tessel/internal/math/sincos.h"
#include "tessel/internal/memory/resettable_once.h"

namespace tessel::kernels {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr std::int64_t kSubTransformSize = 128;

std::int64_t preparedSize(std::int64_t n) { return radix4Serves(n) ? n + 4 : 0; }

template <typename C>
void prepare(std::int64_t n, bool inverse, std::span<C> dst) {
  const std::int64_t size = preparedSize(n);
  if (size == 0 || static_cast<std::int64_t>(dst.size()) < size) return;
  // The rows below write n - 4 of these n + 4 elements; the last 8 keep the zeros set here.
  std::fill_n(dst.begin(), size, C{});

  const double twoSignPi = 2.0 * (inverse ? 1.0 : -1.0) * kPi;
  // W_n^m, the angle evaluated as (m mod n) * (2*s*pi), then divided by n.
  auto root = [&](std::int64_t m) {
    // Reducing m first keeps the angle within one turn.
    const double angle = static_cast<double>(m % n) * twoSignPi / static_cast<double>(n);
    const math::SinCosValue v = math::SinCos(angle);
    using Real = RealOfT<C>;
    return C{static_cast<Real>(v.cos), static_cast<Real>(v.sin)};
  };

  const bool log2Even = std::countr_zero(static_cast<std::uint64_t>(n)) % 2 == 0;
  // For n = 128, log2 n is 7, so the radix-4 stages go up to 64 (spans 16 and 64) and a radix-2
  // row of 64 entries follows.
  const std::int64_t radix4Length = log2Even ? n : n / 2;
  std::size_t p = 0;
  for (std::int64_t span = 16; span <= radix4Length; span *= 4) {
    const std::int64_t rowLength = span / 4;
    for (std::int64_t row = 1; row <= 3; ++row) {
      // W_span^(row*j) is taken as a power of W_n. With n = 128, span 16, row 3 and j = 3 the
      // exponent is 9 * 8 = 72, and 72/128 = 9/16. `p` runs on through all rows, so the loop order
      // fixes the layout.
      for (std::int64_t j = 0; j < rowLength; ++j) dst[p++] = root(row * j * (n / span));
    }
  }
  if (radix4Length < n) {
    for (std::int64_t j = 0; j < n / 2; ++j) dst[p++] = root(j);
  }
}

struct GroupIndexSlot {
  memory::ResettableOnce built;
  // Freed only by the release, never by a static destructor: a reader on
  // another thread may still hold the table while the process exits.
  const std::vector<std::int32_t>* table = nullptr;
};

constinit std::array<GroupIndexSlot, 17> groupIndexSlots;  // by log2 n; 4 to 16 are used

}  // namespace

std::int64_t twiddleSizeRadix4AVX2(std::int64_t n) { return preparedSize(n); }
std::int64_t twiddleSizeRadix4AVX2Complex128(std::int64_t n) { return preparedSize(n); }

void prepareTwiddleRadix4AVX2(std::int64_t n, bool inverse, std::span<Complex64> dst) { prepare(n, inverse, dst); }
void prepareTwiddleRadix4AVX2Complex128(std::int64_t n, bool inverse, std::span<Complex128> dst) {
  prepare(n, inverse, dst);
}

memory::AlignedArray<Complex64> newDIT384Sub128TwiddleC64(bool inverse) {
  auto table = memory::AllocAlignedComplex64(twiddleSizeRadix4AVX2(kSubTransformSize));
  prepareTwiddleRadix4AVX2(kSubTransformSize, inverse, table.view());
  return table;
}

memory::AlignedArray<Complex128> newDIT384Sub128TwiddleC128(bool inverse) {
  auto table = memory::AllocAlignedComplex128(twiddleSizeRadix4AVX2Complex128(kSubTransformSize));
  prepareTwiddleRadix4AVX2Complex128(kSubTransformSize, inverse, table.view());
  return table;
}

std::span<const std::int32_t> radix4GroupIndices(std::int64_t n) {
  // This comes before the slot lookup, because a power of two above 65536 would index past the 17
  // slots.
  if (!radix4Serves(n)) fatal("radix-4 group indices asked for an unserved size");
  const int log2n = std::countr_zero(static_cast<std::uint64_t>(n));
  GroupIndexSlot& slot = groupIndexSlots[static_cast<std::size_t>(log2n)];
  slot.built.Call([&] {
    const auto permutation = math::ComputePermutationIndices(n, log2n % 2 == 0 ? 4 : -24);
    // With n entries confirmed, the highest index read below, 4 * (n/4 - 1) = n - 4, is in range.
    if (!permutation || static_cast<std::int64_t>(permutation->size()) != n) {
      fatal("radix-4 group indices: no input permutation");
    }
    auto* table = new std::vector<std::int32_t>(static_cast<std::size_t>(n / 4));
    for (std::size_t g = 0; g < table->size(); ++g) (*table)[g] = static_cast<std::int32_t>((*permutation)[4 * g]);
    // The slot gets its pointer only once the table is filled.
    slot.table = table;
  });
  return *slot.table;
}

void ReleaseRadix4GroupIndices() {
  for (GroupIndexSlot& slot : groupIndexSlots) {
    // Guard and pointer go back together, so the next request for this size builds again instead
    // of reading a null table.
    slot.built.Reset([&] {
      delete slot.table;
      slot.table = nullptr;
    });
  }
}

}  // namespace tessel::kernels
