#pragma once
// The few Unicode character properties that text matching needs: white space
// (the White_Space property), the simple lower-case mapping and simple case
// folding. Tables are from Unicode 15.0; invalid UTF-8 bytes are never
// white space and compare as U+FFFD.

#include <string>
#include <string_view>

namespace base::unicode {

bool isSpace(char32_t r);
// The simple lower-case mapping (one character to one character).
char32_t toLower(char32_t r);
// Simple case folding (the C and S mappings): two characters are equal
// without regard to case when their folds are equal.
char32_t simpleFold(char32_t r);

// `s` without leading and trailing white space.
std::string_view trimSpace(std::string_view s);
// Every character mapped by toLower; invalid bytes are kept as they are.
std::string toLower(std::string_view s);
// Equal character by character under simple case folding.
bool equalFold(std::string_view a, std::string_view b);

}  // namespace base::unicode
