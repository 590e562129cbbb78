#pragma once
// What the vector headers (vec_*.h) and the kernel bodies need, included by a
// backend source file before it opens its target region, so that no standard,
// intrinsic or portable project header is ever compiled inside one (their
// inline code must stay baseline). The vector headers refuse to compile
// without it.

// GCC 12 warns that the "undefined" pass-through value inside many AVX2 and
// AVX-512 intrinsics may be used uninitialised wherever they are inlined; the
// warning's location is the intrinsic header, so it is silenced there only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "base/target_region.h"
#include "tessel/internal/asm/amd64/codelet_frame.h"
#include "tessel/internal/asm/amd64/constant_pools.h"
#include "tessel/internal/fftypes/fftypes.h"

#define TESSEL_VEC_PRELUDE_INCLUDED 1
