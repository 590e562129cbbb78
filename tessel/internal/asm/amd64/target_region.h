#pragma once
// The shared target region (base/target_region.h) under the names this
// library's backend sources use.
#include "base/target_region.h"

#define TESSEL_TARGET_REGION_BEGIN(isa) SUNDRIFT_TARGET_REGION_BEGIN(isa)
#define TESSEL_TARGET_REGION_END() SUNDRIFT_TARGET_REGION_END()
