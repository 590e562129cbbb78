// The emulated 512-bit backend, slot by slot against a scalar model: the
// same IEEE operation in every slot (std::fma where the instruction fuses),
// the same bits moved by every permute, shuffle, blend and gather. Operands
// run over every triple of special values (signed zeros, infinities, NaNs
// with payloads, subnormals, extremes) and then over random ones.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tessel/internal/asm/amd64/vec_prelude.h"
#include "tessel/internal/cpu/features.h"
#include "tests/support/fft_models/vec_avx512_ops.h"

// Drives the 512-bit operations that are built from pairs of 256-bit halves and compares every
// result slot with a plain scalar computation. Operands are built once per precision; for each
// operation and round, RunEmulated fills one array, Model fills another from the same operands,
// and SameSlots compares them. RunEmulated comes first because its false return means the
// precision lacks the operation, and then neither array may be read. The vector code runs only
// after the fixture has checked the processor. RunEmulated also serves the native backend's test
// as its reference.
SUNDRIFT_TARGET_REGION_BEGIN("avx2,fma")
#include "tessel/internal/asm/amd64/vec_avx512_emulated.h"
#include "tests/support/fft_models/vec_avx512_run_op.h"
SUNDRIFT_TARGET_REGION_END()

namespace tessel::amd64::testing {

// Kept outside the unnamed namespace so that vec_avx512_native_test.cpp can call it. F32x16 is the
// pair of F32x8 halves here; its internal linkage keeps it apart from the native type of the same
// name.
bool RunEmulated(Op512 op, const Operands32& in, float out[16]) { return runOp<F32x16>(op, in, out); }
bool RunEmulated(Op512 op, const Operands64& in, double out[8]) { return runOp<F64x8>(op, in, out); }

// Indexed by the enumerator's value, so the strings must follow the order of Op512. The
// static_assert catches a missing or extra name, not two swapped ones, which would mislabel
// failures.
const char* Name(Op512 op) {
  static const char* const names[] = {
      "add",
      "sub",
      "mul",
      "fmadd",
      "fmsub",
      "fnmadd",
      "fmaddsub",
      "fmsubadd",
      "xorBits",
      "swapReIm",
      "dupRe",
      "dupIm",
      "unpackLo",
      "unpackHi",
      "shuffleBlocks<0x4E>",
      "shuffleBlocks<0xB1>",
      "shuffleBlocks<0x1B>",
      "permute",
      "permute2",
      "blend",
      "insertBlock/extractBlock",
      "combine/halves",
      "broadcast(real)",
      "broadcast(complex)",
      "broadcastBlock",
      "gatherComplex",
      "maskGatherComplex",
      "swapLanesInBlocks",
      "permuteLanes",
      "permuteLanes2",
  };
  static_assert(std::size(names) == std::size(kOps512));
  return names[static_cast<int>(op)];
}

namespace {

// Both features are needed because the region above lets the compiler use either; on a processor
// without them the vector code would fault.
bool HasAVX2AndFMA() {
  const cpu::Features f = cpu::DetectFeatures();
  return f.HasAVX2 && f.HasFMA;
}

// Operands of one precision, and the scalar model of every operation.
template <typename Real>
struct Lanes;
template <>
struct Lanes<float> {
  using Operands = Operands32;
  using Bits = std::uint32_t;
  static constexpr int kSlots = 16;
  // The subnormals are the smallest positive one and the negative one of largest magnitude;
  // 0x1.000002p0f is the next float above 1, whose products need rounding.
  static std::vector<float> specials() {
    return {0.0f,
            -0.0f,
            1.0f,
            -1.5f,
            0x1p-149f,
            -0x1.fffffcp-127f,
            std::numeric_limits<float>::max(),
            std::numeric_limits<float>::infinity(),
            -std::numeric_limits<float>::infinity(),
            std::bit_cast<float>(0x7fc12345u),
            std::bit_cast<float>(0xffa00001u),  // signalling, quieted by arithmetic
            0x1.000002p0f,
            3.1415927f};
  }
};
template <>
struct Lanes<double> {
  using Operands = Operands64;
  using Bits = std::uint64_t;
  static constexpr int kSlots = 8;
  static std::vector<double> specials() {
    return {0.0,
            -0.0,
            1.0,
            -1.5,
            0x1p-1074,
            -0x1.fffffffffffffp-1023,
            std::numeric_limits<double>::max(),
            std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity(),
            std::bit_cast<double>(0x7ff8000000012345ull),
            std::bit_cast<double>(0xfff4000000000001ull),
            0x1.0000000000001p0,
            3.141592653589793};
  }
};

// Separates operations that compute, where a NaN's payload may differ, from those that only move
// or flip bits, where even a NaN must arrive unchanged.
bool IsArithmetic(Op512 op) {
  switch (op) {
    case Op512::Add:
    case Op512::Sub:
    case Op512::Mul:
    case Op512::Fmadd:
    case Op512::Fmsub:
    case Op512::Fnmadd:
    case Op512::Fmaddsub:
    case Op512::Fmsubadd:
      return true;
    default:
      return false;
  }
}

template <typename Real>
void Model(Op512 op, const typename Lanes<Real>::Operands& in, Real* out) {
  constexpr int n = Lanes<Real>::kSlots;
  // A block is 128 bits: 4 floats or 2 doubles. Float slot 7 has blk 1, inBlock 3, unit 1 and
  // inUnit 1.
  constexpr int blockSlots = n / 4;
  constexpr int unitSlots = blockSlots / 2;  // one 64-bit unit
  auto block = [](const Real* v, int k, int s) { return v[k * blockSlots + s]; };
  for (int i = 0; i < n; ++i) {
    const Real a = in.a[i], b = in.b[i], c = in.c[i];
    const bool even = i % 2 == 0;
    const int blk = i / blockSlots, inBlock = i % blockSlots;
    const int unit = inBlock / unitSlots, inUnit = inBlock % unitSlots;
    switch (op) {
      case Op512::Add:
        out[i] = a + b;
        break;
      case Op512::Sub:
        out[i] = a - b;
        break;
      case Op512::Mul:
        out[i] = a * b;
        break;
      case Op512::Fmadd:
        out[i] = std::fma(a, b, c);
        break;
      case Op512::Fmsub:
        out[i] = std::fma(a, b, -c);
        break;
      case Op512::Fnmadd:
        out[i] = std::fma(-a, b, c);
        break;
      // Even slots subtract c and odd slots add it; Fmsubadd is the reverse. Flipping the sign of
      // c is exact, so std::fma still rounds once.
      case Op512::Fmaddsub:
        out[i] = std::fma(a, b, even ? -c : c);
        break;
      case Op512::Fmsubadd:
        out[i] = std::fma(a, b, even ? c : -c);
        break;
      // The mask operand is c, not b, and the XOR is done on integers so that no floating-point
      // rule touches the bits.
      case Op512::XorBits:
        out[i] = std::bit_cast<Real>(static_cast<typename Lanes<Real>::Bits>(
            std::bit_cast<typename Lanes<Real>::Bits>(a) ^ std::bit_cast<typename Lanes<Real>::Bits>(c)));
        break;
      // Real parts sit in even slots and imaginary parts in odd ones, so i ^ 1 finds the partner:
      // slot 5 reads slot 4.
      case Op512::SwapReIm:
        out[i] = in.a[i ^ 1];
        break;
      case Op512::DupRe:
        out[i] = in.a[i & ~1];
        break;
      case Op512::DupIm:
        out[i] = in.a[i | 1];
        break;
      // The 64-bit units are taken within each block, never across blocks. Float slot 6 is in
      // block 1, unit 1, so UnpackLo reads b[4] and UnpackHi reads b[6].
      case Op512::UnpackLo:
      case Op512::UnpackHi: {
        const int srcUnit = op == Op512::UnpackLo ? 0 : 1;
        const Real* from = unit == 0 ? in.a : in.b;
        out[i] = block(from, blk, srcUnit * unitSlots + inUnit);
        break;
      }
      case Op512::ShuffleBlocks4E:
      case Op512::ShuffleBlocksB1:
      case Op512::ShuffleBlocks1B: {
        // Two bits of imm per result block, lowest first; the lower two blocks come from a, the
        // upper two from b. 0x4E gives a's blocks 2 and 3, then b's blocks 0 and 1.
        const int imm = op == Op512::ShuffleBlocks4E ? 0x4E : op == Op512::ShuffleBlocksB1 ? 0xB1 : 0x1B;
        const int pick = (imm >> (2 * blk)) & 3;
        out[i] = block(blk < 2 ? in.a : in.b, pick, inBlock);
        break;
      }
      case Op512::Permute:
        out[i] = in.a[in.idx[i] & (n - 1)];
        break;
      case Op512::Permute2: {
        // The mask also makes a negative index valid. With 16 slots, index 20 selects b[4].
        const auto at = in.idx[i] & (2 * n - 1);
        out[i] = at < n ? in.a[at] : in.b[at - n];
        break;
      }
      case Op512::Blend:
        out[i] = ((in.mask >> i) & 1) ? b : a;
        break;
      // The result's blocks are c's 2 and 1, then b's 3 and 0; this must match the inserts and
      // extracts that runOp performs for the operation.
      case Op512::BlocksInserted: {
        const Real* from[4] = {in.c, in.c, in.b, in.b};
        const int pick[4] = {2, 1, 3, 0};
        out[i] = block(from[blk], pick[blk], inBlock);
        break;
      }
      case Op512::HalvesCombined:
        out[i] = i < n / 2 ? in.a[i + n / 2] : in.b[i - n / 2];
        break;
      case Op512::BroadcastReal:
        out[i] = in.a[3];
        break;
      case Op512::BroadcastComplex:
        out[i] = in.a[i % 2];
        break;
      case Op512::BroadcastBlock:
        out[i] = block(in.a, 2, inBlock);
        break;
      case Op512::GatherComplex:
      // Written for float only: index 7 reads slots 14 and 15, which 8 doubles do not have. A slot
      // pair whose mask bit is clear keeps b, the gather's fallback.
      case Op512::MaskGatherComplex: {
        const int k = i / 2;
        const bool take = op == Op512::GatherComplex || ((in.mask >> k) & 1);
        out[i] = take ? in.a[2 * (in.idx[k] & 7) + i % 2] : b;
        break;
      }
      case Op512::SwapLanesInBlocks:
        out[i] = in.a[i ^ 2];
        break;
      case Op512::PermuteLanes:
      case Op512::PermuteLanes2: {
        // Indices count complex elements, two slots apiece. For PermuteLanes2, 13 means b's
        // element 5, slots 10 and 11; PermuteLanes masks to 7 and so stays in a.
        const auto lane = in.idx[i / 2] & (op == Op512::PermuteLanes ? 7 : 15);
        // A pointer, not a subscripted conditional of the two arrays, which
        // GCC 12 miscompiles under -fsanitize=shift.
        const Real* from = lane < 8 ? in.a : in.b;
        out[i] = from[2 * (lane % 8) + i % 2];
        break;
      }
    }
  }
}

// Bit for bit; where the model gives NaN, any NaN (its payload may come from
// another operand when two are NaN, and std::fma picks differently).
template <typename Real>
::testing::AssertionResult SameSlots(Op512 op, const Real* want, const Real* got, int round) {
  for (int i = 0; i < Lanes<Real>::kSlots; ++i) {
    const bool nanOk = IsArithmetic(op) && std::isnan(want[i]) && std::isnan(got[i]);
    // Comparing bytes tells -0 from +0, which == would not.
    if (!nanOk && std::memcmp(&want[i], &got[i], sizeof(Real)) != 0) {
      return ::testing::AssertionFailure()
             << Name(op) << " round " << round << " slot " << i << ": want " << want[i] << " got " << got[i];
    }
  }
  return ::testing::AssertionSuccess();
}

template <typename Real>
std::vector<typename Lanes<Real>::Operands> OperandRounds() {
  using Operands = typename Lanes<Real>::Operands;
  constexpr int n = Lanes<Real>::kSlots;
  const std::vector<Real> s = Lanes<Real>::specials();
  const std::size_t triples = s.size() * s.size() * s.size();
  std::mt19937_64 rng(18);
  std::uniform_real_distribution<Real> value(-4, 4);
  std::vector<Operands> rounds;
  // With 13 specials there are 2197 triples, then at least 400 rounds' worth of slots hold random
  // values. The round where the triples run out mixes both kinds.
  for (std::size_t t = 0; t < triples + 400 * n; t += n) {
    Operands o{};
    for (int i = 0; i < n; ++i) {
      const std::size_t k = t + static_cast<std::size_t>(i);
      if (k < triples) {
        // k is read as a three-digit number in base s.size(): k = 200 gives digits 5, 2 and 1 for
        // a, b and c, so every triple occurs exactly once.
        o.a[i] = s[k % s.size()];
        o.b[i] = s[(k / s.size()) % s.size()];
        o.c[i] = s[k / (s.size() * s.size())];
      } else {
        o.a[i] = value(rng);
        o.b[i] = value(rng);
        o.c[i] = value(rng);
      }
      o.idx[i] = static_cast<std::int32_t>(rng());  // only the low bits select
    }
    o.mask = static_cast<decltype(o.mask)>(rng());
    rounds.push_back(o);
  }
  return rounds;
}

template <typename Real>
class EmulatedAVX512Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so no vector instruction is reached.
    if (!HasAVX2AndFMA()) GTEST_SKIP() << "the emulated backend runs on AVX2 and FMA";
  }
};
using Reals = ::testing::Types<float, double>;
TYPED_TEST_SUITE(EmulatedAVX512Test, Reals);

TYPED_TEST(EmulatedAVX512Test, EveryOperationMatchesTheScalarModelSlotBySlot) {
  using Real = TypeParam;
  const auto rounds = OperandRounds<Real>();
  for (const Op512 op : kOps512) {
    for (std::size_t r = 0; r < rounds.size(); ++r) {
      Real want[Lanes<Real>::kSlots];
      Real got[Lanes<Real>::kSlots];
      if (!RunEmulated(op, rounds[r], got)) break;  // no such operation in this precision
      Model<Real>(op, rounds[r], want);
      ASSERT_TRUE(SameSlots<Real>(op, want, got, static_cast<int>(r)));
    }
  }
}

// The model itself must tell a fused result from a rounded product, or the
// fused rows above would prove nothing.
TYPED_TEST(EmulatedAVX512Test, FusedOperationsRoundOnce) {
  using Real = TypeParam;
  typename Lanes<Real>::Operands o{};
  // The exact product is 1 - e * e, which rounds to 1 if rounded before the addition. Rounded
  // once, the sum keeps -e * e, a power of two in magnitude and so exactly representable.
  const Real e = std::numeric_limits<Real>::epsilon();
  for (int i = 0; i < Lanes<Real>::kSlots; ++i) {
    o.a[i] = 1 + e;
    o.b[i] = 1 - e;
    o.c[i] = -1;
  }
  Real got[Lanes<Real>::kSlots];
  ASSERT_TRUE(RunEmulated(Op512::Fmadd, o, got));
  for (int i = 0; i < Lanes<Real>::kSlots; ++i) EXPECT_EQ(got[i], -e * e) << i;  // a plain product gives 0
}

}  // namespace
}  // namespace tessel::amd64::testing
