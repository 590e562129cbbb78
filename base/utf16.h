#pragma once
// UTF-8 ⇄ UTF-16 conversion. Malformed input never fails: every byte that is
// not part of a valid UTF-8 sequence, and every unpaired surrogate unit,
// becomes U+FFFD.

#include <string>
#include <string_view>

namespace base::utf16 {

inline constexpr bool isLeadSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline constexpr bool isTrailSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Appends the UTF-16 form of `text` (UTF-8) to `out`.
void appendFromUTF8(std::u16string& out, std::string_view text);
std::u16string fromUTF8(std::string_view text);

// The UTF-8 form of the UTF-16 `units`.
std::string toUTF8(std::u16string_view units);

}  // namespace base::utf16
