#pragma once
// The framework's own negative result codes. They stay inside the binding:
// the entry points turn every error into a VST 3 result code.

#include <cstdint>
#include <string_view>

#include "base/error.h"

namespace plexa::vst3 {

enum class Error : int32_t {
  NotImplemented = -1,
  InvalidArgument = -2,
  NilStream = -3,
  ShortRead = -4,
  InvalidLength = -5,
  StreamFailure = -6,
  ShortWrite = -7,
};

inline constexpr base::ErrorKind ErrNotImplemented{"not implemented"};
inline constexpr base::ErrorKind ErrInvalidArgument{"invalid argument"};
inline constexpr base::ErrorKind ErrNilStream{"nil stream"};
inline constexpr base::ErrorKind ErrShortRead{"short read"};
inline constexpr base::ErrorKind ErrInvalidLength{"invalid length"};
inline constexpr base::ErrorKind ErrStreamFailure{"stream failure"};
inline constexpr base::ErrorKind ErrShortWrite{"short write"};

// The text of a code; "unknown error" for any code not listed above.
std::string_view ErrorText(int32_t code);

// The error value of a code, of the code's kind so that callers can test
// for it with `is`; a code not listed above gives an "unknown error" of no kind.
base::Error NewError(Error code);

}  // namespace plexa::vst3
