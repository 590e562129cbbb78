#include "vantor/cpu/features.h"

#include "vantor/internal/registry/op_entry.h"

namespace vantor::cpu {

bool HasSSE2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("sse2");
}

bool HasAVX2() {
  // The compiler's feature word for AVX2 already requires the OS to save YMM.
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

bool SupportsLevel(int level) {
  switch (level) {
    case registry::kLevelGeneric:
      return true;
    case registry::kLevelSSE2:
      return HasSSE2();
    case registry::kLevelAVX2:
      return HasAVX2();
    default:
      return false;
  }
}

}  // namespace vantor::cpu
