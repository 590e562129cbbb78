/*
 * Converts between UTF-8 and UTF-16 one character at a time, leaving validation and replacement to
 * the utf8 functions. Each step consumes at least one byte or unit, so malformed input cannot
 * stall a loop.
 */
#include "base/utf16.h"

#include "base/utf8.h"

namespace base::utf16 {

void appendFromUTF8(std::u16string& out, std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    utf8::Decoded d = utf8::decode(text.substr(i));
    i += d.length;
    char32_t r = d.rune;
    if (r < 0x10000) {
      out.push_back(static_cast<char16_t>(r));
    } else {
      // U+1F3B8 leaves 0xF3B8: the top ten bits, 0x3C, give 0xD83C and the low ten, 0x3B8, give
      // 0xDFB8.
      r -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (r >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (r & 0x3FF)));
    }
  }
}

std::u16string fromUTF8(std::string_view text) {
  std::u16string out;
  // One unit per byte is an upper bound, as four bytes make only two units.
  out.reserve(text.size());
  appendFromUTF8(out, text);
  return out;
}

std::string toUTF8(std::u16string_view units) {
  std::string out;
  out.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    char16_t u = units[i];
    if (isLeadSurrogate(u) && i + 1 < units.size() && isTrailSurrogate(units[i + 1])) {
      char32_t r = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) +
                   (static_cast<char32_t>(units[i + 1]) - 0xDC00);
      utf8::append(out, r);
      // Skips the trail unit, which the pair has already used.
      ++i;
    } else {
      // utf8::append turns a lone surrogate into U+FFFD.
      utf8::append(out, u);
    }
  }
  return out;
}

}  // namespace base::utf16
