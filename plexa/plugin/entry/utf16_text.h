#pragma once
// Zero-terminated UTF-16 text fields of the host's records (String128 and
// the like).

#include <span>
#include <string>
#include <string_view>

namespace plexa::plugin {

// Writes `text` into `buffer` as UTF-16 followed by a 0 unit: at most
// size − 1 units, one fewer when the cut would split a surrogate pair. An
// empty buffer is left alone.
void putUTF16(std::span<char16_t> buffer, std::string_view text);

// The text up to the first 0 unit of `units` (all of them when there is none).
std::string takeUTF16(std::span<const char16_t> units);

}  // namespace plexa::plugin
