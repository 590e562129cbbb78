/*
 * Runs the radix-4 AVX2 transforms and keeps the input-order tables they read. Each codelet is one
 * instance of radix4Driver, which rejects an unserved size, picks the scale, fetches the group
 * table for n and hands everything to the kernel of its precision. The tables sit in one
 * process-wide array of slots indexed by log2 n, filled on first use and shared by both precisions
 * and both directions. A release empties the slots, so spans handed out earlier must be out of use
 * by then.
 */
#include "tessel/internal/asm/amd64/radix4_avx2_amd64.h"

#include <array>
#include <bit>
#include <type_traits>
#include <vector>

#include "tessel/internal/asm/amd64/radix4_avx2.h"
#include "tessel/internal/math/permutation.h"
#include "tessel/internal/memory/resettable_once.h"

namespace tessel::amd64 {
namespace {

constexpr int kSlots = 17;  // by log2 n; 4 to 16 are used

// The pointer changes only inside built's Call or Reset, so a reader must go through Call before
// it dereferences table.
struct GroupIndexSlot {
  memory::ResettableOnce built;
  // Freed only by the release, never by a static destructor: a reader on
  // another thread may still hold the table while the process exits.
  const std::vector<std::int32_t>* table = nullptr;
};

// Constant initialisation makes the slots usable even by a codelet called from another file's
// static initialiser.
constinit std::array<GroupIndexSlot, kSlots> groupIndexSlots;

// A power of two tested without a population count, which without POPCNT in
// the baseline is a library call on every codelet call.
bool servedSize(std::int64_t n) { return n >= 16 && n <= 65536 && (n & (n - 1)) == 0; }

// Holds only for a nonzero power of two; zero would give 64, far past the last slot.
int log2Of(std::int64_t n) { return std::countr_zero(static_cast<std::uint64_t>(n)); }

// The largest power of four dividing n: 64 stays 64, while 32 has the odd exponent 5 and gives 16,
// leaving a factor of 2.
std::int64_t radix4Length(std::int64_t n) { return log2Of(n) % 2 == 0 ? n : n / 2; }

template <typename C>
bool runKernel(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch,
               std::span<const std::int32_t> groups, std::int64_t c, bool inverse, bool fused, RealOfT<C> scale) {
  // The branch must be constexpr: spans of C do not convert to those of the other precision's
  // kernel, so a plain if would not compile.
  if constexpr (std::is_same_v<C, Complex64>) {
    return amd64::Radix4Complex64Asm(dst, src, twiddle, scratch, groups, c, inverse, fused, scale);
  } else {
    return amd64::Radix4Complex128Asm(dst, src, twiddle, scratch, groups, c, inverse, fused, scale);
  }
}

// The inverse scale: the quotient 1/n in the codelet's precision.
template <typename C>
RealOfT<C> inverseScale(std::int64_t n) {
  using Real = RealOfT<C>;
  // Exact in both precisions, because n is a power of two up to 65536: n = 16 gives 0.0625.
  return Real{1} / static_cast<Real>(n);
}

template <typename C, bool Inverse, bool Fused>
bool radix4Driver(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch) {
  const auto n = static_cast<std::int64_t>(src.size());
  // This test must precede the table lookup, which is fatal for an unserved size where a codelet
  // has to return false.
  if (!servedSize(n)) return false;
  const RealOfT<C> scale = Inverse ? inverseScale<C>(n) : RealOfT<C>{1};
  return runKernel(dst, src, twiddle, scratch, radix4GroupIndices(n), radix4Length(n), Inverse, Fused, scale);
}

}  // namespace

std::span<const std::int32_t> radix4GroupIndices(std::int64_t n) {
  if (!servedSize(n)) fatal("radix-4 group indices asked for an unserved size");
  GroupIndexSlot& slot = groupIndexSlots[static_cast<std::size_t>(log2Of(n))];
  slot.built.Call([&] {
    const auto permutation = math::ComputePermutationIndices(n, log2Of(n) % 2 == 0 ? 4 : -24);
    if (!permutation || static_cast<std::int64_t>(permutation->size()) != n) {
      fatal("radix-4 group indices: no input permutation");
    }
    auto* table = new std::vector<std::int32_t>(static_cast<std::size_t>(n / 4));
    // Only the first of each four permutation entries is kept. For n = 16 entries 0, 4, 8 and 12
    // of the base-4 digit reversal give the table 0, 1, 2, 3.
    for (std::size_t g = 0; g < table->size(); ++g) (*table)[g] = static_cast<std::int32_t>((*permutation)[4 * g]);
    slot.table = table;
  });
  return *slot.table;
}

void ReleaseRadix4GroupIndices() {
  for (GroupIndexSlot& slot : groupIndexSlots) {
    slot.built.Reset([&] {
      // Deleting null does nothing, so a slot that was never filled needs no test of its own.
      delete slot.table;
      slot.table = nullptr;
    });
  }
}

// In this and the codelets below the template flags are Inverse, then Fused.
bool forwardRadix4AVX2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return radix4Driver<Complex64, false, false>(dst, src, twiddle, scratch);
}
bool inverseRadix4AVX2Complex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return radix4Driver<Complex64, true, false>(dst, src, twiddle, scratch);
}
bool forwardRadix4AVX2FusedComplex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                     std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return radix4Driver<Complex64, false, true>(dst, src, twiddle, scratch);
}
bool inverseRadix4AVX2FusedComplex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                     std::span<const Complex64> twiddle, std::span<Complex64> scratch) {
  return radix4Driver<Complex64, true, true>(dst, src, twiddle, scratch);
}

bool forwardRadix4AVX2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return radix4Driver<Complex128, false, false>(dst, src, twiddle, scratch);
}
bool inverseRadix4AVX2Complex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                 std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return radix4Driver<Complex128, true, false>(dst, src, twiddle, scratch);
}
bool forwardRadix4AVX2FusedComplex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                      std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return radix4Driver<Complex128, false, true>(dst, src, twiddle, scratch);
}
bool inverseRadix4AVX2FusedComplex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                      std::span<const Complex128> twiddle, std::span<Complex128> scratch) {
  return radix4Driver<Complex128, true, true>(dst, src, twiddle, scratch);
}

}  // namespace tessel::amd64
