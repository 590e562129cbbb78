#pragma once
// One registered codelet pair of one precision, and the rank that orders it
// among the entries of its size.

#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::registry {

// Complex elements of the twiddle table a codelet wants prepared for a size;
// 0 when its family has no prepared table for that size.
using TwiddleSizeFunc = std::int64_t (*)(std::int64_t size);

// Writes the prepared table for a size and direction into the first
// TwiddleSize(size) elements of dst.
template <typename C>
using PrepareTwiddleFunc = void (*)(std::int64_t size, bool inverse, std::span<C> dst);

template <typename C>
struct CodeletEntry {
  std::int64_t Size = 0;
  CodeletFunc<C> Forward = nullptr;
  CodeletFunc<C> Inverse = nullptr;
  KernelStrategy Algorithm = 0;  // stored, never tested
  tessel::SIMDLevel SIMDLevel = tessel::SIMDLevel::Generic;  // what Lookup tests
  std::string_view Signature;  // static text, e.g. "dit1024_radix8ladder_avx512"
  int Priority = 0;  // higher first among equal ranks; negative: never returned
  tessel::KernelType KernelType = tessel::KernelType::Core;  // stored, never tested
  tessel::SIMDLevel RankLevel = tessel::SIMDLevel::Generic;  // when not generic, ranks in place of SIMDLevel
  bool RankBelowGeneric = false;
  TwiddleSizeFunc TwiddleSize = nullptr;  // none: the standard forward table
  PrepareTwiddleFunc<C> PrepareTwiddle = nullptr;  // set exactly when TwiddleSize is
};

static_assert(std::is_trivially_copyable_v<CodeletEntry<Complex64>>);
static_assert(std::is_trivially_copyable_v<CodeletEntry<Complex128>>);

// The level an entry ranks under: -1 below every generic entry, else its
// RankLevel when set, else its SIMDLevel.
template <typename C>
constexpr int rank(const CodeletEntry<C>& entry) {
  if (entry.RankBelowGeneric) return -1;
  if (entry.RankLevel != tessel::SIMDLevel::Generic) return static_cast<int>(entry.RankLevel);
  return static_cast<int>(entry.SIMDLevel);
}

}  // namespace tessel::registry
