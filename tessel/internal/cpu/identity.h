#pragma once
// Who made the processor and which one it is, as CPUID leaves 0 and 1 tell.

#include <cstdint>
#include <string>

#include "tessel/internal/cpu/cpuid.h"

namespace tessel::cpu {

struct X86Identity {
  std::string vendor;  // 12 characters, or empty
  std::uint32_t family = 0;
  std::uint32_t model = 0;
  friend bool operator==(const X86Identity&, const X86Identity&) = default;
};

X86Identity detectX86Identity(const CpuidSource& source);
X86Identity detectX86Identity();

}  // namespace tessel::cpu
