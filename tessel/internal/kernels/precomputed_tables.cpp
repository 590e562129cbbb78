/*
 * Builds the four twiddle tables as one heap object and publishes them through global spans that
 * own nothing. `built` guards the build and lets the release undo it, after which a new build can
 * follow. Readers use the spans directly, so initialisation must come before the first read.
 */
#include "tessel/internal/kernels/precomputed_tables.h"

#include "tessel/internal/kernels/radix4_avx2_twiddle.h"
#include "tessel/internal/memory/aligned.h"
#include "tessel/internal/memory/resettable_once.h"

namespace tessel::kernels {

std::span<const Complex64> dit384Sub128FwdTwiddleC64;
std::span<const Complex64> dit384Sub128InvTwiddleC64;
std::span<const Complex128> dit384Sub128FwdTwiddleC128;
std::span<const Complex128> dit384Sub128InvTwiddleC128;

namespace {

struct Sub128Twiddles {
  memory::AlignedArray<Complex64> forward64 = newDIT384Sub128TwiddleC64(false);
  memory::AlignedArray<Complex64> inverse64 = newDIT384Sub128TwiddleC64(true);
  memory::AlignedArray<Complex128> forward128 = newDIT384Sub128TwiddleC128(false);
  memory::AlignedArray<Complex128> inverse128 = newDIT384Sub128TwiddleC128(true);
};

constinit memory::ResettableOnce built;
const Sub128Twiddles* tables = nullptr;  // written by built's work and undo only

void buildPrecomputedTables() {
  // The spans are set only after all four tables exist; if an allocation throws here, they stay
  // empty.
  tables = new Sub128Twiddles;
  dit384Sub128FwdTwiddleC64 = tables->forward64.view();
  dit384Sub128InvTwiddleC64 = tables->inverse64.view();
  dit384Sub128FwdTwiddleC128 = tables->forward128.view();
  dit384Sub128InvTwiddleC128 = tables->inverse128.view();
}

void freePrecomputedTables() {
  // The spans are emptied before the delete, so none is left pointing at freed memory.
  dit384Sub128FwdTwiddleC64 = {};
  dit384Sub128InvTwiddleC64 = {};
  dit384Sub128FwdTwiddleC128 = {};
  dit384Sub128InvTwiddleC128 = {};
  delete tables;
  tables = nullptr;
}

}  // namespace

void InitializePrecomputedTables() { built.Call(buildPrecomputedTables); }

void ReleasePrecomputedTables() { built.Reset(freePrecomputedTables); }

}  // namespace tessel::kernels
