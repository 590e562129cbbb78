#pragma once
// MD5 message digest (RFC 1321). Used to derive stable identifiers from text;
// not for anything that needs collision resistance.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace base {

using MD5Digest = std::array<uint8_t, 16>;

MD5Digest md5(std::span<const uint8_t> data);
MD5Digest md5(std::string_view text);

}  // namespace base
