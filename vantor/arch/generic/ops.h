#pragma once
// The portable vector-math operations: element by element from index 0 up.

#include <span>

#include "vantor/internal/registry/op_entry.h"

namespace vantor::generic {

// Every operation of op_list.h.
VANTOR_OPS(VANTOR_DECLARE_OP, VANTOR_DECLARE_OP)

// This level's registry entry ("generic", level 0, priority 0, every slot).
registry::OpEntry Entry();

}  // namespace vantor::generic
