#pragma once
// A backend's codelets are one table: an X-macro list whose items are of
// three kinds,
//
//   CODELET(C, size, "signature", priority, kind, twiddles, rank, Forward, Inverse, body, args...)
//       a codelet of one size: its entry pair and its registry row;
//   ENTRY(C, Forward, Inverse, body, args...)
//       an entry pair without a row of its own: a driver that ROW items
//       register at several sizes, or a member that is only called directly;
//   ROW(C, size, "signature", priority, kind, twiddles, rank, Forward, Inverse)
//       a registry row of an entry pair defined elsewhere in this table or
//       in another one.
//
// C is the element type (Complex64 or Complex128); size, signature and
// priority are the registry entry's; kind is Core or DIT (KernelType);
// twiddles is Standard, Radix4 or Radix8 (the table the entry reads:
// standard forward roots, or one prepared for the AVX2 radix-4 drivers or
// the radix-8 ladders); rank is Generic, or the level the entry ranks at in
// place of its signature's (CodeletEntry::RankLevel). Forward and Inverse are
// the entry functions' names; their bodies are body<true, args...> and
// body<false, args...> called with (dst, src, twiddle, scratch), the element
// type deduced.
//
// A backend writes its table once, in registering order, as a macro whose
// lines each end in a backslash:
//
//   #define TESSEL_AVX2_CODELETS(CODELET, ENTRY, ROW)
//     CODELET(Complex64, 8, "dit8_radix2_avx2", 12, DIT, Standard, Generic,
//             ForwardAVX2Size8Radix2Complex64Asm, InverseAVX2Size8Radix2Complex64Asm, size8Radix2)
//     ...
//
// and everything else comes from it: its header declares the entries with
// TESSEL_DECLARE_ENTRIES(TESSEL_AVX2_CODELETS), its source defines them with
// TESSEL_DEFINE_ENTRIES(...) after its bodies, the registration fills the
// registries from its rows (registration/codelet_rows.h) and the tests and
// benchmarks list its members from it. A new codelet is its body and one
// item in its backend's table.

#include <span>

#define TESSEL_CODELET_PARAMS(C) \
  std::span<C> dst, std::span<const C> src, std::span<const C> twiddle, std::span<C> scratch

// An item kind that an expansion passes over.
#define TESSEL_IGNORE_ITEM(...)

#define TESSEL_DECLARE_ENTRY(C, Forward, Inverse, ...) \
  bool Forward(TESSEL_CODELET_PARAMS(C));              \
  bool Inverse(TESSEL_CODELET_PARAMS(C));
#define TESSEL_DECLARE_CODELET(C, size, signature, priority, kind, twiddles, rank, Forward, Inverse, ...) \
  TESSEL_DECLARE_ENTRY(C, Forward, Inverse)
#define TESSEL_DECLARE_ENTRIES(LIST) LIST(TESSEL_DECLARE_CODELET, TESSEL_DECLARE_ENTRY, TESSEL_IGNORE_ITEM)

#define TESSEL_DEFINE_ENTRY(C, Forward, Inverse, body, ...)                      \
  bool Forward(TESSEL_CODELET_PARAMS(C)) {                                       \
    return body<true __VA_OPT__(, ) __VA_ARGS__>(dst, src, twiddle, scratch);    \
  }                                                                              \
  bool Inverse(TESSEL_CODELET_PARAMS(C)) {                                       \
    return body<false __VA_OPT__(, ) __VA_ARGS__>(dst, src, twiddle, scratch);   \
  }
#define TESSEL_DEFINE_CODELET(C, size, signature, priority, kind, twiddles, rank, Forward, Inverse, body, ...) \
  TESSEL_DEFINE_ENTRY(C, Forward, Inverse, body __VA_OPT__(, ) __VA_ARGS__)
#define TESSEL_DEFINE_ENTRIES(LIST) LIST(TESSEL_DEFINE_CODELET, TESSEL_DEFINE_ENTRY, TESSEL_IGNORE_ITEM)
