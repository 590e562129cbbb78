#pragma once
// One registration row as a registry entry. Every entry is tagged
// "dit_fallback" whatever its codelet does, and its level is the one its
// signature ends in ("dit2048_radix4fused_avx2" is avx2).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "tessel/internal/fftypes/codelet_table.h"
#include "tessel/internal/fftypes/fftypes.h"
#include "tessel/internal/kernels/radix4_avx2_twiddle.h"
#include "tessel/internal/kernels/radix8_twiddle.h"
#include "tessel/internal/registry/codelet_entry.h"
#include "tessel/internal/registry/codelet_registry.h"

namespace tessel::registration {

// The twiddle table a row's codelet reads: the standard forward table of its
// size, or one prepared in the layout of the AVX2 radix-4 drivers or of the
// radix-8 ladder.
enum class Twiddles { Standard, Radix4, Radix8 };

constexpr SIMDLevel levelOfSignature(std::string_view signature) {
  const std::string_view level = signature.substr(signature.rfind('_') + 1);
  if (level == "generic") return SIMDLevel::Generic;
  if (level == "sse2") return SIMDLevel::SSE2;
  if (level == "sse3") return SIMDLevel::SSE3;
  if (level == "avx2") return SIMDLevel::AVX2;
  if (level == "avx512") return SIMDLevel::AVX512;
  throw "a signature ends in its level";  // not a constant expression: stops the build
}

// The precision follows from the codelets.
template <typename C>
constexpr registry::CodeletEntry<C> codeletRow(std::int64_t size, std::string_view signature, int priority,
                                               KernelType type, CodeletFunc<C> forward, CodeletFunc<C> inverse,
                                               Twiddles twiddles = Twiddles::Standard,
                                               SIMDLevel rankLevel = SIMDLevel::Generic) {
  constexpr bool single = std::is_same_v<C, Complex64>;
  registry::CodeletEntry<C> e;
  e.Size = size;
  e.Forward = forward;
  e.Inverse = inverse;
  e.Algorithm = KernelDITFallback;
  e.SIMDLevel = levelOfSignature(signature);
  e.Signature = signature;
  e.Priority = priority;
  e.KernelType = type;
  e.RankLevel = rankLevel;
  e.RankBelowGeneric = false;
  switch (twiddles) {
    case Twiddles::Standard:
      break;
    case Twiddles::Radix4:
      if constexpr (single) {
        e.TwiddleSize = kernels::twiddleSizeRadix4AVX2;
        e.PrepareTwiddle = kernels::prepareTwiddleRadix4AVX2;
      } else {
        e.TwiddleSize = kernels::twiddleSizeRadix4AVX2Complex128;
        e.PrepareTwiddle = kernels::prepareTwiddleRadix4AVX2Complex128;
      }
      break;
    case Twiddles::Radix8:
      e.TwiddleSize = kernels::twiddleSizeRadix8;
      if constexpr (single) {
        e.PrepareTwiddle = kernels::prepareTwiddleRadix8Complex64;
      } else {
        e.PrepareTwiddle = kernels::prepareTwiddleRadix8Complex128;
      }
      break;
  }
  return e;
}

// The rows of precision C of a codelet table (fftypes/codelet_table.h), in
// the table's order, as registry entries: TESSEL_TABLE_ROWS(Complex64,
// TESSEL_AVX2_CODELETS) is a constexpr std::array of them.
template <typename C, std::size_t N>
struct TableRows {
  std::array<registry::CodeletEntry<C>, N> rows{};
  std::size_t count = 0;

  template <typename R>
  constexpr void add(std::int64_t size, std::string_view signature, int priority, KernelType type,
                     CodeletFunc<R> forward, CodeletFunc<R> inverse, Twiddles twiddles, SIMDLevel rankLevel) {
    if constexpr (std::is_same_v<R, C>) {
      if (count < N) rows[count] = codeletRow<C>(size, signature, priority, type, forward, inverse, twiddles, rankLevel);
      ++count;
    }
  }
};

// Fill is a captureless lambda that adds every row of a table to its argument.
template <typename C, typename Fill>
constexpr auto tableRows(Fill fill) {
  constexpr std::size_t n = [] {
    TableRows<C, 0> counted;
    Fill{}(counted);
    return counted.count;
  }();
  TableRows<C, n> table;
  fill(table);
  return table.rows;
}

#define TESSEL_ROW_ITEM(C, size, signature, priority, kind, twiddles, rank, Forward, Inverse, ...)            \
  out.add(size, signature, priority, ::tessel::KernelType::kind, &Forward, &Inverse,                          \
          ::tessel::registration::Twiddles::twiddles, ::tessel::SIMDLevel::rank);
#define TESSEL_TABLE_ROWS(C, LIST)                                     \
  ::tessel::registration::tableRows<C>([](auto& out) constexpr {       \
    LIST(TESSEL_ROW_ITEM, TESSEL_IGNORE_ITEM, TESSEL_ROW_ITEM)           \
  })

// A codelet table's entry pairs of precision C, for the tests and the
// benchmarks: each CODELET and ENTRY item once, named by its forward entry,
// with a CODELET's size and signature (0 and empty for an ENTRY).
// TESSEL_TABLE_MEMBERS(Complex64, TESSEL_AVX2_CODELETS) is a constexpr
// std::array of them.
template <typename C>
struct TableMember {
  std::string_view name;
  std::int64_t size = 0;
  std::string_view signature;
  CodeletFunc<C> forward = nullptr;
  CodeletFunc<C> inverse = nullptr;
  Twiddles twiddles = Twiddles::Standard;
};

template <typename C, std::size_t N>
struct TableMembers {
  std::array<TableMember<C>, N> members{};
  std::size_t count = 0;

  template <typename R>
  constexpr void add(std::string_view name, std::int64_t size, std::string_view signature, CodeletFunc<R> forward,
                     CodeletFunc<R> inverse, Twiddles twiddles) {
    if constexpr (std::is_same_v<R, C>) {
      if (count < N) members[count] = {name, size, signature, forward, inverse, twiddles};
      ++count;
    }
  }
};

template <typename C, typename Fill>
constexpr auto tableMembers(Fill fill) {
  constexpr std::size_t n = [] {
    TableMembers<C, 0> counted;
    Fill{}(counted);
    return counted.count;
  }();
  TableMembers<C, n> table;
  fill(table);
  return table.members;
}

#define TESSEL_MEMBER_OF_CODELET(C, size, signature, priority, kind, twiddles, rank, Forward, Inverse, ...) \
  out.add(#Forward, size, signature, &Forward, &Inverse, ::tessel::registration::Twiddles::twiddles);
#define TESSEL_MEMBER_OF_ENTRY(C, Forward, Inverse, ...) \
  out.add(#Forward, 0, "", &Forward, &Inverse, ::tessel::registration::Twiddles::Standard);
#define TESSEL_TABLE_MEMBERS(C, LIST)                                     \
  ::tessel::registration::tableMembers<C>([](auto& out) constexpr {       \
    LIST(TESSEL_MEMBER_OF_CODELET, TESSEL_MEMBER_OF_ENTRY, TESSEL_IGNORE_ITEM) \
  })

template <typename C>
void registerRows(registry::CodeletRegistry<C>& into, std::span<const registry::CodeletEntry<C>> rows) {
  for (const registry::CodeletEntry<C>& row : rows) into.Register(row);
}

}  // namespace tessel::registration
