/*
 * Exercises a local OpRegistry through Register and Entries, then the two contract checks through
 * the exceptions they throw. The process-wide registry is only tested for being non-null, so its
 * entries stay as they were.
 */
#include "vantor/internal/registry/op_registry.h"

#include <gtest/gtest.h>

#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "vantor/internal/registry/contract.h"

namespace vantor::registry {
namespace {

double answerSeven(std::span<const double>) { return 7; }

TEST(OpRegistry, KeepsCopiesInRegistrationOrder) {
  OpRegistry reg;
  EXPECT_TRUE(reg.Entries().empty());
  OpEntry first{.Name = "first", .SIMDLevel = 3, .Priority = 20};
  first.Sum = answerSeven;
  reg.Register(first);
  // Edits made after Register must not show in the snapshot, which proves that the registry holds
  // its own copy.
  first.Name = "changed after registering";
  first.Sum = nullptr;
  reg.Register(OpEntry{.Name = "second", .SIMDLevel = 0, .Priority = -1});

  const std::vector<OpEntry> got = reg.Entries();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].Name, "first");
  EXPECT_EQ(got[0].SIMDLevel, 3);
  EXPECT_EQ(got[0].Priority, 20);
  EXPECT_EQ(got[0].Sum, &answerSeven);
  EXPECT_EQ(got[1].Name, "second");
  EXPECT_EQ(got[1].Priority, -1);
  // The second entry never sets Sum, so the slot keeps the nullptr default that VANTOR_OP_FIELD
  // gives it.
  EXPECT_EQ(got[1].Sum, nullptr);
}

TEST(OpRegistry, GlobalExistsBeforeAnyInitialisation) { ASSERT_NE(Global, nullptr); }

TEST(Contract, LengthMismatchIsALogicErrorWithTheLibrarysText) {
  try {
    requireSameLength(3, {3, 2});
    FAIL() << "no failure";
  } catch (const std::logic_error& e) {
    // The handler catches the base class, so the cast confirms that the thrown type is
    // LengthMismatch.
    EXPECT_NE(dynamic_cast<const LengthMismatch*>(&e), nullptr);
    EXPECT_STREQ(e.what(), "vantor: slice length mismatch");
  }
}

TEST(Contract, SameLengthRule) {
  EXPECT_NO_THROW(requireSameLength(0, {}));
  EXPECT_NO_THROW(requireSameLength(0, {0, 0}));
  EXPECT_NO_THROW(requireSameLength(5, {5, 5, 5, 5, 5, 5}));
  EXPECT_THROW(requireSameLength(5, {4}), LengthMismatch);
  EXPECT_THROW(requireSameLength(5, {5, 6}), LengthMismatch);
  EXPECT_THROW(requireSameLength(0, {1}), LengthMismatch);
  EXPECT_THROW(requireSameLength(1, {0, 1}), LengthMismatch);
  EXPECT_THROW(requireSameLength(7, {7, 7, 7, 7, 7, 8}), LengthMismatch);
}

TEST(Contract, DitherIndexRange) {
  for (int ok : {0, 1, 62, 63}) EXPECT_NO_THROW(requireDitherIndex(ok)) << ok;
  // The smallest int is written as a subtraction because 2147483648 does not fit in an int, and
  // its negation would have a wider type.
  for (int bad : {-1, 64, 65, -2147483647 - 1, 2147483647}) {
    EXPECT_THROW(requireDitherIndex(bad), std::out_of_range) << bad;
  }
}

}  // namespace
}  // namespace vantor::registry
