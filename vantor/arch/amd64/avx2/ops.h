#pragma once
// The AVX2 vector-math operations: each checks the lengths, returns at once
// for an empty input and hands the work to its AVX2 kernel.

#include <span>

#include "vantor/internal/registry/op_entry.h"

namespace vantor::avx2 {

// Every operation of op_list.h.
VANTOR_OPS(VANTOR_DECLARE_OP, VANTOR_DECLARE_OP)

// This level's registry entry ("avx2", level 3, priority 20, every slot).
registry::OpEntry Entry();

}  // namespace vantor::avx2
