#include "base/parse.h"

#include <charconv>
#include <cmath>

#include "base/format.h"

namespace base {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the shape of an unsigned decimal literal and estimates its decimal
// magnitude (the exponent of its leading digit, saturated), which tells an
// overflow from an underflow when the conversion is out of range.
bool wellFormed(std::string_view s, long& magnitude) {
  size_t i = 0, digits = 0;
  long intDigits = 0, fracZeros = 0;
  bool seenNonZero = false;
  while (i < s.size() && isDigit(s[i])) {
    if (s[i] != '0') seenNonZero = true;
    if (seenNonZero && intDigits < 100000) ++intDigits;
    ++i, ++digits;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) {
      if (s[i] != '0') seenNonZero = true;
      if (!seenNonZero && fracZeros < 100000) ++fracZeros;
      ++i, ++digits;
    }
  }
  if (digits == 0) return false;
  long exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    size_t expDigits = 0;
    while (i < s.size() && isDigit(s[i])) {
      if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
      ++i, ++expDigits;
    }
    if (expDigits == 0) return false;
    if (negative) exponent = -exponent;
  }
  magnitude = (intDigits > 0 ? intDigits - 1 : -fracZeros - 1) + exponent;
  return i == s.size();
}

}  // namespace

Result<double> parseFloat(std::string_view text) {
  std::string_view body = text;
  bool negative = false;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  long magnitude = 0;
  if (!wellFormed(body, magnitude)) return errorf("parsing %q: %w", text, Error(ErrSyntax));
  double v = 0;
  auto r = std::from_chars(body.data(), body.data() + body.size(), v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // from_chars refuses both ends; only an overflow is an error for us.
    if (magnitude > 0) return errorf("parsing %q: %w", text, Error(ErrRange));
    v = 0;
  } else if (r.ec != std::errc() || r.ptr != body.data() + body.size()) {
    return errorf("parsing %q: %w", text, Error(ErrSyntax));
  }
  return negative ? -v : v;
}

}  // namespace base
