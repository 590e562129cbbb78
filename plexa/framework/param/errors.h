#pragma once
// Fixed error kinds of the parameter package; callers test for them with `is`.

#include "base/error.h"

namespace plexa::param {

inline constexpr base::ErrorKind ErrInvalidNumber{"invalid number"};
inline constexpr base::ErrorKind ErrInvalidStepCount{"invalid step count"};
inline constexpr base::ErrorKind ErrMissingName{"parameter name must not be empty"};
inline constexpr base::ErrorKind ErrInvalidRange{"parameter max must be greater than min"};
inline constexpr base::ErrorKind ErrNoOptions{"choice parameter requires at least one option"};
inline constexpr base::ErrorKind ErrUnknownOption{"unknown option"};
inline constexpr base::ErrorKind ErrDuplicateID{"parameter ID already registered"};
inline constexpr base::ErrorKind ErrNilParameter{"parameter must not be empty"};

}  // namespace plexa::param
