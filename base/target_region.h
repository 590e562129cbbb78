#pragma once
// Opens and closes a target region: every function declared between
// SUNDRIFT_TARGET_REGION_BEGIN("avx2,fma") and SUNDRIFT_TARGET_REGION_END()
// is compiled for that instruction set, under GCC and under clang alike.
//
// How a backend source file is laid out:
//
//   #include <standard and project headers, none with vector code>
//   #include "base/target_region.h"
//   SUNDRIFT_TARGET_REGION_BEGIN("avx2,fma")
//   #include "...the backend's vector types..."
//   #include "...the kernel body's header..."
//   namespace ... { namespace { ...instantiations... } }
//   SUNDRIFT_TARGET_REGION_END()
//   ...the entry functions, plain baseline code that calls into the region...
//
// Everything in the region has internal linkage (anonymous namespace), so the
// linker can never keep a copy compiled for a wider set for a baseline
// caller; the vector headers declare their types and operations that way.
// Standard headers go before the region: their inline code must stay
// baseline. Vector types never cross the region's boundary; the entry
// functions take spans, pointers and scalars only.

#define SUNDRIFT_TARGET_PRAGMA(x) _Pragma(#x)

#if defined(__clang__)
#define SUNDRIFT_TARGET_REGION_BEGIN(isa) \
  SUNDRIFT_TARGET_PRAGMA(clang attribute push(__attribute__((target(isa))), apply_to = function))
#define SUNDRIFT_TARGET_REGION_END() SUNDRIFT_TARGET_PRAGMA(clang attribute pop)
#elif defined(__GNUC__)
#define SUNDRIFT_TARGET_REGION_BEGIN(isa) \
  SUNDRIFT_TARGET_PRAGMA(GCC push_options) SUNDRIFT_TARGET_PRAGMA(GCC target(isa))
#define SUNDRIFT_TARGET_REGION_END() SUNDRIFT_TARGET_PRAGMA(GCC pop_options)
#else
#error "target regions need GCC or clang"
#endif
