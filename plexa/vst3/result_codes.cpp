/*
 * Looks up error texts and error values through one shared switch, so that a code's text and its
 * kind can't disagree.
 */
#include "plexa/vst3/result_codes.h"

namespace plexa::vst3 {
namespace {

const base::ErrorKind* kindOf(int32_t code) {
  switch (code) {
    case -1: return &ErrNotImplemented;
    case -2: return &ErrInvalidArgument;
    case -3: return &ErrNilStream;
    case -4: return &ErrShortRead;
    case -5: return &ErrInvalidLength;
    case -6: return &ErrStreamFailure;
    case -7: return &ErrShortWrite;
    // Null stands for an unlisted code, 0 and positive values included; both callers turn it into
    // "unknown error".
    default: return nullptr;
  }
}

}  // namespace

std::string_view ErrorText(int32_t code) {
  const base::ErrorKind* kind = kindOf(code);
  return kind ? kind->text : std::string_view("unknown error");
}

base::Error NewError(Error code) {
  const base::ErrorKind* kind = kindOf(static_cast<int32_t>(code));
  return kind ? base::Error(*kind) : base::Error::message("unknown error");
}

}  // namespace plexa::vst3
