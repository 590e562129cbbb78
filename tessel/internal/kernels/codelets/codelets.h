/*
 * Keeps the portable transforms in one macro table and declares their functions from it. The table
 * takes three macros as parameters, and whoever expands it decides what an item turns into, so
 * different uses can work from the same list. An ENTRY item ties a forward and an inverse name to
 * a body, a ROW item refers back to such a pair and gives it a size and a label, and a CODELET
 * item carries both halves at once. Two functions stand outside the table, so that the first step
 * of the 32 x 32 split can also be called by itself, apart from a whole transform.
 */
#pragma once
// The portable codelets, level generic: one table (fftypes/codelet_table.h)
// in registering order, each precision's items in the order of its registry.
// A fixed-size codelet is a CODELET row whose body is its family's: the plan
// runner with the member's plan (stage_plan.h, stage_plans.h), the 16- and
// 32-point forms (dit16_body.h, dit32_body.h), the 4- and 8-point ones
// (small_body.h), the 64-point radix-2 one, the 512-point radix-8 one, the
// 16 x 32 and 32 x 32 decompositions (mixed_body.h) or the 384-point
// decomposition (dit384_decomposition.h) over the portable steps
// (dit384_portable_path.h). The radix-8 ladder (radix8_ladder_body.h)
// and split radix (split_radix_body.h) take their size from src and are
// entered once each, registered by ROW items at the sizes they serve; the
// radix-8 ladder's double precision has no 1024-point row.
//
// Each codelet answers false, touching nothing, when a view is too short for
// it, and otherwise writes the transform of src[0..N) into dst[0..N) (the
// inverse scaled by 1/N), never an element of dst from N on; the body headers
// say what each reads and leaves in scratch. They keep their templates in
// unnamed namespaces: codelets.cpp, their one includer, then holds local
// functions, which GCC inlines into their one caller whatever their size.

#include <span>

#include "tessel/internal/fftypes/codelet_table.h"
#include "tessel/internal/fftypes/fftypes.h"

// Each item line but the last must end in a backslash, and a // comment inside would swallow the
// rest of the table, since lines are joined before comments are removed. A label is shared by both
// precisions, so it names a row only together with the element type. CODELET takes one argument
// more where the body needs a plan or steps, as in plan::run, plan::radix4Of64. The two 8-point
// codelets dit8_radix8_generic and dit8_mixedradix_generic share the body small::dit8Radix8, so a
// change to it reaches both. The precisions share each plan except at 16384, which has a Single
// and a Double one.
#define TESSEL_PORTABLE_CODELETS(CODELET, ENTRY, ROW)                                                                \
  ENTRY(Complex64, forwardRadix8Complex64, inverseRadix8Complex64, ladder::radix8)                                     \
  ENTRY(Complex128, forwardRadix8Complex128, inverseRadix8Complex128, ladder::radix8)                                  \
  ENTRY(Complex64, ForwardSplitRadixComplex64, InverseSplitRadixComplex64, split::radix)                               \
  ENTRY(Complex128, ForwardSplitRadixComplex128, InverseSplitRadixComplex128, split::radix)                            \
  CODELET(Complex64, 4, "dit4_radix4_generic", 0, Core, Standard, Generic, forwardDIT4Radix4Complex64,                 \
          inverseDIT4Radix4Complex64, small::dit4)                                                                     \
  CODELET(Complex128, 4, "dit4_radix4_generic", 0, Core, Standard, Generic, forwardDIT4Radix4Complex128,               \
          inverseDIT4Radix4Complex128, small::dit4)                                                                    \
  CODELET(Complex64, 8, "dit8_radix2_generic", 20, DIT, Standard, Generic, forwardDIT8Radix2Complex64,                 \
          inverseDIT8Radix2Complex64, small::dit8Radix2)                                                               \
  CODELET(Complex128, 8, "dit8_radix2_generic", 20, DIT, Standard, Generic, forwardDIT8Radix2Complex128,               \
          inverseDIT8Radix2Complex128, small::dit8Radix2)                                                              \
  CODELET(Complex64, 8, "dit8_radix8_generic", 30, Core, Standard, Generic, forwardDIT8Radix8Complex64,                \
          inverseDIT8Radix8Complex64, small::dit8Radix8)                                                               \
  CODELET(Complex128, 8, "dit8_radix8_generic", 30, Core, Standard, Generic, forwardDIT8Radix8Complex128,              \
          inverseDIT8Radix8Complex128, small::dit8Radix8)                                                              \
  CODELET(Complex64, 8, "dit8_mixedradix_generic", 25, DIT, Standard, Generic, forwardDIT8Radix4Complex64,             \
          inverseDIT8Radix4Complex64, small::dit8Radix8)                                                               \
  CODELET(Complex128, 8, "dit8_mixedradix_generic", 25, DIT, Standard, Generic, forwardDIT8Radix4Complex128,           \
          inverseDIT8Radix4Complex128, small::dit8Radix8)                                                              \
  CODELET(Complex64, 16, "dit16_radix2_generic", 10, DIT, Standard, Generic, forwardDIT16Radix2Complex64,              \
          inverseDIT16Radix2Complex64, dit16::radix2)                                                                  \
  CODELET(Complex128, 16, "dit16_radix2_generic", 10, DIT, Standard, Generic, forwardDIT16Radix2Complex128,            \
          inverseDIT16Radix2Complex128, dit16::radix2)                                                                 \
  CODELET(Complex64, 16, "dit16_radix4_generic", 20, DIT, Standard, Generic, forwardDIT16Radix4Complex64,              \
          inverseDIT16Radix4Complex64, dit16::radix4)                                                                  \
  CODELET(Complex128, 16, "dit16_radix4_generic", 20, DIT, Standard, Generic, forwardDIT16Radix4Complex128,            \
          inverseDIT16Radix4Complex128, dit16::radix4)                                                                 \
  CODELET(Complex64, 16, "dit16_radix16_generic", 30, DIT, Standard, Generic, forwardDIT16Radix16Complex64,            \
          inverseDIT16Radix16Complex64, dit16::radix16)                                                                \
  CODELET(Complex128, 16, "dit16_radix16_generic", 30, DIT, Standard, Generic, forwardDIT16Radix16Complex128,          \
          inverseDIT16Radix16Complex128, dit16::radix16)                                                               \
  CODELET(Complex64, 32, "dit32_radix2_generic", 0, DIT, Standard, Generic, forwardDIT32Radix2Complex64,               \
          inverseDIT32Radix2Complex64, dit32::radix2)                                                                  \
  CODELET(Complex128, 32, "dit32_radix2_generic", 0, DIT, Standard, Generic, forwardDIT32Radix2Complex128,             \
          inverseDIT32Radix2Complex128, dit32::radix2)                                                                 \
  CODELET(Complex64, 32, "dit32_radix4_then2_generic", 10, DIT, Standard, Generic, forwardDIT32Radix4Then2Complex64,   \
          inverseDIT32Radix4Then2Complex64, dit32::radix4Then2)                                                        \
  CODELET(Complex128, 32, "dit32_radix4_then2_generic", 15, DIT, Standard, Generic, forwardDIT32Radix4Then2Complex128, \
          inverseDIT32Radix4Then2Complex128, dit32::radix4Then2)                                                       \
  CODELET(Complex64, 32, "dit32_radix32_generic", 5, Core, Standard, Generic, forwardDIT32Radix32Complex64,            \
          inverseDIT32Radix32Complex64, dit32::radix32)                                                                \
  CODELET(Complex128, 32, "dit32_radix32_generic", 5, Core, Standard, Generic, forwardDIT32Radix32Complex128,          \
          inverseDIT32Radix32Complex128, dit32::radix32)                                                               \
  CODELET(Complex64, 64, "dit64_radix2_generic", 0, DIT, Standard, Generic, forwardDIT64Radix2Complex64,               \
          inverseDIT64Radix2Complex64, dit64::radix2)                                                                  \
  CODELET(Complex128, 64, "dit64_radix2_generic", 0, DIT, Standard, Generic, forwardDIT64Radix2Complex128,             \
          inverseDIT64Radix2Complex128, dit64::radix2)                                                                 \
  CODELET(Complex64, 64, "dit64_radix4_generic", 20, DIT, Standard, Generic, forwardDIT64Radix4Complex64,              \
          inverseDIT64Radix4Complex64, plan::run, plan::radix4Of64)                                                    \
  CODELET(Complex128, 64, "dit64_radix4_generic", 20, DIT, Standard, Generic, forwardDIT64Radix4Complex128,            \
          inverseDIT64Radix4Complex128, plan::run, plan::radix4Of64)                                                   \
  CODELET(Complex64, 128, "dit128_radix2_generic", 0, DIT, Standard, Generic, forwardDIT128Radix2Complex64,            \
          inverseDIT128Radix2Complex64, plan::run, plan::radix2Of128)                                                  \
  CODELET(Complex128, 128, "dit128_radix2_generic", 0, DIT, Standard, Generic, forwardDIT128Radix2Complex128,          \
          inverseDIT128Radix2Complex128, plan::run, plan::radix2Of128)                                                 \
  CODELET(Complex64, 128, "dit128_radix4_then2_generic", 15, DIT, Standard, Generic,                                   \
          forwardDIT128Radix4Then2Complex64, inverseDIT128Radix4Then2Complex64, plan::run, plan::radix4Then2Of128)     \
  CODELET(Complex128, 128, "dit128_radix4_then2_generic", 15, DIT, Standard, Generic,                                  \
          forwardDIT128Radix4Then2Complex128, inverseDIT128Radix4Then2Complex128, plan::run, plan::radix4Then2Of128)   \
  CODELET(Complex64, 256, "dit256_radix2_generic", 10, DIT, Standard, Generic, forwardDIT256Complex64,                 \
          inverseDIT256Complex64, plan::run, plan::radix2Of256)                                                        \
  CODELET(Complex128, 256, "dit256_radix2_generic", 10, DIT, Standard, Generic, forwardDIT256Complex128,               \
          inverseDIT256Complex128, plan::run, plan::radix2Of256)                                                       \
  CODELET(Complex64, 256, "dit256_radix4_generic", 20, DIT, Standard, Generic, forwardDIT256Radix4Complex64,           \
          inverseDIT256Radix4Complex64, plan::run, plan::radix4Of256)                                                  \
  CODELET(Complex128, 256, "dit256_radix4_generic", 20, DIT, Standard, Generic, forwardDIT256Radix4Complex128,         \
          inverseDIT256Radix4Complex128, plan::run, plan::radix4Of256)                                                 \
  ROW(Complex64, 256, "dit256_radix8ladder_generic", 50, DIT, Radix8, Generic, forwardRadix8Complex64,                 \
      inverseRadix8Complex64)                                                                                          \
  ROW(Complex128, 256, "dit256_radix8ladder_generic", 50, DIT, Radix8, Generic, forwardRadix8Complex128,               \
      inverseRadix8Complex128)                                                                                         \
  CODELET(Complex64, 384, "dit384_mixed_generic", 20, DIT, Standard, Generic, forwardDIT384MixedPortableComplex64,     \
          inverseDIT384MixedPortableComplex64, dit384, PortableSteps)                                                  \
  CODELET(Complex128, 384, "dit384_mixed_generic", 20, DIT, Standard, Generic, forwardDIT384MixedPortableComplex128,   \
          inverseDIT384MixedPortableComplex128, dit384, PortableSteps)                                                 \
  CODELET(Complex64, 512, "dit512_radix2_generic", 10, DIT, Standard, Generic, forwardDIT512Complex64,                 \
          inverseDIT512Complex64, plan::run, plan::radix2Of512)                                                        \
  CODELET(Complex128, 512, "dit512_radix2_generic", 10, DIT, Standard, Generic, forwardDIT512Complex128,               \
          inverseDIT512Complex128, plan::run, plan::radix2Of512)                                                       \
  CODELET(Complex64, 512, "dit512_radix8_generic", 30, DIT, Standard, Generic, forwardDIT512Radix8Complex64,           \
          inverseDIT512Radix8Complex64, dit512::radix8)                                                                \
  CODELET(Complex128, 512, "dit512_radix8_generic", 35, DIT, Standard, Generic, forwardDIT512Radix8Complex128,         \
          inverseDIT512Radix8Complex128, dit512::radix8)                                                               \
  CODELET(Complex64, 512, "dit512_radix4_then2_generic", 45, DIT, Standard, Generic,                                   \
          forwardDIT512Radix4Then2Complex64, inverseDIT512Radix4Then2Complex64, plan::run, plan::radix4Then2Of512)     \
  CODELET(Complex128, 512, "dit512_radix4_then2_generic", 45, DIT, Standard, Generic,                                  \
          forwardDIT512Radix4Then2Complex128, inverseDIT512Radix4Then2Complex128, plan::run, plan::radix4Then2Of512)   \
  CODELET(Complex64, 512, "dit512_radix16x32_generic", 1, DIT, Standard, Generic, forwardDIT512Mixed16x32Complex64,    \
          inverseDIT512Mixed16x32Complex64, dit512::mixed16x32)                                                        \
  CODELET(Complex128, 512, "dit512_radix16x32_generic", 1, DIT, Standard, Generic, forwardDIT512Mixed16x32Complex128,  \
          inverseDIT512Mixed16x32Complex128, dit512::mixed16x32)                                                       \
  ROW(Complex64, 512, "dit512_radix8ladder_generic", 50, DIT, Radix8, Generic, forwardRadix8Complex64,                 \
      inverseRadix8Complex64)                                                                                          \
  ROW(Complex128, 512, "dit512_radix8ladder_generic", 50, DIT, Radix8, Generic, forwardRadix8Complex128,               \
      inverseRadix8Complex128)                                                                                         \
  CODELET(Complex64, 1024, "dit1024_radix4_generic", 30, DIT, Standard, Generic, forwardDIT1024Radix4Complex64,        \
          inverseDIT1024Radix4Complex64, plan::run, plan::radix4Of1024)                                                \
  CODELET(Complex128, 1024, "dit1024_radix4_generic", 30, DIT, Standard, Generic, forwardDIT1024Radix4Complex128,      \
          inverseDIT1024Radix4Complex128, plan::run, plan::radix4Of1024)                                               \
  CODELET(Complex64, 1024, "dit1024_radix32x32_generic", 1, DIT, Standard, Generic, forwardDIT1024Mixed32x32Complex64, \
          inverseDIT1024Mixed32x32Complex64, dit1024::mixed32x32)                                                      \
  CODELET(Complex128, 1024, "dit1024_radix32x32_generic", 1, DIT, Standard, Generic,                                   \
          forwardDIT1024Mixed32x32Complex128, inverseDIT1024Mixed32x32Complex128, dit1024::mixed32x32)                 \
  ROW(Complex64, 1024, "dit1024_radix8ladder_generic", 50, DIT, Radix8, Generic, forwardRadix8Complex64,               \
      inverseRadix8Complex64)                                                                                          \
  CODELET(Complex64, 2048, "dit2048_radix4_then2_generic", 20, DIT, Standard, Generic,                                 \
          forwardDIT2048Radix4Then2Complex64, inverseDIT2048Radix4Then2Complex64, plan::run, plan::radix4Then2Of2048)  \
  CODELET(Complex128, 2048, "dit2048_radix4_then2_generic", 20, DIT, Standard, Generic,                                \
          forwardDIT2048Radix4Then2Complex128, inverseDIT2048Radix4Then2Complex128, plan::run,                         \
          plan::radix4Then2Of2048)                                                                                     \
  ROW(Complex64, 2048, "dit2048_radix8ladder_generic", 50, DIT, Radix8, Generic, forwardRadix8Complex64,               \
      inverseRadix8Complex64)                                                                                          \
  ROW(Complex128, 2048, "dit2048_radix8ladder_generic", 50, DIT, Radix8, Generic, forwardRadix8Complex128,             \
      inverseRadix8Complex128)                                                                                         \
  CODELET(Complex64, 4096, "dit4096_radix4_generic", 30, DIT, Standard, Generic, forwardDIT4096Radix4Complex64,        \
          inverseDIT4096Radix4Complex64, plan::run, plan::radix4Of4096)                                                \
  CODELET(Complex128, 4096, "dit4096_radix4_generic", 30, DIT, Standard, Generic, forwardDIT4096Radix4Complex128,      \
          inverseDIT4096Radix4Complex128, plan::run, plan::radix4Of4096)                                               \
  ROW(Complex64, 4096, "dit4096_radix8ladder_generic", 50, DIT, Radix8, Generic, forwardRadix8Complex64,               \
      inverseRadix8Complex64)                                                                                          \
  ROW(Complex128, 4096, "dit4096_radix8ladder_generic", 50, DIT, Radix8, Generic, forwardRadix8Complex128,             \
      inverseRadix8Complex128)                                                                                         \
  CODELET(Complex64, 8192, "dit8192_radix4_then2_generic", 35, DIT, Standard, Generic,                                 \
          forwardDIT8192Radix4Then2Complex64, inverseDIT8192Radix4Then2Complex64, plan::run, plan::radix4Then2Of8192)  \
  CODELET(Complex128, 8192, "dit8192_radix4_then2_generic", 35, DIT, Standard, Generic,                                \
          forwardDIT8192Radix4Then2Complex128, inverseDIT8192Radix4Then2Complex128, plan::run,                         \
          plan::radix4Then2Of8192)                                                                                     \
  ROW(Complex64, 8192, "dit8192_radix8ladder_generic", 50, DIT, Radix8, Generic, forwardRadix8Complex64,               \
      inverseRadix8Complex64)                                                                                          \
  ROW(Complex128, 8192, "dit8192_radix8ladder_generic", 50, DIT, Radix8, Generic, forwardRadix8Complex128,             \
      inverseRadix8Complex128)                                                                                         \
  CODELET(Complex64, 16384, "dit16384_radix4_generic", 30, DIT, Standard, Generic, forwardDIT16384Radix4Complex64,     \
          inverseDIT16384Radix4Complex64, plan::run, plan::radix4Of16384Single)                                        \
  CODELET(Complex128, 16384, "dit16384_radix4_generic", 30, DIT, Standard, Generic, forwardDIT16384Radix4Complex128,   \
          inverseDIT16384Radix4Complex128, plan::run, plan::radix4Of16384Double)                                       \
  ROW(Complex64, 16384, "dit16384_radix8ladder_generic", 50, DIT, Radix8, Generic, forwardRadix8Complex64,             \
      inverseRadix8Complex64)                                                                                          \
  ROW(Complex128, 16384, "dit16384_radix8ladder_generic", 50, DIT, Radix8, Generic, forwardRadix8Complex128,           \
      inverseRadix8Complex128)                                                                                         \
  CODELET(Complex64, 32768, "dit32768_radix4_then2_generic", 20, DIT, Standard, Generic,                               \
          forwardDIT32768Radix4Then2Complex64, inverseDIT32768Radix4Then2Complex64, plan::run,                         \
          plan::radix4Then2Of32768)                                                                                    \
  CODELET(Complex128, 32768, "dit32768_radix4_then2_generic", 20, DIT, Standard, Generic,                              \
          forwardDIT32768Radix4Then2Complex128, inverseDIT32768Radix4Then2Complex128, plan::run,                       \
          plan::radix4Then2Of32768)                                                                                    \
  CODELET(Complex64, 65536, "dit65536_radix4_generic", 20, DIT, Standard, Generic, forwardDIT65536Radix4Complex64,     \
          inverseDIT65536Radix4Complex64, plan::run, plan::radix4Of65536)                                              \
  CODELET(Complex128, 65536, "dit65536_radix4_generic", 20, DIT, Standard, Generic, forwardDIT65536Radix4Complex128,   \
          inverseDIT65536Radix4Complex128, plan::run, plan::radix4Of65536)                                             \
  ROW(Complex64, 256, "dit256_splitradix_generic", 1, DIT, Standard, Generic, ForwardSplitRadixComplex64,              \
      InverseSplitRadixComplex64)                                                                                      \
  ROW(Complex128, 256, "dit256_splitradix_generic", 1, DIT, Standard, Generic, ForwardSplitRadixComplex128,            \
      InverseSplitRadixComplex128)                                                                                     \
  ROW(Complex64, 512, "dit512_splitradix_generic", 1, DIT, Standard, Generic, ForwardSplitRadixComplex64,              \
      InverseSplitRadixComplex64)                                                                                      \
  ROW(Complex128, 512, "dit512_splitradix_generic", 1, DIT, Standard, Generic, ForwardSplitRadixComplex128,            \
      InverseSplitRadixComplex128)                                                                                     \
  ROW(Complex64, 1024, "dit1024_splitradix_generic", 1, DIT, Standard, Generic, ForwardSplitRadixComplex64,            \
      InverseSplitRadixComplex64)                                                                                      \
  ROW(Complex128, 1024, "dit1024_splitradix_generic", 1, DIT, Standard, Generic, ForwardSplitRadixComplex128,          \
      InverseSplitRadixComplex128)                                                                                     \
  ROW(Complex64, 2048, "dit2048_splitradix_generic", 1, DIT, Standard, Generic, ForwardSplitRadixComplex64,            \
      InverseSplitRadixComplex64)                                                                                      \
  ROW(Complex128, 2048, "dit2048_splitradix_generic", 1, DIT, Standard, Generic, ForwardSplitRadixComplex128,          \
      InverseSplitRadixComplex128)                                                                                     \
  ROW(Complex64, 4096, "dit4096_splitradix_generic", 1, DIT, Standard, Generic, ForwardSplitRadixComplex64,            \
      InverseSplitRadixComplex64)                                                                                      \
  ROW(Complex128, 4096, "dit4096_splitradix_generic", 1, DIT, Standard, Generic, ForwardSplitRadixComplex128,          \
      InverseSplitRadixComplex128)                                                                                     \
  ROW(Complex64, 8192, "dit8192_splitradix_generic", 1, DIT, Standard, Generic, ForwardSplitRadixComplex64,            \
      InverseSplitRadixComplex64)                                                                                      \
  ROW(Complex128, 8192, "dit8192_splitradix_generic", 1, DIT, Standard, Generic, ForwardSplitRadixComplex128,          \
      InverseSplitRadixComplex128)                                                                                     \
  ROW(Complex64, 16384, "dit16384_splitradix_generic", 1, DIT, Standard, Generic, ForwardSplitRadixComplex64,          \
      InverseSplitRadixComplex64)                                                                                      \
  ROW(Complex128, 16384, "dit16384_splitradix_generic", 1, DIT, Standard, Generic, ForwardSplitRadixComplex128,        \
      InverseSplitRadixComplex128)                                                                                     \
  ROW(Complex64, 32768, "dit32768_splitradix_generic", 1, DIT, Standard, Generic, ForwardSplitRadixComplex64,          \
      InverseSplitRadixComplex64)                                                                                      \
  ROW(Complex128, 32768, "dit32768_splitradix_generic", 1, DIT, Standard, Generic, ForwardSplitRadixComplex128,        \
      InverseSplitRadixComplex128)

namespace tessel::kernels {

// The table is passed by name and not expanded at this point, because a function-like macro
// without parentheses stays a plain token; the three item macros are supplied later. Body names
// such as small::dit4 or plan::run are mere tokens too until an expansion uses them, which is why
// this header can do without the body headers. Names such as forwardRadix8Complex64 recur in a ROW
// for each size served but stand in a single ENTRY, so an expansion that defines functions must
// take them from ENTRY and CODELET items, or it would define the same function repeatedly.
TESSEL_DECLARE_ENTRIES(TESSEL_PORTABLE_CODELETS)

// The forward 1024-point 32 x 32 codelets' first step (mixed_body.h), called
// by them after their checks; any of the three views shorter than 1024 stops
// the process.
void stage1ForwardDIT1024Radix32x32Complex64(std::span<Complex64> out, std::span<const Complex64> src,
                                             std::span<const Complex64> twiddle);
// The double precision twin, under the same length rule. Returning void, it has no way to report a
// short view as the codelets do with false, so a caller must check all three lengths first: a
// twiddle of 1023 elements is already too short. The result is 32 rows of 32, and row r,
// out[32r..32r+31], becomes column r of the transform through one 32-point transform. Row 3, for
// example, is out[96..127] and yields dst[3], dst[35] and so on up to dst[995]. A forward codelet
// leaves exactly these values in scratch, bit for bit, and the tests compare the two, so a change
// in rounding here must reach both.
void stage1ForwardDIT1024Radix32x32Complex128(std::span<Complex128> out, std::span<const Complex128> src,
                                              std::span<const Complex128> twiddle);

}  // namespace tessel::kernels
