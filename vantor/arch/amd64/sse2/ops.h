#pragma once
// The SSE2 vector-math operations: each checks the lengths, returns at once
// for an empty input and hands the work to its SSE2 kernel.

#include <span>

#include "vantor/internal/registry/op_entry.h"

namespace vantor::sse2 {

// Every operation of op_list.h but AddScaledBlockInPlace, which has no SSE2
// kernel.
VANTOR_OPS(VANTOR_DECLARE_OP, VANTOR_IGNORE_OP)

// This level's registry entry ("sse2", level 1, priority 10); it has no
// AddScaledBlockInPlace.
registry::OpEntry Entry();

}  // namespace vantor::sse2
