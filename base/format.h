#pragma once
// Printf-style formatting with the verbs our messages use:
//   %d decimal integer      %s string as it is      %q double-quoted string
//   %v default form         %g shortest float       %x %X hexadecimal
//   %f %e fixed/scientific  %t bool                 %w an Error's text (wraps it)
// Flags '0' '-' '+' ' ', a width and a precision are honoured ("%08X", "%.2f").
// Floats in %v/%g are the shortest text that reads back exactly, switching to
// exponent form below 1e-4 and from 1e6 on (1e+06); non-finite values print as
// NaN, +Inf and -Inf. Nothing here depends on the locale or rounding mode.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/error.h"

namespace base {

class FormatArg {
 public:
  enum class Type { Int, Uint, Float64, Float32, Text, Err, Bool };

  template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_signed_v<T>)
  FormatArg(T v) : type_(Type::Int), i_(v) {}  // NOLINT
  template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_unsigned_v<T>)
  FormatArg(T v) : type_(Type::Uint), u_(v) {}  // NOLINT
  FormatArg(bool v) : type_(Type::Bool), b_(v) {}  // NOLINT
  FormatArg(double v) : type_(Type::Float64), d_(v) {}  // NOLINT
  FormatArg(float v) : type_(Type::Float32), f_(v) {}  // NOLINT
  FormatArg(std::string_view v) : type_(Type::Text), s_(v) {}  // NOLINT
  FormatArg(const std::string& v) : type_(Type::Text), s_(v) {}  // NOLINT
  FormatArg(const char* v) : type_(Type::Text), s_(v ? v : "") {}  // NOLINT
  FormatArg(const Error& v) : type_(Type::Err), e_(&v) {}  // NOLINT
  FormatArg(const ErrorKind& v) = delete;  // make an Error of the kind first

  Type type() const { return type_; }
  int64_t asInt() const { return i_; }
  uint64_t asUint() const { return u_; }
  double asFloat64() const { return d_; }
  float asFloat32() const { return f_; }
  std::string_view asText() const { return s_; }
  const Error& asError() const { return *e_; }
  bool asBool() const { return b_; }

 private:
  Type type_;
  union {
    int64_t i_;
    uint64_t u_;
    double d_;
    float f_;
    bool b_;
    const Error* e_;
  };
  std::string_view s_;
};

std::string vformat(std::string_view fmt, std::initializer_list<FormatArg> args);

template <typename... Args>
std::string format(std::string_view fmt, const Args&... args) {
  return vformat(fmt, {FormatArg(args)...});
}

// An error whose text is the formatted text and whose causes are the
// arguments printed with %w.
Error verrorf(std::string_view fmt, std::initializer_list<FormatArg> args);

template <typename... Args>
Error errorf(std::string_view fmt, const Args&... args) {
  return verrorf(fmt, {FormatArg(args)...});
}

// Shortest round-trip text of a float (the %v and %g form).
std::string formatFloat(double v);
std::string formatFloat32(float v);
// Fixed notation with `decimals` digits after the point, correctly rounded.
std::string formatFixed(double v, int decimals);
// Double-quoted text: "..." with escapes for quotes, backslashes, control
// characters and invalid UTF-8.
std::string quote(std::string_view s);

}  // namespace base
