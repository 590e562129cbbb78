#pragma once
// The processor's identification instructions, and a seam so that detection
// can run on a table of answers in the tests.

#include <cstdint>

namespace tessel::cpu {

struct CpuidRegisters {
  std::uint32_t eax = 0;
  std::uint32_t ebx = 0;
  std::uint32_t ecx = 0;
  std::uint32_t edx = 0;
};

// CPUID with the given leaf and sub-leaf.
CpuidRegisters cpuid(std::uint32_t leaf, std::uint32_t subleaf);

// Extended control register 0 (XGETBV with ECX = 0). Only valid once CPUID
// leaf 1 has reported OSXSAVE; on a processor without it the instruction faults.
std::uint64_t xgetbv0();

// Where feature detection takes its answers from.
class CpuidSource {
 public:
  virtual CpuidRegisters cpuid(std::uint32_t leaf, std::uint32_t subleaf) const = 0;
  virtual std::uint64_t xgetbv0() const = 0;

 protected:
  ~CpuidSource() = default;
};

// The running processor.
const CpuidSource& processorCpuid();

}  // namespace tessel::cpu
