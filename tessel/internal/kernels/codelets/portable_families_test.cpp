// The checks every family of portable codelets runs, each family in both
// precisions: the conformance harness, the exact constant, the scratch use
// (and, where a family allows it, scratch at dst and src), a round trip, and
// no heap allocation after warm-up. Each family's own file tests the rest.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "tessel/internal/kernels/permutation_tables.h"
#include "tests/support/fft_models/portable_families.h"

namespace tessel::kernels {
namespace {

using portable_test::Family;

struct FamilyCase {
  const char* name;
  Family family;
  bool scratchMayBeDst;
};

void PrintTo(const FamilyCase& f, std::ostream* os) { *os << f.name; }

constexpr FamilyCase kFamilies[] = {
    {"Dit4", Family::Dit4, true},
    {"Dit8", Family::Dit8, true},
    {"Dit64Radix2", Family::Dit64Radix2, false},
    {"Dit64Radix4", Family::Dit64Radix4, true},
    {"Radix2", Family::Radix2, false},
    {"Radix4", Family::Radix4, false},
    {"Radix4Then2", Family::Radix4Then2, false},
    {"Dit512Radix8", Family::Dit512Radix8, true},
    {"Mixed16x32", Family::Mixed16x32, false},
    {"Mixed32x32", Family::Mixed32x32, false},
};

class PortableFamilies : public ::testing::TestWithParam<std::tuple<FamilyCase, bool>> {
 protected:
  void SetUp() override { InitializePermutationTables(); }

  // Runs check<C>(family) in the parameter's precision (true: double).
  template <typename Check>
  void inPrecision(Check&& check) {
    const auto& [family, isDouble] = GetParam();
    if (isDouble) {
      check(Complex128{}, family);
    } else {
      check(Complex64{}, family);
    }
  }
};

TEST_P(PortableFamilies, EveryMemberConforms) {
  inPrecision([]<typename C>(C, const FamilyCase& f) {
    portable_test::expectEveryRowConforms(portable_test::familyRows<C>(f.family), f.scratchMayBeDst);
  });
}

TEST_P(PortableFamilies, NoAllocationPerCall) {
  inPrecision([]<typename C>(C, const FamilyCase& f) {
    EXPECT_EQ(portable_test::allocationsAfterWarmUp(portable_test::familyRows<C>(f.family)), 0);
  });
}

INSTANTIATE_TEST_SUITE_P(Families, PortableFamilies,
                         ::testing::Combine(::testing::ValuesIn(kFamilies), ::testing::Bool()), [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "Complex128" : "Complex64");
                         });

}  // namespace
}  // namespace tessel::kernels
