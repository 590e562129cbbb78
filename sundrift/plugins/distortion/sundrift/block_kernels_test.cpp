// The block kernels against the per-sample path, bit for bit: outputs and
// every filter state, over every curve, factor and order the table names,
// in all three editions, with parameters changing between the chunks of a
// block as the binding cuts it, filters prepared anew, inputs from the
// subnormal range to ones that blow the filters up, and silence.

#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "base/format.h"
#include "sundrift/plugins/distortion/sundrift/block_kernels.h"
#include "sundrift/plugins/distortion/sundrift/editions.h"
#include "sundrift/plugins/distortion/sundrift/processor.h"
#include "sundrift/plugins/distortion/sundrift/processor_test_block.h"

namespace sundrift {
namespace {

using testing::Block;
using testing::noise;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct Setting {
  std::uint8_t edition;
  int curve;
  int factor;
  int order;
};

// The plain values a chunk runs with.
struct ChunkValues {
  std::size_t length;
  double factor;
  double order;
  double decibels;
  double curve;
};

// Sets what the edition has of `v`, as automation would.
void apply(processor& p, const ChunkValues& v) {
  const EditionFacts& facts = editionFacts(p.Edition());
  std::size_t id = 0;
  p.Controls()[id++]->SetPlain(v.factor);
  if (facts.hasOrder) p.Controls()[id++]->SetPlain(v.order);
  p.Controls()[id++]->SetPlain(v.decibels);
  if (facts.hasCurve) p.Controls()[id++]->SetPlain(v.curve);
}

// Inputs of every kind the effect meets: noise, silence, values near and
// below the flush threshold and the 32-bit subnormal range, and values
// that overflow the filters or are not numbers.
std::vector<float> input(int kind, std::size_t n, std::uint64_t seed) {
  std::vector<float> x = noise(n, 1.5, seed);
  switch (kind) {
    case 0:
      break;
    case 1:
      for (std::size_t j = 0; j < n; ++j) {
        const float specials[] = {1e-40f, -1e-45f, 3e-31f, -2e-30f, 1e30f, -kInf, kNaN, 2e4f, 0.0f, -0.0f};
        if (j % 7 == 3) x[j] = specials[(j / 7) % std::size(specials)];
      }
      break;
    case 2:
      x.assign(n, 0.0f);
      break;
    default:
      for (float& v : x) v *= 1e-36f;  // subnormal and tiny values
      break;
  }
  return x;
}

// The samples' bits, every NaN as one: a NaN input gives a NaN output at
// oversampling 1, and which NaN an operation of two NaNs passes on follows
// the compiler's choice of operand order, in the per-sample code as much as
// in the kernels.
std::vector<std::uint32_t> bits(const std::vector<float>& v) {
  std::vector<std::uint32_t> b(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) b[i] = std::isnan(v[i]) ? 0x7FC00000u : std::bit_cast<std::uint32_t>(v[i]);
  return b;
}

void expectSameFilterStates(const processor& kernels, const processor& reference) {
  for (int ch = 0; ch < 2; ++ch) {
    const resampler& a = kernels.Filters(ch);
    const resampler& b = reference.Filters(ch);
    for (const auto& [fa, fb] : {std::pair{&a.up, &b.up}, std::pair{&a.down, &b.down}}) {
      for (std::size_t s = 0; s < fa->pairs.size(); ++s) {
        ASSERT_EQ(std::bit_cast<std::uint64_t>(fa->pairs[s].d0), std::bit_cast<std::uint64_t>(fb->pairs[s].d0))
            << "channel " << ch << " section " << s;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(fa->pairs[s].d1), std::bit_cast<std::uint64_t>(fb->pairs[s].d1))
            << "channel " << ch << " section " << s;
      }
    }
  }
}

// Runs the same chunks through both paths and compares every output bit and
// every filter state after each chunk.
void expectSameBits(std::uint8_t edition, const std::vector<std::vector<ChunkValues>>& blocks) {
  auto kernels = newProcessor(edition);
  auto reference = newProcessor(edition);
  ASSERT_TRUE(kernels->Initialize(48000, 512).ok());
  ASSERT_TRUE(reference->Initialize(48000, 512).ok());
  const auto channels = static_cast<std::size_t>(editionFacts(edition).channels);
  std::uint64_t seed = 1;
  Block k(channels, channels, 0), r(channels, channels, 0);
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    for (const ChunkValues& v : blocks[b]) {
      apply(*kernels, v);
      apply(*reference, v);
      for (std::size_t ch = 0; ch < channels; ++ch) {
        k.in[ch] = input(static_cast<int>(b % 4), v.length, seed++);
        k.out[ch].assign(v.length, 7.0f);
      }
      r.in = k.in;
      r.out = k.out;
      k.bind(static_cast<int64_t>(v.length));
      r.bind(static_cast<int64_t>(v.length));
      kernels->ProcessAudio(k.ctx);
      reference->ProcessAudioReference(r.ctx);
      for (std::size_t ch = 0; ch < channels; ++ch) ASSERT_EQ(bits(k.out[ch]), bits(r.out[ch])) << "block " << b;
      ASSERT_NO_FATAL_FAILURE(expectSameFilterStates(*kernels, *reference)) << "block " << b;
    }
  }
}

TEST(BlockKernels, TheCpuRunsThem) { EXPECT_TRUE(blockKernelsRun()); }

TEST(BlockKernels, SameBitsAsThePerSamplePathForEveryCurveFactorAndOrder) {
  const int kFactors[] = {1, 2, 3, 8, 16};
  const int kOrders[] = {1, 2, 15, 16};
  std::vector<Setting> settings;
  for (std::uint8_t edition = 0; edition < kEditions.size(); ++edition) {
    const EditionFacts& facts = kEditions[edition];
    for (int curve = 0; curve <= facts.lastCurve; ++curve) {
      for (const int factor : kFactors) {
        if (factor > facts.largestFactor) continue;
        for (const int order : kOrders) {
          if (!facts.hasOrder && order != kOrders[0]) continue;
          settings.push_back({edition, curve, factor, order});
        }
      }
    }
  }
  for (const Setting& s : settings) {
    SCOPED_TRACE(base::format("edition %d curve %d F %d N %d", s.edition, s.curve, s.factor, s.order));
    const auto F = static_cast<double>(s.factor);
    const auto N = static_cast<double>(s.order);
    const auto c = static_cast<double>(s.curve);
    // Chunks as the binding cuts a block at its parameter points: the gain
    // moves at every one; in the last block the factor and order change
    // too, and back, so the filters are prepared anew twice.
    const std::vector<ChunkValues> steady = {
        {37, F, N, 6, c}, {1, F, N, -15, c}, {82, F, N, 15, c}, {0, F, N, 0, c}, {80, F, N, 3.3, c}};
    const double otherFactor = s.factor == 1 ? 2 : 1;
    const std::vector<ChunkValues> moving = {{50, F, N, 12, c}, {70, otherFactor, 17 - N, 12, c}, {80, F, N, -4, c}};
    ASSERT_NO_FATAL_FAILURE(expectSameBits(s.edition, {steady, steady, steady, steady, moving}));
  }
}

// A host may run its audio thread with another rounding mode or with
// subnormals flushed: both paths then compute in that environment, and
// round to 32-bit as the default one does.
TEST(BlockKernels, SameBitsInAnyFloatingPointEnvironment) {
  const unsigned kEnvironments[] = {0x1F80 | 0x6000 /* toward zero */, 0x1F80 | 0x4000 /* upward */,
                                    0x1F80 | 0x8040 /* flush to zero, subnormals as zero */};
  // Restores the environment however the test ends.
  struct Restore {
    unsigned csr = _mm_getcsr();
    ~Restore() { _mm_setcsr(csr); }
  } restore;
  for (const unsigned csr : kEnvironments) {
    for (const int factor : {1, 3}) {
      for (const int curve : {0, 2, 9, 17, 24}) {
        SCOPED_TRACE(base::format("MXCSR %d F %d curve %d", csr, factor, curve));
        const double c = curve, F = factor;
        const std::vector<ChunkValues> chunks = {{200, F, 16, 6, c}, {57, F, 16, 15, c}};
        _mm_setcsr(csr);
        ASSERT_NO_FATAL_FAILURE(expectSameBits(1, {chunks, chunks, chunks, chunks}));
        _mm_setcsr(restore.csr);
      }
    }
  }
}

// Stereo blocks whose channels hold different lengths, and buffers that
// meet each other: what the kernels can't do together they leave to the
// per-sample path, with the same result.
TEST(BlockKernels, UnevenAndSharedBuffersKeepThePerSampleResult) {
  for (const int factor : {1, 3, 16}) {
    SCOPED_TRACE(factor);
    auto kernels = newProcessor(1);
    auto reference = newProcessor(1);
    for (processor* p : {kernels.get(), reference.get()}) {
      ASSERT_TRUE(p->Initialize(44100, 512).ok());
      p->Controls()[0]->SetPlain(factor);
      p->Controls()[3]->SetPlain(20);
    }
    // Channel 0 holds 100 input samples, channel 1 all 300.
    Block k(2, 2, 300, 7.0f), r(2, 2, 300, 7.0f);
    k.in[0] = noise(100, 2.0, 3);
    k.in[1] = noise(300, 2.0, 4);
    r.in = k.in;
    k.bind(300);
    r.bind(300);
    kernels->ProcessAudio(k.ctx);
    reference->ProcessAudioReference(r.ctx);
    EXPECT_EQ(bits(k.out[0]), bits(r.out[0]));
    EXPECT_EQ(bits(k.out[1]), bits(r.out[1]));
    ASSERT_NO_FATAL_FAILURE(expectSameFilterStates(*kernels, *reference));

    // Channel 0's output is channel 1's input, one sample on.
    for (auto [p, run] : {std::pair{kernels.get(), &processor::ProcessAudio},
                          std::pair{reference.get(), &processor::ProcessAudioReference}}) {
      std::vector<float> shared = noise(301, 1.0, 5);
      std::vector<float> in0 = noise(300, 1.0, 6), out1(300);
      plexa::process::Context ctx(512, nullptr);
      ctx.Input.emplace_back(in0);
      ctx.Input.emplace_back(std::span<float>(shared).first(300));
      ctx.Output.emplace_back(std::span<float>(shared).subspan(1));
      ctx.Output.emplace_back(out1);
      ctx.SetNumSamples(300);
      (p->*run)(ctx);
      if (p == kernels.get()) {
        k.out = {shared, out1};
      } else {
        EXPECT_EQ(bits(k.out[0]), bits(shared));
        EXPECT_EQ(bits(k.out[1]), bits(out1));
      }
    }
    ASSERT_NO_FATAL_FAILURE(expectSameFilterStates(*kernels, *reference));
  }
}

}  // namespace
}  // namespace sundrift
