#pragma once
// UTF-8 decoding and encoding, strict: overlong forms, surrogates and code
// points above U+10FFFF are invalid.

#include <cstddef>
#include <string>
#include <string_view>

namespace base::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

struct Decoded {
  char32_t rune;   // kReplacement when invalid
  size_t length;   // bytes consumed: at least 1 unless the input is empty
  bool valid;
};

// Decodes the first character of `s`. An empty `s` gives {kReplacement, 0, false}.
Decoded decode(std::string_view s);
// Appends the UTF-8 form of `r`; invalid code points append U+FFFD.
void append(std::string& out, char32_t r);
bool isValid(std::string_view s);
// Characters in `s`, an invalid byte counting as one.
size_t countRunes(std::string_view s);
// Printable in the sense of quoting: not a control, format, separator
// (other than the ASCII space) or unassigned private-use/noncharacter point.
bool isPrintable(char32_t r);

}  // namespace base::utf8
