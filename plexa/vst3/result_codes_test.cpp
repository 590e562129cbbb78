/*
 * Checks that a listed code gives its own text and kind, and that other codes give the unknown
 * error.
 */
#include "plexa/vst3/result_codes.h"

#include <gtest/gtest.h>

namespace plexa::vst3 {
namespace {

TEST(FrameworkError, TextsAndKinds) {
  struct Case {
    Error code;
    const char* text;
    const base::ErrorKind* kind;
  };
  const Case cases[] = {
      {Error::NotImplemented, "not implemented", &ErrNotImplemented},
      {Error::InvalidArgument, "invalid argument", &ErrInvalidArgument},
      {Error::NilStream, "nil stream", &ErrNilStream},
      {Error::ShortRead, "short read", &ErrShortRead},
      {Error::InvalidLength, "invalid length", &ErrInvalidLength},
      {Error::StreamFailure, "stream failure", &ErrStreamFailure},
      {Error::ShortWrite, "short write", &ErrShortWrite},
  };
  // Rows must stay in the order of the codes, since the expected value steps from -1 down to -7.
  int expectedCode = -1;
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int32_t>(c.code), expectedCode--);
    EXPECT_EQ(ErrorText(static_cast<int32_t>(c.code)), c.text);
    base::Error err = NewError(c.code);
    EXPECT_EQ(err.text(), c.text);
    EXPECT_TRUE(err.is(*c.kind)) << c.text;
    for (const Case& other : cases) {
      // Skips the row's own kind by address; the error must match none of the other six.
      if (other.kind != c.kind) {
        EXPECT_FALSE(err.is(*other.kind)) << c.text << " is " << other.text;
      }
    }
  }
}

TEST(FrameworkError, OtherCodesAreUnknown) {
  // The int32 minimum is spelled as a subtraction because 2147483648 doesn't fit an int and would
  // give the list mixed types.
  for (int32_t code : {0, 1, -8, -100, 2147483647, -2147483647 - 1}) {
    EXPECT_EQ(ErrorText(code), "unknown error") << code;
  }
  base::Error err = NewError(static_cast<Error>(-8));
  EXPECT_TRUE(err.failed());
  EXPECT_EQ(err.text(), "unknown error");
  EXPECT_FALSE(err.is(ErrNotImplemented));
}

}  // namespace
}  // namespace plexa::vst3
