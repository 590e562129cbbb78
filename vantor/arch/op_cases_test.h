#pragma once
// Test support shared by the kernel packages' tests: a workspace of guarded
// buffers, one case per registry slot that runs the slot on the workspace, and
// checks that compare two entries' effects bit for bit.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "vantor/internal/registry/contract.h"
#include "vantor/internal/registry/op_entry.h"

namespace vantor::optest {

using registry::OpEntry;

inline constexpr std::size_t kMaxArgs = 7;
using Lengths = std::array<std::size_t, kMaxArgs>;

inline Lengths sameLengths(std::size_t n) {
  Lengths len;
  len.fill(n);
  return len;
}

// Random operands of every magnitude and sign, with zeros, subnormals and
// infinities among them, but no NaN so that NaN payloads never depend on
// operand order.
inline double randomDouble(std::mt19937_64& rng) {
  const std::uint64_t pick = rng() % 32;
  if (pick == 0) return (rng() & 1) ? 0.0 : -0.0;
  if (pick == 1) return ((rng() & 1) ? 1 : -1) * std::ldexp(double(rng() % 1000 + 1), -1074);
  if (pick == 2) return (rng() & 1) ? INFINITY : -INFINITY;
  std::uniform_real_distribution<double> mantissa(-2.0, 2.0);
  std::uniform_int_distribution<int> exponent(pick < 8 ? -300 : -8, pick < 8 ? 300 : 8);
  return std::ldexp(mantissa(rng), exponent(rng));
}

inline float randomFloat(std::mt19937_64& rng) {
  const std::uint64_t pick = rng() % 32;
  if (pick == 0) return (rng() & 1) ? 0.0f : -0.0f;
  if (pick == 1) return std::ldexp(float(rng() % 100 + 1), -149);
  std::uniform_real_distribution<float> mantissa(-2.0f, 2.0f);
  std::uniform_int_distribution<int> exponent(pick < 6 ? -60 : -4, pick < 6 ? 60 : 4);
  return std::ldexp(mantissa(rng), exponent(rng));
}

// Every buffer an operation may touch. Arguments start `offset` elements into
// their buffer; everything outside the operation's range must stay as it was.
struct Workspace {
  static constexpr std::size_t kGuard = 9;

  Workspace(std::size_t n, std::size_t offset, std::uint64_t seed) : offset(offset) {
    std::mt19937_64 rng(seed);
    for (auto& v : d) {
      v.resize(offset + n + 1 + kGuard);
      for (double& x : v) x = randomDouble(rng);
    }
    for (auto& v : f) {
      v.resize(offset + n + 1 + kGuard);
      for (float& x : v) x = randomFloat(rng);
    }
    for (auto& w : state) w = static_cast<std::uint32_t>(rng());
    index = static_cast<int>(rng() % 64);
    scalar = randomDouble(rng);
    if (std::isinf(scalar)) scalar = 0.75;
    ditherScale = std::ldexp(1.0, -31) * (1.0 + double(rng() % 1000) / 1000.0);
  }

  std::span<double> dbl(int k, std::size_t len) { return {d[k].data() + offset, len}; }
  std::span<float> flt(int k, std::size_t len) { return {f[k].data() + offset, len}; }

  std::size_t offset;
  std::array<std::vector<double>, 4> d;
  std::array<std::vector<float>, 7> f;
  registry::DitherState state{};
  int index = 0;
  double scalar = 0;
  double ditherScale = 0;
  double result = 0;    // what a reduction answered
  int resultIndex = 0;  // what a dither operation answered
};

inline void expectSameBits(const Workspace& want, const Workspace& got, const std::string& what) {
  for (std::size_t k = 0; k < want.d.size(); ++k) {
    for (std::size_t i = 0; i < want.d[k].size(); ++i) {
      if (std::bit_cast<std::uint64_t>(want.d[k][i]) != std::bit_cast<std::uint64_t>(got.d[k][i])) {
        ADD_FAILURE() << what << ": double buffer " << k << " element " << i << " is "
                      << got.d[k][i] << ", want " << want.d[k][i];
        return;
      }
    }
  }
  for (std::size_t k = 0; k < want.f.size(); ++k) {
    for (std::size_t i = 0; i < want.f[k].size(); ++i) {
      if (std::bit_cast<std::uint32_t>(want.f[k][i]) != std::bit_cast<std::uint32_t>(got.f[k][i])) {
        ADD_FAILURE() << what << ": float buffer " << k << " element " << i << " is "
                      << got.f[k][i] << ", want " << want.f[k][i];
        return;
      }
    }
  }
  EXPECT_EQ(want.state, got.state) << what << ": dither state";
  EXPECT_EQ(std::bit_cast<std::uint64_t>(want.result), std::bit_cast<std::uint64_t>(got.result))
      << what << ": result " << got.result << ", want " << want.result;
  EXPECT_EQ(want.resultIndex, got.resultIndex) << what << ": returned index";
}

// One registry slot, run on a workspace with the given argument lengths.
// `run` answers false when the entry leaves the slot empty.
struct OpCase {
  const char* name;
  int checkedArgs;  // leading arguments that must all have the same length
  bool (*run)(const OpEntry& e, Workspace& w, const Lengths& len);
};

// clang-format off
inline const std::vector<OpCase>& opCases() {
  static const std::vector<OpCase> cases = {
    {"AddBlock", 3, [](const OpEntry& e, Workspace& w, const Lengths& len) {
       if (!e.AddBlock) return false;
       e.AddBlock(w.dbl(0, len[0]), w.dbl(1, len[1]), w.dbl(2, len[2]));
       return true; }},
    {"AddBlockInPlace", 2, [](const OpEntry& e, Workspace& w, const Lengths& len) {
       if (!e.AddBlockInPlace) return false;
       e.AddBlockInPlace(w.dbl(0, len[0]), w.dbl(1, len[1]));
       return true; }},
    {"MulBlock", 3, [](const OpEntry& e, Workspace& w, const Lengths& len) {
       if (!e.MulBlock) return false;
       e.MulBlock(w.dbl(0, len[0]), w.dbl(1, len[1]), w.dbl(2, len[2]));
       return true; }},
    {"MulBlockInPlace", 2, [](const OpEntry& e, Workspace& w, const Lengths& len) {
       if (!e.MulBlockInPlace) return false;
       e.MulBlockInPlace(w.dbl(0, len[0]), w.dbl(1, len[1]));
       return true; }},
    {"ScaleBlock", 2, [](const OpEntry& e, Workspace& w, const Lengths& len) {
       if (!e.ScaleBlock) return false;
       e.ScaleBlock(w.dbl(0, len[0]), w.dbl(1, len[1]), w.scalar);
       return true; }},
    {"ScaleBlockInPlace", 0, [](const OpEntry& e, Workspace& w, const Lengths& len) {
       if (!e.ScaleBlockInPlace) return false;
       e.ScaleBlockInPlace(w.dbl(0, len[0]), w.scalar);
       return true; }},
    {"AddMulBlock", 3, [](const OpEntry& e, Workspace& w, const Lengths& len) {
       if (!e.AddMulBlock) return false;
       e.AddMulBlock(w.dbl(0, len[0]), w.dbl(1, len[1]), w.dbl(2, len[2]), w.scalar);
       return true; }},
    {"MulAddBlock", 4, [](const OpEntry& e, Workspace& w, const Lengths& len) {
       if (!e.MulAddBlock) return false;
       e.MulAddBlock(w.dbl(0, len[0]), w.dbl(1, len[1]), w.dbl(2, len[2]), w.dbl(3, len[3]));
       return true; }},
    {"AddScaledBlockInPlace", 2, [](const OpEntry& e, Workspace& w, const Lengths& len) {
       if (!e.AddScaledBlockInPlace) return false;
       e.AddScaledBlockInPlace(w.dbl(0, len[0]), w.dbl(1, len[1]), w.scalar);
       return true; }},
    {"MaxAbs", 0, [](const OpEntry& e, Workspace& w, const Lengths& len) {
       if (!e.MaxAbs) return false;
       w.result = e.MaxAbs(w.dbl(1, len[0]));
       return true; }},
    {"Sum", 0, [](const OpEntry& e, Workspace& w, const Lengths& len) {
       if (!e.Sum) return false;
       w.result = e.Sum(w.dbl(1, len[0]));
       return true; }},
    {"DotProduct", 0, [](const OpEntry& e, Workspace& w, const Lengths& len) {
       if (!e.DotProduct) return false;
       w.result = e.DotProduct(w.dbl(1, len[0]), w.dbl(2, len[1]));
       return true; }},
    {"Magnitude", 3, [](const OpEntry& e, Workspace& w, const Lengths& len) {
       if (!e.Magnitude) return false;
       e.Magnitude(w.dbl(0, len[0]), w.dbl(1, len[1]), w.dbl(2, len[2]));
       return true; }},
    {"Power", 3, [](const OpEntry& e, Workspace& w, const Lengths& len) {
       if (!e.Power) return false;
       e.Power(w.dbl(0, len[0]), w.dbl(1, len[1]), w.dbl(2, len[2]));
       return true; }},
    {"GenerateTPDF", 0, [](const OpEntry& e, Workspace& w, const Lengths& len) {
       if (!e.GenerateTPDF) return false;
       w.resultIndex = e.GenerateTPDF(w.dbl(0, len[0]), w.ditherScale, w.state, w.index);
       return true; }},
    {"AddDitherTPDF", 0, [](const OpEntry& e, Workspace& w, const Lengths& len) {
       if (!e.AddDitherTPDF) return false;
       w.resultIndex = e.AddDitherTPDF(w.dbl(0, len[0]), w.ditherScale, w.state, w.index);
       return true; }},
    {"RotateDecayComplexF32", 5, [](const OpEntry& e, Workspace& w, const Lengths& len) {
       if (!e.RotateDecayComplexF32) return false;
       e.RotateDecayComplexF32(w.flt(0, len[0]), w.flt(1, len[1]), w.flt(2, len[2]),
                               w.flt(3, len[3]), w.flt(4, len[4]));
       return true; }},
    {"RotateDecayAccumulateF32", 7, [](const OpEntry& e, Workspace& w, const Lengths& len) {
       if (!e.RotateDecayAccumulateF32) return false;
       e.RotateDecayAccumulateF32(w.flt(0, len[0]), w.flt(1, len[1]), w.flt(2, len[2]),
                                  w.flt(3, len[3]), w.flt(4, len[4]), w.flt(5, len[5]),
                                  w.flt(6, len[6]));
       return true; }},
  };
  return cases;
}
// clang-format on

// Runs every slot that `got` fills on fresh workspaces of each length and
// offset and expects exactly the effect `want` has on an identical workspace:
// every buffer element (guards included), the dither state and the result.
inline void expectSameEffects(const OpEntry& want, const OpEntry& got,
                              std::span<const std::size_t> lengths,
                              std::span<const std::size_t> offsets) {
  std::uint64_t seed = 1;
  for (const OpCase& op : opCases()) {
    for (std::size_t n : lengths) {
      for (std::size_t offset : offsets) {
        Workspace expected(n, offset, seed);
        Workspace actual(n, offset, seed);
        ++seed;
        if (!op.run(got, actual, sameLengths(n))) break;
        ASSERT_TRUE(op.run(want, expected, sameLengths(n))) << op.name;
        expectSameBits(expected, actual,
                       std::string(op.name) + " n=" + std::to_string(n) +
                           " offset=" + std::to_string(offset));
      }
    }
  }
}

// Every slot under a length rule throws LengthMismatch, with its exact text,
// when any one of its arrays is one element shorter or longer, and writes
// nothing at all.
inline void expectLengthMismatchWritesNothing(const OpEntry& entry) {
  for (const OpCase& op : opCases()) {
    for (std::size_t n : {std::size_t{1}, std::size_t{9}}) {
      for (int arg = 0; arg < op.checkedArgs; ++arg) {
        for (int delta : {-1, +1}) {
          Workspace before(n, 1, 77);
          Workspace after(n, 1, 77);
          Lengths len = sameLengths(n);
          len[arg] = delta < 0 ? n - 1 : n + 1;
          const std::string what = std::string(op.name) + " n=" + std::to_string(n) +
                                   " argument " + std::to_string(arg) +
                                   (delta < 0 ? " shorter" : " longer");
          try {
            if (!op.run(entry, after, len)) break;
            ADD_FAILURE() << what << ": no failure";
          } catch (const registry::LengthMismatch& e) {
            EXPECT_STREQ(e.what(), "vantor: slice length mismatch") << what;
          }
          expectSameBits(before, after, what);
        }
      }
    }
  }
}

// A dither position outside 0..63 is refused before anything is read or
// written; an empty destination answers the index unchanged whatever it is.
inline void expectDitherIndexChecked(const OpEntry& entry) {
  for (auto fn : {entry.GenerateTPDF, entry.AddDitherTPDF}) {
    for (int index : {-1, 64, 65, -64, 1000}) {
      Workspace before(5, 0, 9);
      Workspace after(5, 0, 9);
      EXPECT_THROW(fn(after.dbl(0, 5), 1.0, after.state, index), std::out_of_range) << index;
      expectSameBits(before, after, "dither index " + std::to_string(index));
      EXPECT_EQ(fn(after.dbl(0, 0), 1.0, after.state, index), index);
      expectSameBits(before, after, "empty dither, index " + std::to_string(index));
    }
  }
}

}  // namespace vantor::optest
