/*
 * Checks the vendor text and the family and model arithmetic on made-up CPUID words. Each table
 * row packs its signature from separate fields and goes through a stub source. A second test uses
 * another vendor's words and a signature written as one literal, so the decoder is also checked
 * without the packing helper.
 */
#include "tessel/internal/cpu/identity.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tessel::cpu {
namespace {

// Answers leaves 0 and 1 from a row of the table below.
class IdentityWords final : public CpuidSource {
 public:
  IdentityWords(std::uint32_t highestLeaf, std::uint32_t signature) : highestLeaf_(highestLeaf), signature_(signature) {}
  CpuidRegisters cpuid(std::uint32_t leaf, std::uint32_t) const override {
    // "GenuineIntel": EBX "Genu", EDX "ineI", ECX "ntel".
    if (leaf == 0) return {highestLeaf_, 0x756E6547, 0x6C65746E, 0x49656E69};
    if (leaf == 1) return {signature_, 0, 0, 0};
    return {};
  }
  // The identity decode does not ask for XCR0; the method is here because the base class declares
  // it pure.
  std::uint64_t xgetbv0() const override { return 0; }

 private:
  std::uint32_t highestLeaf_;
  std::uint32_t signature_;
};

// Puts the fields where the decoder looks for them: signature(6, 14, 0, 9) is 0x906E3. Nothing is
// masked, so an argument wider than its field would spill into the next one.
constexpr std::uint32_t signature(std::uint32_t baseFamily, std::uint32_t baseModel, std::uint32_t extendedFamily,
                                  std::uint32_t extendedModel) {
  return (extendedFamily << 20) | (extendedModel << 16) | (baseFamily << 8) | (baseModel << 4) | 0x3;  // stepping 3
}

struct IdentityCase {
  const char* name;
  std::uint32_t highestLeaf;
  std::uint32_t signature;
  const char* vendor;
  std::uint32_t family;
  std::uint32_t model;
};

// The first row has a usable signature that must be ignored because the highest leaf is 0. Model
// 158 is 14 | (9 << 4), and family 25 is 15 + 10. The last two rows set extension fields that must
// leave the result unchanged.
constexpr IdentityCase kIdentityCases[] = {
    {"no leaves beyond 0", 0, signature(6, 14, 0, 9), "", 0, 0},
    {"family 6 takes the extended model", 0x16, signature(6, 14, 0, 9), "GenuineIntel", 6, 158},
    {"family 15 adds the extended family", 0x10, signature(15, 1, 10, 2), "GenuineIntel", 25, 33},
    {"family 15 without extensions", 0x10, signature(15, 4, 0, 0), "GenuineIntel", 15, 4},
    {"other families ignore the extended model", 1, signature(5, 2, 0, 3), "GenuineIntel", 5, 2},
    {"other families ignore the extended family", 1, signature(14, 2, 7, 3), "GenuineIntel", 14, 2},
};

TEST(X86Identity, DecodesVendorFamilyAndModel) {
  for (const IdentityCase& c : kIdentityCases) {
    SCOPED_TRACE(c.name);
    const X86Identity identity = detectX86Identity(IdentityWords(c.highestLeaf, c.signature));
    EXPECT_EQ(identity.vendor, c.vendor);
    EXPECT_EQ(identity.family, c.family);
    EXPECT_EQ(identity.model, c.model);
  }
}

TEST(X86Identity, VendorIsTwelveBytesInRegisterOrder) {
  class Words final : public CpuidSource {
   public:
    CpuidRegisters cpuid(std::uint32_t leaf, std::uint32_t) const override {
      // "AuthenticAMD": EBX "Auth", EDX "enti", ECX "cAMD".
      if (leaf == 0) return {0xD, 0x68747541, 0x444D4163, 0x69746E65};
      // Leaf 1 is the one other leaf the decoder reads, so any leaf but 0 may return the
      // signature.
      return {0x00A20F10, 0, 0, 0};
    }
    std::uint64_t xgetbv0() const override { return 0; }
  };
  const X86Identity identity = detectX86Identity(Words());
  EXPECT_EQ(identity.vendor, "AuthenticAMD");
  EXPECT_EQ(identity.vendor.size(), 12u);
  EXPECT_EQ(identity.family, 25u);
  EXPECT_EQ(identity.model, 33u);
}

}  // namespace
}  // namespace tessel::cpu
