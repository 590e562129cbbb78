#include "tessel/internal/fft/mixed_radix.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "tessel/internal/cpu/features.h"
#include "tessel/internal/fft/column_butterfly.h"
#include "tessel/internal/fft/complex_mul_scale.h"
#include "tessel/internal/fft/leaf_twiddle.h"
#include "tessel/internal/fft/mixed_radix_hooks.h"
#include "tessel/internal/fft/mixed_radix_stage.h"
#include "tessel/internal/fft/scratch_pool.h"
#include "tessel/internal/fft/stage_twiddle.h"
#include "tessel/internal/kernels/directed_arith.h"
#include "tessel/internal/kernels/prepared_twiddle_cache.h"
#include "tessel/internal/kernels/thread_blocks.h"
#include "tessel/internal/memory/aligned.h"
#include "tessel/internal/registry/codelet_registry.h"

namespace tessel::fft {
namespace {

// The package state and routines of one precision.
template <typename C>
struct Precision;

template <>
struct Precision<Complex64> {
  static ScratchPool<Complex64>& pool() { return mrScratchPool64; }
  static RecursiveStepFunc<Complex64> recursiveStep() { return recursiveStep64; }
  static kernels::preparedTwiddleCache<Complex64>& preparedCache() { return kernels::preparedTwiddleCache64; }
  static constexpr auto alloc = &memory::AllocAlignedComplex64;
  static constexpr auto leafTwiddle = &leafTwiddle64;
  static constexpr auto stageTwiddle = &stageTwiddle64;
  static constexpr auto stage = &mixedRadixStageComplex64;
  static constexpr auto scale = &ScaleComplex64InPlace;
};

template <>
struct Precision<Complex128> {
  static ScratchPool<Complex128>& pool() { return mrScratchPool128; }
  static RecursiveStepFunc<Complex128> recursiveStep() { return recursiveStep128; }
  static kernels::preparedTwiddleCache<Complex128>& preparedCache() { return kernels::preparedTwiddleCache128; }
  static constexpr auto alloc = &memory::AllocAlignedComplex128;
  static constexpr auto leafTwiddle = &leafTwiddle128;
  static constexpr auto stageTwiddle = &stageTwiddle128;
  static constexpr auto stage = &mixedRadixStageComplex128;
  static constexpr auto scale = &ScaleComplex128InPlace;
};

[[noreturn]] void radixFault(std::int64_t r) {
  fatal("mixed-radix driver cannot execute radix " + std::to_string(r) + " (scheduler/driver contract violation)");
}
[[noreturn]] void planFault() { fatal("mixed-radix plan step out of range"); }
[[noreturn]] void viewFault() { fatal("mixed-radix step view outside its array"); }

// Whether a view holds `count` elements; a count that overflowed holds never.
template <typename T>
bool holds(std::span<T> view, std::int64_t count, bool overflowed = false) {
  return !overflowed && count >= 0 && view.size() >= static_cast<std::size_t>(count);
}

// Elements a strided view must hold to reach element (n-1)*stride.
bool stridedReach(std::int64_t n, std::int64_t stride, std::int64_t& count) {
  return !__builtin_mul_overflow(n - 1, stride, &count) && !__builtin_add_overflow(count, 1, &count);
}

// The checks of a step of length n > 1 against its record and views, so no
// index below leaves its array. Radix 0 and 1 (and below) never reach a
// division.
template <typename C>
void checkStep(std::span<C> dst, std::span<const C> src, std::span<C> scratch, const mixedRadixPlanStep<C>& step) {
  if (step.radices.empty()) planFault();
  const std::int64_t r = step.radices[0];
  if (r < 2) radixFault(r);
  // With one radix left n must be r (no division on the leaf steps).
  const bool divides = step.radices.size() == 1 ? step.n == r : step.n % r == 0;
  if (step.stride < 1 || step.twiddleStride < 1 || !divides) planFault();
  std::int64_t srcCount = 0;
  std::int64_t twiddleCount = 0;
  const bool srcOverflow = !stridedReach(step.n, step.stride, srcCount);
  const bool twiddleOverflow = __builtin_mul_overflow(step.n, step.twiddleStride, &twiddleCount);
  if (!holds(dst, step.n) || !holds(scratch, step.n) || !holds(src, srcCount, srcOverflow) ||
      !holds(step.twiddles, twiddleCount, twiddleOverflow)) {
    viewFault();
  }
}

// Columns 0 .. m-1 of a combine whose twiddles come from the shared table:
// row j, column k takes twiddles[j*k*twiddleStride], conjugated inverse. All
// of a column's inputs are read before its outputs are written, so `in` may
// be dst itself.
template <bool Forward, int R, typename C>
void sharedTwiddleColumns(std::span<C> dst, std::span<const C> in, std::span<const C> twiddles, std::int64_t m,
                          std::int64_t twiddleStride) {
  for (std::int64_t k = 0; k < m; ++k) {
    const std::int64_t b = k * twiddleStride;
    std::array<C, R> x;
    x[0] = in[k];
    for (int j = 1; j < R; ++j) x[j] = kernels::twiddled<Forward>(in[k + j * m], twiddles[j * b]);
    columnButterfly<Forward, R>(x);
    for (int q = 0; q < R; ++q) dst[k + q * m] = x[q];
  }
}

template <typename C>
void runSharedTwiddleColumns(std::span<C> dst, std::span<const C> in, std::span<const C> twiddles, std::int64_t m,
                             std::int64_t twiddleStride, std::int64_t radix, bool inverse) {
  withCombineRadix(radix, [&]<int R>() {
    if (inverse) {
      sharedTwiddleColumns<false, R>(dst, in, twiddles, m, twiddleStride);
    } else {
      sharedTwiddleColumns<true, R>(dst, in, twiddles, m, twiddleStride);
    }
  });
}

bool isWideRadix(std::int64_t r) { return r == 7 || r == 8 || r == 11; }

template <typename C>
void wideScalarStage(std::span<C> dst, std::span<const C> in, std::span<const C> twiddles, std::int64_t m,
                     std::int64_t twiddleStride, std::int64_t radix, bool inverse) {
  if (m < 0 || twiddleStride < 0) viewFault();
  if (m == 0) return;
  if (!isWideRadix(radix)) radixFault(radix);
  // Column k of row j reads in[k + j*m] and twiddles[j*k*twiddleStride].
  std::int64_t count = 0;
  std::int64_t twiddleCount = 0;
  const bool overflow = __builtin_mul_overflow(radix, m, &count);
  const bool twiddleOverflow = __builtin_mul_overflow(radix - 1, m - 1, &twiddleCount) ||
                               __builtin_mul_overflow(twiddleCount, twiddleStride, &twiddleCount) ||
                               __builtin_add_overflow(twiddleCount, 1, &twiddleCount);
  if (!holds(dst, count, overflow) || !holds(in, count, overflow) ||
      !holds(twiddles, twiddleCount, twiddleOverflow)) {
    viewFault();
  }
  runSharedTwiddleColumns(dst, in, twiddles, m, twiddleStride, radix, inverse);
}

template <typename C>
void scalarStep(std::span<C> dst, std::span<const C> src, std::span<C> scratch,
                const mixedRadixPlanStep<C>& record) {
  const mixedRadixPlanStep<C> step = record;
  if (step.n < 1) planFault();
  if (step.n == 1) {
    if (dst.empty() || src.empty()) viewFault();
    dst[0] = src[0];
    return;
  }
  checkStep(dst, src, scratch, step);
  const std::int64_t r = step.radices[0];
  const std::int64_t m = step.n / r;
  const bool last = step.radices.size() == 1;

  if (last) {
    for (std::int64_t i = 0; i < r; ++i) dst[i * m] = src[i * step.stride];
  } else {
    const mixedRadixPlanStep<C> child{m,
                                      step.stride * r,
                                      step.twiddleStride * r,
                                      step.radices.subspan(1),
                                      step.twiddles,
                                      step.inverse,
                                      step.leaf};
    const RecursiveStepFunc<C> recurse = Precision<C>::recursiveStep();
    for (std::int64_t i = 0; i < r; ++i) {
      recurse(scratch.subspan(i * m), src.subspan(i * step.stride), dst.subspan(i * m), child);
    }
  }

  const std::span<C> in = last ? dst : scratch;
  const auto twiddleCount = static_cast<std::int64_t>(step.twiddles.size());
  const std::span<const C> table =
      Precision<C>::stageTwiddle(step.n, r, step.twiddleStride, twiddleCount, step.inverse);
  if (!table.empty()) {
    Precision<C>::stage(dst, in, table, step.n, m, r, step.inverse);
    return;
  }
  const std::span<const C> input(in);
  if (isWideRadix(r)) {
    wideScalarStage(dst, input, step.twiddles, m, step.twiddleStride, r, step.inverse);
    return;
  }
  // Radix 2 to 5; m >= 1 here, so another radix faults at the first column.
  if (r > 5) radixFault(r);
  runSharedTwiddleColumns(dst, input, step.twiddles, m, step.twiddleStride, r, step.inverse);
}

// A buffer from getMRScratch, back in its pool on every way out.
template <typename C>
class BorrowedScratch {
 public:
  explicit BorrowedScratch(std::int64_t n);
  ~BorrowedScratch() { Precision<C>::pool().put(std::move(buffer_)); }
  BorrowedScratch(const BorrowedScratch&) = delete;
  BorrowedScratch& operator=(const BorrowedScratch&) = delete;
  std::span<C> view() { return *buffer_; }

 private:
  std::unique_ptr<std::vector<C>> buffer_;
};

template <typename C>
std::unique_ptr<std::vector<C>> getMRScratch(std::int64_t n) {
  if (n < 0) fatal("mixed-radix scratch of negative length");
  std::unique_ptr<std::vector<C>> buffer = Precision<C>::pool().take();
  const auto length = static_cast<std::size_t>(n);
  if (buffer->capacity() < length) {
    *buffer = std::vector<C>(length);
  } else {
    buffer->resize(length);
  }
  return buffer;
}

template <typename C>
BorrowedScratch<C>::BorrowedScratch(std::int64_t n) : buffer_(getMRScratch<C>(n)) {}

// The twiddles a leaf of one entry, length and direction is handed: the
// prepared table (empty when the entry has none) and, once asked for, the
// cached forward table of the length. Both are published tables that stay
// as long as the thread's state does.
template <typename C>
struct LeafTwiddles {
  std::int64_t n = 0;  // no leaf has n = 0: a free slot
  bool inverse = false;
  const char* signature = nullptr;  // the entry's static text
  std::size_t signatureLength = 0;
  registry::TwiddleSizeFunc twiddleSize = nullptr;
  registry::PrepareTwiddleFunc<C> prepareTwiddle = nullptr;
  std::span<const C> prepared;
  std::span<const C> standard;

  bool serves(const registry::CodeletEntry<C>& leaf, std::int64_t length, bool inverseStep) const {
    return n == length && inverse == inverseStep && signature == leaf.Signature.data() &&
           signatureLength == leaf.Signature.size() && twiddleSize == leaf.TwiddleSize &&
           prepareTwiddle == leaf.PrepareTwiddle;
  }
};

// A thread's leaf-step state (a block of thread_blocks.h): the codelet's
// scratch and the gathered twiddles, each grown to the longest leaf the thread
// ran, and the twiddles of its last few kinds of leaf. After a thread's first
// leaf of a kind, a leaf step takes no lock, allocates nothing and searches
// no cache.
template <typename C>
struct LeafThreadState {
  memory::AlignedArray<C> scratch;
  memory::AlignedArray<C> gathered;
  std::array<LeafTwiddles<C>, 4> twiddles;
  std::size_t nextSlot = 0;
  bool inUse = false;  // a leaf codelet that runs the driver itself borrows from the pools
};

template <typename C>
std::span<C> grownTo(memory::AlignedArray<C>& buffer, std::int64_t n) {
  if (static_cast<std::int64_t>(buffer.size()) < n) buffer = Precision<C>::alloc(n);
  return buffer.view().first(static_cast<std::size_t>(n));
}

template <typename C>
LeafTwiddles<C>& leafTwiddles(LeafThreadState<C>& state, const registry::CodeletEntry<C>& leaf, std::int64_t n,
                              bool inverse) {
  for (LeafTwiddles<C>& known : state.twiddles) {
    if (known.serves(leaf, n, inverse)) return known;
  }
  LeafTwiddles<C>& slot = state.twiddles[state.nextSlot];
  state.nextSlot = (state.nextSlot + 1) % state.twiddles.size();
  slot = LeafTwiddles<C>{n,
                         inverse,
                         leaf.Signature.data(),
                         leaf.Signature.size(),
                         leaf.TwiddleSize,
                         leaf.PrepareTwiddle,
                         Precision<C>::preparedCache().get(n, inverse, leaf.Signature, leaf.TwiddleSize,
                                                           leaf.PrepareTwiddle, Precision<C>::alloc),
                         {}};
  return slot;
}

// The thread's buffers for one leaf step, or pooled ones when the thread's
// are taken by a leaf step further up the same call.
template <typename C>
class LeafBuffers {
 public:
  explicit LeafBuffers(LeafThreadState<C>& state) : state_(state), own_(!state.inUse) { state_.inUse = true; }
  ~LeafBuffers() {
    if (own_) state_.inUse = false;
  }
  LeafBuffers(const LeafBuffers&) = delete;
  LeafBuffers& operator=(const LeafBuffers&) = delete;

  std::span<C> scratch(std::int64_t n) { return own_ ? grownTo(state_.scratch, n) : pooledScratch_.emplace(n).view(); }
  std::span<C> gathered(std::int64_t n) {
    return own_ ? grownTo(state_.gathered, n) : pooledGathered_.emplace(n).view();
  }

 private:
  LeafThreadState<C>& state_;
  const bool own_;
  std::optional<BorrowedScratch<C>> pooledScratch_;
  std::optional<BorrowedScratch<C>> pooledGathered_;
};

// Steps 3 to 5 of a leaf: the leaf codelet on `in` with its twiddles, into
// dst; false when it refused.
template <typename C>
bool runLeaf(std::span<C> dst, std::span<const C> in, const mixedRadixPlanStep<C>& step) {
  const registry::CodeletEntry<C>& leaf = *step.leaf;
  const std::int64_t n = step.n;
  const auto count = static_cast<std::size_t>(n);
  LeafThreadState<C>& state = kernels::threadBlock<LeafThreadState<C>>();
  LeafTwiddles<C>& known = leafTwiddles(state, leaf, n, step.inverse);
  LeafBuffers<C> buffers(state);
  std::span<const C> twiddle = known.prepared;
  if (twiddle.empty()) {
    if (step.twiddles.size() == count * static_cast<std::size_t>(step.twiddleStride)) {
      if (known.standard.empty()) known.standard = Precision<C>::leafTwiddle(n);
      twiddle = known.standard;
    } else {
      const std::span<C> own = buffers.gathered(n);
      for (std::size_t j = 0; j < count; ++j) own[j] = step.twiddles[j * step.twiddleStride];
      twiddle = own;
    }
  }
  const CodeletFunc<C> codelet = step.inverse ? leaf.Inverse : leaf.Forward;
  return codelet != nullptr && codelet(dst, in, twiddle, buffers.scratch(n));
}

template <typename C>
void leafStep(std::span<C> dst, std::span<const C> src, std::span<C> scratch, const mixedRadixPlanStep<C>& record) {
  const mixedRadixPlanStep<C> step = record;
  // A one-point step is a copy whatever the leaf.
  if (step.leaf == nullptr || step.radices.size() != 1 || step.n <= 1) {
    scalarStep(dst, src, scratch, step);
    return;
  }
  checkStep(dst, src, scratch, step);
  const std::int64_t n = step.n;
  const auto count = static_cast<std::size_t>(n);

  std::span<const C> in = src.first(count);
  if (step.stride != 1) {
    for (std::size_t j = 0; j < count; ++j) scratch[j] = src[j * step.stride];
    in = scratch.first(count);
  }

  if (runLeaf(dst.first(count), in, step)) {
    // Undo the codelet's 1/n: the driver's inverse is unnormalised.
    if (step.inverse) Precision<C>::scale(dst.first(count), static_cast<RealOfT<C>>(n));
    return;
  }
  scalarStep(dst, src, scratch, step);
}

}  // namespace

void mixedRadixRecursivePingPongComplex64(std::span<Complex64> dst, std::span<const Complex64> src,
                                          std::span<Complex64> scratch, const mixedRadixPlanStep64& step) {
  scalarStep(dst, src, scratch, step);
}
void mixedRadixRecursivePingPongComplex128(std::span<Complex128> dst, std::span<const Complex128> src,
                                           std::span<Complex128> scratch, const mixedRadixPlanStep128& step) {
  scalarStep(dst, src, scratch, step);
}

void mixedRadixRecursivePingPongComplex64AVX2(std::span<Complex64> dst, std::span<const Complex64> src,
                                              std::span<Complex64> scratch, const mixedRadixPlanStep64& step) {
  leafStep(dst, src, scratch, step);
}
void mixedRadixRecursivePingPongComplex128AVX2(std::span<Complex128> dst, std::span<const Complex128> src,
                                               std::span<Complex128> scratch, const mixedRadixPlanStep128& step) {
  leafStep(dst, src, scratch, step);
}

void mixedRadixWideScalarStageComplex64(std::span<Complex64> dst, std::span<const Complex64> in,
                                        std::span<const Complex64> twiddles, std::int64_t m,
                                        std::int64_t twiddleStride, std::int64_t radix, bool inverse) {
  wideScalarStage(dst, in, twiddles, m, twiddleStride, radix, inverse);
}
void mixedRadixWideScalarStageComplex128(std::span<Complex128> dst, std::span<const Complex128> in,
                                         std::span<const Complex128> twiddles, std::int64_t m,
                                         std::int64_t twiddleStride, std::int64_t radix, bool inverse) {
  wideScalarStage(dst, in, twiddles, m, twiddleStride, radix, inverse);
}

namespace {

template <typename C>
const registry::CodeletEntry<C>* leafEntry(const registry::CodeletRegistry<C>& registry, std::int64_t size) {
  const registry::CodeletEntry<C>* entry = registry.Lookup(size, cpu::DetectFeatures());
  if (entry == nullptr || entry->SIMDLevel < SIMDLevel::AVX2 || entry->Forward == nullptr ||
      entry->Inverse == nullptr) {
    return nullptr;
  }
  return entry;
}

}  // namespace

const registry::CodeletEntry<Complex64>* mixedRadixCodelet64(std::int64_t size) {
  return leafEntry(registry::Registry64, size);
}
const registry::CodeletEntry<Complex128>* mixedRadixCodelet128(std::int64_t size) {
  return leafEntry(registry::Registry128, size);
}

std::unique_ptr<std::vector<Complex64>> getMRScratch64(std::int64_t n) { return getMRScratch<Complex64>(n); }
std::unique_ptr<std::vector<Complex128>> getMRScratch128(std::int64_t n) { return getMRScratch<Complex128>(n); }

}  // namespace tessel::fft
