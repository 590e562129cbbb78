/*
 * Turns the shared enums into lower-case names and ends the process on a contract violation.
 */
#include "tessel/internal/fftypes/fftypes.h"

#include <cstdio>
#include <cstdlib>

namespace tessel {

std::string_view String(KernelType type) {
  switch (type) {
    case KernelType::Core:
      return "core";
    case KernelType::DIT:
      return "dit";
  }
  // Reached by a value outside the enumerators, such as one cast from an integer.
  return "unknown";
}

std::string_view String(SIMDLevel level) {
  switch (level) {
    case SIMDLevel::Generic:
      return "generic";
    case SIMDLevel::SSE2:
      return "sse2";
    case SIMDLevel::SSE3:
      return "sse3";
    case SIMDLevel::AVX2:
      return "avx2";
    case SIMDLevel::AVX512:
      return "avx512";
    case SIMDLevel::NEON:
      return "neon";
  }
  return "unknown";
}

void fatal(std::string_view message) {
  // A string_view need not end in a null byte, so the precision bounds the read.
  std::fprintf(stderr, "tessel: %.*s\n", static_cast<int>(message.size()), message.data());
  std::fflush(stderr);
  std::abort();
}

}  // namespace tessel
