/*
 * Joins the codelet table with facts listed by hand and gives the tests one value per row. members
 * walks the native and the emulated rows by the same index, drops rows that bring their own
 * twiddle size, and looks up the rest by signature in twiddleUses; a row without an entry there
 * fails the running test. Separately, radix2Subject wraps the radix-2 kernel for one of seven
 * lengths, with the bit-reversal table held inside the instantiated function because a codelet has
 * no parameter for it.
 */
#pragma once
// The AVX-512 codelets as members for the tests: every registry row of the
// codelet table (avx512/codelets.h) that takes the standard twiddle table,
// with its native and its emulated functions and its size, and what the
// table does not say: the twiddle entries it reads and whether in place it
// works in scratch. And the radix-2 kernel as codelets of fixed sizes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "tessel/internal/asm/amd64/avx512/codelets.h"
#include "tessel/internal/fftypes/fftypes.h"
#include "tessel/internal/math/permutation.h"
#include "tessel/internal/registration/codelet_rows.h"
#include "tests/support/fft_conformance/conformance.h"

namespace tessel::amd64 {

namespace emulated {
// The same macro text as in the outer namespace: expanded here, unqualified codelet names are
// looked up in emulated first, so these rows hold the emulated functions.
template <typename C>
constexpr auto codeletRows() {
  return TESSEL_TABLE_ROWS(C, TESSEL_AVX512_CODELETS);
}
}  // namespace emulated

template <typename C>
constexpr auto codeletRows() {
  return TESSEL_TABLE_ROWS(C, TESSEL_AVX512_CODELETS);
}

enum class Backend { Native, Emulated };

template <typename C>
struct Member {
  using Element = C;
  std::string_view signature;
  std::string name;  // the signature and the precision
  std::int64_t n;
  CodeletFunc<C> forward, inverse, forwardEmulated, inverseEmulated;
  std::vector<std::int64_t> reads;  // the twiddle entries it reads
  bool worksInScratchInPlace = false;

  CodeletFunc<C> function(Backend backend, bool inverseDirection) const {
    if (backend == Backend::Native) return inverseDirection ? inverse : forward;
    return inverseDirection ? inverseEmulated : forwardEmulated;
  }
  // The complement of reads in 0..n-1: with n = 64 and reads {8, 24} it gives the 62 other
  // indices, in rising order.
  std::vector<std::int64_t> unreadTwiddles() const {
    std::vector<std::int64_t> unread;
    for (std::int64_t k = 0; k < n; ++k) {
      if (std::find(reads.begin(), reads.end(), k) == reads.end()) unread.push_back(k);
    }
    return unread;
  }
};

inline std::vector<std::int64_t> entriesBelow(std::int64_t end) {
  std::vector<std::int64_t> e;
  for (std::int64_t k = 0; k < end; ++k) e.push_back(k);
  return e;
}

inline std::vector<std::int64_t> entriesBelowAnd(std::int64_t end, std::int64_t extra) {
  std::vector<std::int64_t> e = entriesBelow(end);
  e.push_back(extra);
  return e;
}

struct TwiddleUse {
  std::string_view signature;
  std::vector<std::int64_t> reads;
  bool worksInScratchInPlace = false;
};

// The lists are per precision because one signature can read different entries:
// dit64_radix4_avx512 takes 8 and 24 in single precision and none in double. A codelet that starts
// to read another entry needs its list changed here.
template <typename C>
std::vector<TwiddleUse> twiddleUses() {
  if constexpr (std::is_same_v<C, Complex64>) {
    // The scalar models show where the lists come from. The 32-point one reads tw[k] for k < 16
    // and tw[2 * q * k] with q and k up to 3, whose largest index is 2 * 3 * 3 = 18, the one entry
    // past 15. The four large radix-2 entries list the first n / 2, so 512 of 1024.
    return {
        {"dit1024_radix2_avx512", entriesBelow(512), true},
        {"dit4096_radix2_avx512", entriesBelow(2048), true},
        {"dit8192_radix2_avx512", entriesBelow(4096), true},
        {"dit16384_radix2_avx512", entriesBelow(8192), true},
        {"dit8_radix8_avx512", {}},
        {"dit16_radix16_avx512", {}},
        {"dit32_radix4_then2_avx512", entriesBelowAnd(16, 18)},
        {"dit64_radix2_avx512", {8, 24}},
        {"dit64_radix4_avx512", {8, 24}},
        {"dit128_radix8_then2_avx512", entriesBelow(64)},
        {"dit256_radix8_then2_avx512", entriesBelow(128), true},
    };
  } else {
    // The 16-point codelet reads the products j * k with j and k up to 3: 0, 1, 2, 3, 4, 6 and 9.
    return {
        {"dit4_radix4_avx512", {}},
        {"dit8_radix8_avx512", {}},
        {"dit16_radix4_avx512", {0, 1, 2, 3, 4, 6, 9}},
        {"dit32_radix4_then2_avx512", entriesBelowAnd(16, 18)},
        {"dit64_radix4_avx512", {}},
        {"dit128_radix4_then2_avx512", {}, true},
    };
  }
}

// The rows of both backends come from one table, in one order.
template <typename C>
std::vector<Member<C>> members() {
  constexpr auto native = codeletRows<C>();
  constexpr auto emulatedRows = emulated::codeletRows<C>();
  static_assert(native.size() == emulatedRows.size());
  const std::vector<TwiddleUse> uses = twiddleUses<C>();
  std::vector<Member<C>> all;
  for (std::size_t i = 0; i < native.size(); ++i) {
    if (native[i].TwiddleSize != nullptr) continue;  // a prepared table: the ladder tests' members
    const auto use =
        std::find_if(uses.begin(), uses.end(), [&](const TwiddleUse& u) { return u.signature == native[i].Signature; });
    if (use == uses.end()) {
      ADD_FAILURE() << "no twiddle use listed for " << native[i].Signature;
      continue;
    }
    // The initializers follow the field order of Member. The four functions have one type, so a
    // swapped pair would still compile: native forward, native inverse, then the emulated two.
    all.push_back({native[i].Signature,
                   std::string(native[i].Signature) + (std::is_same_v<C, Complex64> ? " single" : " double"),
                   native[i].Size, native[i].Forward, native[i].Inverse, emulatedRows[i].Forward,
                   emulatedRows[i].Inverse, use->reads, use->worksInScratchInPlace});
  }
  return all;
}

// Returns a copy. An unknown signature fails the test but still returns the first member, so all
// must not be empty.
template <typename C>
Member<C> findMember(const std::vector<Member<C>>& all, std::string_view signature) {
  for (const Member<C>& m : all) {
    if (m.signature == signature) return m;
  }
  ADD_FAILURE() << "no member " << signature;
  return all.front();
}

using Radix2Kernel = bool (*)(std::span<Complex64>, std::span<const Complex64>, std::span<const Complex64>,
                              std::span<Complex64>, std::span<const std::int64_t>);

inline Radix2Kernel radix2Kernel(Backend backend, bool inverse) {
  if (backend == Backend::Native) return inverse ? &InverseAVX512Complex64Asm : &ForwardAVX512Complex64Asm;
  return inverse ? &emulated::InverseAVX512Complex64Asm : &emulated::ForwardAVX512Complex64Asm;
}

inline CodeletFunc<Complex64> radix2Adapter(Backend backend, bool inverse) {
  if (backend == Backend::Native) return inverse ? &inverseAVX512Radix2Complex64 : &forwardAVX512Radix2Complex64;
  return inverse ? &emulated::inverseAVX512Radix2Complex64 : &emulated::forwardAVX512Radix2Complex64;
}

// The kernel as a codelet of N points with the bit reversal of N; N comes
// from src, as in the adapters, so another length finds no table.
template <std::int64_t N, Backend B, bool Inverse>
bool radix2At(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
              std::span<Complex64> scratch) {
  // Computed on the first call and kept, one table for each instantiation. N must be a length for
  // which ComputePermutationIndices yields a table, since the result is dereferenced at once.
  static const std::vector<std::int64_t> table = *math::ComputePermutationIndices(N, 2);
  if (static_cast<std::int64_t>(src.size()) != N) return false;
  return radix2Kernel(B, Inverse)(dst, src, twiddle, scratch, table);
}

template <std::int64_t N>
CodeletFunc<Complex64> radix2AtSize(Backend backend, bool inverse) {
  if (backend == Backend::Native)
    return inverse ? &radix2At<N, Backend::Native, true> : &radix2At<N, Backend::Native, false>;
  return inverse ? &radix2At<N, Backend::Emulated, true> : &radix2At<N, Backend::Emulated, false>;
}

// n must be one of the lengths in the switch. Any other fails the test and returns a subject whose
// fn was not set here.
inline conformance::Subject<Complex64> radix2Subject(Backend backend, std::int64_t n, bool inverse) {
  conformance::Subject<Complex64> s;
  s.name = std::string(inverse ? "inverse" : "forward") + " radix-2 kernel at " + std::to_string(n) +
           (backend == Backend::Native ? "" : " (emulated)");
  switch (n) {
    case 16:
      s.fn = radix2AtSize<16>(backend, inverse);
      break;
    case 32:
      s.fn = radix2AtSize<32>(backend, inverse);
      break;
    case 64:
      s.fn = radix2AtSize<64>(backend, inverse);
      break;
    case 128:
      s.fn = radix2AtSize<128>(backend, inverse);
      break;
    case 256:
      s.fn = radix2AtSize<256>(backend, inverse);
      break;
    case 512:
      s.fn = radix2AtSize<512>(backend, inverse);
      break;
    case 2048:
      s.fn = radix2AtSize<2048>(backend, inverse);
      break;
    default:
      ADD_FAILURE() << "no radix-2 subject at " << n;
  }
  s.n = n;
  s.inverse = inverse;
  // radix2At refuses a src that is not exactly n long.
  s.srcExactLength = true;
  // The butterflies of an n-point transform use roots with an index below n / 2, so for n = 16
  // entries 8 to 15 stay unread.
  for (std::int64_t k = n / 2; k < n; ++k) s.unreadTwiddles.push_back(k);
  return s;
}

}  // namespace tessel::amd64
