/*
 * Follows one instance through creation, reuse, release and a second creation.
 */
#include "base/lazy_instance.h"

#include <gtest/gtest.h>

#include <string>

namespace base {
namespace {

TEST(LazyInstance, MadeOnFirstUseKeptUntilReleasedAndMadeAnewAfter) {
  LazyInstance<std::string> text;
  EXPECT_EQ(text.peek(), nullptr);
  text.get().assign(64, 'x');
  EXPECT_EQ(text.peek(), &text.get());
  EXPECT_EQ(text.get(), std::string(64, 'x'));
  text.release();
  EXPECT_EQ(text.peek(), nullptr);
  // Empty text shows that this is a new object, not the old one.
  EXPECT_TRUE(text.get().empty());
  text.release();
  // Releasing with nothing held must do no harm.
  text.release();
}

}  // namespace
}  // namespace base
