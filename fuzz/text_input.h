#pragma once
// Input layout of the parameter-text target.
//
//   u8 subject (mod kSubjectCount)
//   kRegistry: u8 parameter index (mod count), u8 action (mod 2):
//       kParse: the rest is the text; kFormat: f64 normalised value
//   kHosted: u8 class index (mod count), u8 parameter index (mod count + 1:
//       the extra index asks for the id that follows as a u32), u8 action
//       (mod 3): kParseUTF8 (the rest as UTF-8, converted), kParseUTF16 (the
//       rest as UTF-16 units), kFormatHosted (f64 normalised value)

#include <cstdint>

namespace sundrift::fuzz::textinput {

enum Subject : uint8_t { kRegistry, kHosted, kSubjectCount };
enum RegistryAction : uint8_t { kParse, kFormat, kRegistryActionCount };
enum HostedAction : uint8_t { kParseUTF8, kParseUTF16, kFormatHosted, kHostedActionCount };

}  // namespace sundrift::fuzz::textinput
