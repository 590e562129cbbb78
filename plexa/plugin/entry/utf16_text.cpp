/*
 * Converts between UTF-8 strings and fixed-size UTF-16 fields whose text ends at the first zero
 * unit.
 */
#include "plexa/plugin/entry/utf16_text.h"

#include <algorithm>

#include "base/utf16.h"

namespace plexa::plugin {

void putUTF16(std::span<char16_t> buffer, std::string_view text) {
  if (buffer.empty()) return;
  const std::u16string units = base::utf16::fromUTF8(text);
  size_t keep = std::min(units.size(), buffer.size() - 1);
  // With 128 units of room, 126 letters and a pair first give 127; unit 126 is the lead, so 126
  // stay.
  if (keep < units.size() && keep > 0 && base::utf16::isLeadSurrogate(units[keep - 1])) --keep;
  std::copy_n(units.begin(), keep, buffer.begin());
  buffer[keep] = 0;
}

std::string takeUTF16(std::span<const char16_t> units) {
  const auto end = std::find(units.begin(), units.end(), char16_t{0});
  return base::utf16::toUTF8(std::u16string_view(units.data(), static_cast<size_t>(end - units.begin())));
}

}  // namespace plexa::plugin
