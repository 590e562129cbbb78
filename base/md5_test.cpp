/*
 * Compares digests in hexadecimal with known values for the published test suite and for lengths
 * around the block size. A last test checks that the byte and text overloads give the same digest
 * for the same input.
 */
#include "base/md5.h"

#include <gtest/gtest.h>

#include <string>

namespace base {
namespace {

// Writes the high half of each byte first, so 0x0c becomes "0c" and a digest is 32 characters
// long.
std::string hex(const MD5Digest& d) {
  static const char kDigits[] = "0123456789abcdef";
  std::string s;
  for (uint8_t b : d) {
    s += kDigits[b >> 4];
    s += kDigits[b & 15];
  }
  return s;
}

struct Vector {
  const char* input;
  const char* digest;
};

// The test suite of RFC 1321, appendix A.5.
constexpr Vector kRfc1321[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(MD5, MatchesTheRfc1321TestSuite) {
  for (const Vector& v : kRfc1321) EXPECT_EQ(hex(md5(std::string_view(v.input))), v.digest) << v.input;
}

// Lengths around the block and padding boundaries (55/56/63/64/65 bytes)
// decide whether the length goes into one final block or two.
TEST(MD5, HandlesPaddingBoundaries) {
  struct Case {
    size_t length;
    const char* digest;
  };
  // Padding adds one marker byte and an eight-byte length. 55 + 1 + 8 is exactly 64 and fits one
  // block; 56 bytes already spill into a second.
  constexpr Case kCases[] = {
      {55, "ef1772b6dff9a122358552954ad0df65"},
      {56, "3b0c8ac703f828b04c6c197006d17218"},
      {63, "b06521f39153d618550606be297466d5"},
      {64, "014842d480b571495a4a0363793f7367"},
      {65, "c743a45e0d2e6a95cb859adae0248435"},
  };
  for (const Case& c : kCases) EXPECT_EQ(hex(md5(std::string(c.length, 'a'))), c.digest) << c.length;
}

TEST(MD5, ByteAndTextFormsAgree) {
  // An array of single characters has no terminating zero, so the span covers the same three bytes
  // as the text.
  const uint8_t bytes[] = {'a', 'b', 'c'};
  EXPECT_EQ(md5(std::span<const uint8_t>(bytes)), md5(std::string_view("abc")));
}

}  // namespace
}  // namespace base
