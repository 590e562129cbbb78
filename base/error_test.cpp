/*
 * Checks errors from both ends: how text is composed by errorf and join, and whether a kind can
 * still be found after several layers of wrapping. The Result test covers the same success and
 * failure states around a value.
 */
#include "base/error.h"

#include <gtest/gtest.h>

#include "base/format.h"

namespace base {
namespace {

constexpr ErrorKind ErrTestRange{"invalid range"};
constexpr ErrorKind ErrTestOther{"other"};

TEST(Error, EmptyIsSuccess) {
  Error err;
  EXPECT_TRUE(err.ok());
  EXPECT_EQ(err.text(), "");
  EXPECT_FALSE(err.is(ErrTestRange));
}

TEST(Error, KindIsFoundThroughWrappingAndJoins) {
  Error inner = errorf("%q: min %v, max %v: %w", "Gain", 1.0, 0.5, Error(ErrTestRange));
  EXPECT_EQ(inner.text(), "\"Gain\": min 1, max 0.5: invalid range");
  Error outer = errorf("parameter %d: %w", 3, inner);
  EXPECT_EQ(outer.text(), "parameter 3: \"Gain\": min 1, max 0.5: invalid range");
  EXPECT_TRUE(outer.is(ErrTestRange));
  EXPECT_FALSE(outer.is(ErrTestOther));

  // The empty Error in the middle must leave neither a blank line in the text nor an entry in the
  // members.
  Error joined = Error::join({Error(ErrTestOther), Error(), outer});
  EXPECT_EQ(joined.text(), "other\nparameter 3: \"Gain\": min 1, max 0.5: invalid range");
  EXPECT_TRUE(joined.is(ErrTestRange));
  EXPECT_TRUE(joined.is(ErrTestOther));
  EXPECT_EQ(joined.members().size(), 2u);
  // The search has to pass the new wrap, the join and two more wraps to reach the kind.
  EXPECT_TRUE(errorf("load: %w", joined).is(ErrTestRange));
}

TEST(Error, JoinOfNothingIsSuccess) { EXPECT_TRUE(Error::join({Error(), Error()}).ok()); }

TEST(Error, TextWithoutWrapDoesNotCarryKind) {
  // Without %w nothing is collected as a cause, so the error fails but matches no kind.
  Error e = errorf("value %v", 1.5);
  EXPECT_EQ(e.text(), "value 1.5");
  EXPECT_TRUE(e.failed());
  EXPECT_FALSE(e.is(ErrTestRange));
}

TEST(Result, HoldsValueOrError) {
  Result<int> good = 4;
  ASSERT_TRUE(good.ok());
  EXPECT_EQ(*good, 4);
  EXPECT_TRUE(good.error().ok());
  // Converts straight from the kind through Result's own constructor.
  Result<int> bad = ErrTestRange;
  EXPECT_TRUE(bad.failed());
  EXPECT_TRUE(bad.error().is(ErrTestRange));
}

}  // namespace
}  // namespace base
