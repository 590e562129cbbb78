/*
 * Decodes the vendor text from CPUID leaf 0 and the family and model from the signature in leaf 1.
 * A source whose highest leaf is 0 gets an empty identity, and leaf 1 is then not read.
 */
#include "tessel/internal/cpu/identity.h"

namespace tessel::cpu {

namespace {

void appendLittleEndian(std::string& text, std::uint32_t word) {
  for (int byte = 0; byte < 4; ++byte) text.push_back(static_cast<char>((word >> (8 * byte)) & 0xFF));
}

}  // namespace

X86Identity detectX86Identity(const CpuidSource& source) {
  const CpuidRegisters leaf0 = source.cpuid(0, 0);
  if (leaf0.eax == 0) return {};

  X86Identity identity;
  identity.vendor.reserve(12);
  appendLittleEndian(identity.vendor, leaf0.ebx);
  appendLittleEndian(identity.vendor, leaf0.edx);
  appendLittleEndian(identity.vendor, leaf0.ecx);

  const std::uint32_t signature = source.cpuid(1, 0).eax;
  const std::uint32_t baseFamily = (signature >> 8) & 0xF;
  const std::uint32_t baseModel = (signature >> 4) & 0xF;
  const std::uint32_t extendedFamily = (signature >> 20) & 0xFF;
  const std::uint32_t extendedModel = (signature >> 16) & 0xF;

  // For the signature 0x00A20F10 the family is 15 + 10 = 25, and the model is 1 | (2 << 4) = 33.
  identity.family = baseFamily == 15 ? 15 + extendedFamily : baseFamily;
  identity.model = baseFamily == 6 || baseFamily == 15 ? baseModel | (extendedModel << 4) : baseModel;
  return identity;
}

X86Identity detectX86Identity() { return detectX86Identity(processorCpuid()); }

}  // namespace tessel::cpu
