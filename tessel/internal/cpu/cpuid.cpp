#include "tessel/internal/cpu/cpuid.h"

#include <cpuid.h>

namespace tessel::cpu {

CpuidRegisters cpuid(std::uint32_t leaf, std::uint32_t subleaf) {
  CpuidRegisters r;
  __cpuid_count(leaf, subleaf, r.eax, r.ebx, r.ecx, r.edx);
  return r;
}

std::uint64_t xgetbv0() {
  // The instruction itself rather than the intrinsic, which needs the xsave
  // target in the calling function.
  std::uint32_t lo = 0;
  std::uint32_t hi = 0;
  __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
  return (std::uint64_t{hi} << 32) | lo;
}

namespace {

class ProcessorCpuid final : public CpuidSource {
 public:
  CpuidRegisters cpuid(std::uint32_t leaf, std::uint32_t subleaf) const override {
    return cpu::cpuid(leaf, subleaf);
  }
  std::uint64_t xgetbv0() const override { return cpu::xgetbv0(); }
};

constinit const ProcessorCpuid processor;

}  // namespace

const CpuidSource& processorCpuid() { return processor; }

}  // namespace tessel::cpu
