/*
 * Gives the tests one uniform way to call the AVX-512 codelets and the radix-2 kernel on either
 * backend. The members() specializations build a table per element type, whose rows pair the four
 * entry points of a codelet with the facts a test checks it against. The kernel needs a
 * permutation as a fifth argument, so radix2At binds one and radix2AtSize and radix2Subject turn
 * run-time choices into the matching instantiation. The twiddle lists are written by hand and have
 * to follow the codelets' loads.
 */
#pragma once
// The AVX-512 codelets as rows of a table for the tests: each member with
// its native and emulated functions, its size and the twiddle entries it
// reads; and the radix-2 kernel as codelets of fixed sizes.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tessel/internal/asm/amd64/avx512_codelets.h"
#include "tessel/internal/asm/amd64/dit_avx512_amd64.h"
#include "tessel/internal/asm/amd64/emulated/avx512_emulated.h"
#include "tessel/internal/fftypes/fftypes.h"
#include "tessel/internal/math/permutation.h"
#include "tests/support/fft_conformance/conformance.h"

namespace tessel::amd64 {

enum class Backend { Native, Emulated };

// An aggregate filled by position, both in the macro and in the radix-2 loop, so the order of the
// fields is part of its use.
template <typename C>
struct Member {
  using Element = C;
  std::string name;
  std::int64_t n;
  CodeletFunc<C> forward, inverse, forwardEmulated, inverseEmulated;
  std::vector<std::int64_t> reads;  // the twiddle entries it reads
  // Set for members that use scratch as their work area when dst is src, as the 128-point
  // Complex128 codelet does through workBuffer.
  bool worksInScratchInPlace = false;

  CodeletFunc<C> function(Backend backend, bool inverseDirection) const {
    if (backend == Backend::Native) return inverseDirection ? inverse : forward;
    return inverseDirection ? inverseEmulated : forwardEmulated;
  }
  // The complement of reads within 0 to n-1, in ascending order; an empty reads list yields all n
  // indices.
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

// Appends extra without checking it against end. With (16, 18) the list is 0 to 15 and then 18:
// the Complex128 32-point codelet loads entries 0 to 15 for its joining pass, and its stride-6 row
// takes 0, 6, 12 and 18.
inline std::vector<std::int64_t> entriesBelowAnd(std::int64_t end, std::int64_t extra) {
  std::vector<std::int64_t> e = entriesBelow(end);
  e.push_back(extra);
  return e;
}

// The two stringized arguments join into one literal, so Size8Radix8 and Complex64 give the name
// "Size8Radix8Complex64". Braces do not shield commas from the preprocessor, so a reads list with
// several entries must stand in parentheses.
#define TESSEL_AVX512_MEMBER(Name, C, n, reads)                                                                    \
  Member<C> {                                                                                                      \
#Name #C, n, &ForwardAVX512##Name##C##Asm, &InverseAVX512##Name##C##Asm, &ForwardAVX512Emulated##Name##C##Asm, \
        &InverseAVX512Emulated##Name##C##Asm, reads                                                                \
  }

template <typename C>
std::vector<Member<C>> members();

template <>
inline std::vector<Member<Complex64>> members() {
  std::vector<Member<Complex64>> all = {
      TESSEL_AVX512_MEMBER(Size8Radix8, Complex64, 8, {}),
      TESSEL_AVX512_MEMBER(Size16Radix16, Complex64, 16, {}),
      TESSEL_AVX512_MEMBER(Size32Radix4Then2, Complex64, 32, entriesBelowAnd(16, 18)),
      TESSEL_AVX512_MEMBER(Size64Radix2, Complex64, 64, (std::vector<std::int64_t>{8, 24})),
      TESSEL_AVX512_MEMBER(Size64Radix4, Complex64, 64, (std::vector<std::int64_t>{8, 24})),
      TESSEL_AVX512_MEMBER(Size128Radix8Then2, Complex64, 128, entriesBelow(64)),
      TESSEL_AVX512_MEMBER(Size256Radix8Then2, Complex64, 256, entriesBelow(128)),
  };
  // Has to come before the loop below, while the last row is still the 256-point codelet.
  all.back().worksInScratchInPlace = true;
  // These rows share the same four functions, which take the size from the spans, so the size goes
  // into the name to keep the rows distinct.
  for (const std::int64_t n : {1024, 4096, 8192, 16384}) {
    all.push_back({"Radix2Complex64 at " + std::to_string(n), n, &forwardAVX512Radix2Complex64,
                   &inverseAVX512Radix2Complex64, &forwardAVX512EmulatedRadix2Complex64,
                   &inverseAVX512EmulatedRadix2Complex64, entriesBelow(n / 2), true});
  }
  return all;
}

template <>
inline std::vector<Member<Complex128>> members() {
  // The reads of Size16Radix4 are the union of its three twiddle rows: 0 to 3 from the plain load,
  // 0, 2, 4, 6 at stride 2 and 0, 3, 6, 9 at stride 3.
  std::vector<Member<Complex128>> all = {
      TESSEL_AVX512_MEMBER(Size4Radix4, Complex128, 4, {}),
      TESSEL_AVX512_MEMBER(Size8Radix8, Complex128, 8, {}),
      TESSEL_AVX512_MEMBER(Size16Radix4, Complex128, 16, (std::vector<std::int64_t>{0, 1, 2, 3, 4, 6, 9})),
      TESSEL_AVX512_MEMBER(Size32Radix4Then2, Complex128, 32, entriesBelowAnd(16, 18)),
      TESSEL_AVX512_MEMBER(Size64Radix4, Complex128, 64, {}),
      TESSEL_AVX512_MEMBER(Size128Radix4Then2, Complex128, 128, {}),
  };
  // Marks the 128-point codelet by its position, so a row added after it would take the flag
  // instead.
  all.back().worksInScratchInPlace = true;
  return all;
}

#undef TESSEL_AVX512_MEMBER

// Matches the full name, element type included, and returns a copy. An unknown name records a
// failure without stopping the test, which goes on with the first row; the list must therefore not
// be empty.
template <typename C>
Member<C> findMember(const std::vector<Member<C>>& all, std::string_view name) {
  for (const Member<C>& m : all) {
    if (m.name == name) return m;
  }
  ADD_FAILURE() << "no member " << name;
  return all.front();
}

using Radix2Kernel = bool (*)(std::span<Complex64>, std::span<const Complex64>, std::span<const Complex64>,
                              std::span<Complex64>, std::span<const std::int64_t>);

inline Radix2Kernel radix2Kernel(Backend backend, bool inverse) {
  if (backend == Backend::Native) return inverse ? &InverseAVX512Complex64Asm : &ForwardAVX512Complex64Asm;
  return inverse ? &InverseAVX512EmulatedComplex64Asm : &ForwardAVX512EmulatedComplex64Asm;
}

// Unlike radix2Kernel, these entries take no permutation argument and so fit CodeletFunc directly.
inline CodeletFunc<Complex64> radix2Adapter(Backend backend, bool inverse) {
  if (backend == Backend::Native) return inverse ? &inverseAVX512Radix2Complex64 : &forwardAVX512Radix2Complex64;
  return inverse ? &inverseAVX512EmulatedRadix2Complex64 : &forwardAVX512EmulatedRadix2Complex64;
}

// The kernel as a codelet of N points with the bit reversal of N; N comes
// from src, as in the adapters, so another length finds no table.
template <std::int64_t N, Backend B, bool Inverse>
bool radix2At(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
              std::span<Complex64> scratch) {
  // Each instantiation keeps its own table, built on the first call and reused afterwards, even if
  // that first call is then refused for its length.
  static const std::vector<std::int64_t> table = *math::ComputePermutationIndices(N, 2);
  if (static_cast<std::int64_t>(src.size()) != N) return false;
  return radix2Kernel(B, Inverse)(dst, src, twiddle, scratch, table);
}

// Backend and direction are template arguments of radix2At because a plain function pointer cannot
// carry them as state; this picks among the four instantiations for N.
template <std::int64_t N>
CodeletFunc<Complex64> radix2AtSize(Backend backend, bool inverse) {
  if (backend == Backend::Native)
    return inverse ? &radix2At<N, Backend::Native, true> : &radix2At<N, Backend::Native, false>;
  return inverse ? &radix2At<N, Backend::Emulated, true> : &radix2At<N, Backend::Emulated, false>;
}

inline conformance::Subject<Complex64> radix2Subject(Backend backend, std::int64_t n, bool inverse) {
  conformance::Subject<Complex64> s;
  s.name = std::string(inverse ? "inverse" : "forward") + " radix-2 kernel at " + std::to_string(n) +
           (backend == Backend::Native ? "" : " (emulated)");
  // N must be a compile-time constant, hence one case per size. An unlisted size records a failure
  // and still returns a subject, with fn left unassigned.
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
  // Matches radix2At, which refuses a src whose length is not N.
  s.srcExactLength = true;
  // The kernel reads only the first half of the table, as the radix-2 rows of members() also
  // state; for n = 16, entries 8 to 15 are listed as unread.
  for (std::int64_t k = n / 2; k < n; ++k) s.unreadTwiddles.push_back(k);
  return s;
}

}  // namespace tessel::amd64
