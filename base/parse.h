#pragma once
// Strict number parsing: the whole text must be the number, no blanks around it.

#include <string_view>

#include "base/error.h"

namespace base {

inline constexpr ErrorKind ErrSyntax{"invalid syntax"};
inline constexpr ErrorKind ErrRange{"value out of range"};

// Optional sign, decimal digits with an optional fraction and an optional
// exponent (at least one digit in the mantissa). Correctly rounded. A value
// beyond the double range is ErrRange; one too small rounds to zero.
Result<double> parseFloat(std::string_view text);

}  // namespace base
