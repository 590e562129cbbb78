/*
 * Decodes, encodes and classifies code points. decode is the one place where byte sequences are
 * judged; isValid and countRunes walk a string by its reported lengths, so they agree on where
 * characters begin.
 */
#include "base/utf8.h"

namespace base::utf8 {

Decoded decode(std::string_view s) {
  if (s.empty()) return {kReplacement, 0, false};
  auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char c0 = b(0);
  if (c0 < 0x80) return {c0, 1, true};
  size_t need;
  char32_t r;
  char32_t min;
  // C0 and C1 are left out because they could only start overlong forms of ASCII.
  if (c0 >= 0xC2 && c0 <= 0xDF) {
    need = 1, r = c0 & 0x1F, min = 0x80;
  } else if (c0 >= 0xE0 && c0 <= 0xEF) {
    need = 2, r = c0 & 0x0F, min = 0x800;
  } else if (c0 >= 0xF0 && c0 <= 0xF4) {
    need = 3, r = c0 & 0x07, min = 0x10000;
  } else {
    return {kReplacement, 1, false};
  }
  // Every failure consumes just the lead byte, so a valid character right after a broken sequence
  // is not swallowed.
  if (s.size() < need + 1) return {kReplacement, 1, false};
  for (size_t i = 1; i <= need; ++i) {
    unsigned char c = b(i);
    if ((c & 0xC0) != 0x80) return {kReplacement, 1, false};
    // For E2 82 AC, r goes from 0x2 to 0x82 to 0x20AC.
    r = (r << 6) | (c & 0x3F);
  }
  // The lead byte alone cannot rule these out: E0 80 80 yields 0, below min, and F4 90 80 80
  // yields 0x110000.
  if (r < min || r > 0x10FFFF || (r >= 0xD800 && r <= 0xDFFF)) return {kReplacement, 1, false};
  return {r, need + 1, true};
}

void append(std::string& out, char32_t r) {
  // Must come before the length is chosen, or a surrogate would be written as three bytes that
  // decode rejects.
  if (r > 0x10FFFF || (r >= 0xD800 && r <= 0xDFFF)) r = kReplacement;
  if (r < 0x80) {
    out += static_cast<char>(r);
  } else if (r < 0x800) {
    out += static_cast<char>(0xC0 | (r >> 6));
    out += static_cast<char>(0x80 | (r & 0x3F));
  } else if (r < 0x10000) {
    out += static_cast<char>(0xE0 | (r >> 12));
    out += static_cast<char>(0x80 | ((r >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (r & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (r >> 18));
    out += static_cast<char>(0x80 | ((r >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((r >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (r & 0x3F));
  }
}

bool isValid(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    auto d = decode(s.substr(i));
    if (!d.valid) return false;
    i += d.length;
  }
  return true;
}

size_t countRunes(std::string_view s) {
  size_t n = 0;
  // The length is at least 1 here because the remainder is never empty.
  for (size_t i = 0; i < s.size(); ++n) i += decode(s.substr(i)).length;
  return n;
}

bool isPrintable(char32_t r) {
  if (r < 0x20 || (r >= 0x7F && r <= 0x9F)) return false;
  if (r == 0xA0 || r == 0xAD) return false;
  if (r >= 0x2000 && r <= 0x200F) return false;  // spaces and directional marks
  if (r >= 0x2028 && r <= 0x202F) return false;
  if (r >= 0x205F && r <= 0x206F) return false;
  if (r == 0x3000 || r == 0xFEFF) return false;
  if (r >= 0xD800 && r <= 0xDFFF) return false;
  if (r >= 0xE000 && r <= 0xF8FF) return false;  // private use
  if (r >= 0xFFF0 && r <= 0xFFFB) return false;
  // The mask drops the plane number, so 0x1FFFE matches as 0xFFFE does.
  if ((r & 0xFFFE) == 0xFFFE) return false;  // noncharacters U+xxFFFE/F
  // Covers private-use planes 15 and 16 and anything beyond U+10FFFF.
  if (r >= 0xF0000) return false;
  return true;
}

}  // namespace base::utf8
