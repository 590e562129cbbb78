#pragma once
// What the vector headers (vec_*.h) and the kernel bodies (*_body.h) need,
// included by a level's backend source before it opens its target region, so
// that no standard, intrinsic or portable project header is ever compiled
// inside one (their inline code must stay baseline). The vector headers
// refuse to compile without it.

#include <immintrin.h>

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "base/target_region.h"
#include "vantor/arch/generic/tpdf_step.h"
#include "vantor/internal/registry/op_entry.h"

#define VANTOR_KERNEL_PRELUDE_INCLUDED 1
