#pragma once
// The byte layout shared by the fuzz targets and the seed generator: an
// Input takes little-endian values off the fuzzer's bytes (zeros once they
// run out, so every byte string is a valid input), and an Output writes the
// same layout for the seeds.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace sundrift::fuzz {

class Input {
 public:
  Input(const uint8_t* data, size_t size) : bytes_(data, size) {}

  bool empty() const { return pos_ >= bytes_.size(); }
  size_t remaining() const { return bytes_.size() - pos_; }

  uint8_t u8() { return static_cast<uint8_t>(take(1)); }
  uint16_t u16() { return static_cast<uint16_t>(take(2)); }
  uint32_t u32() { return static_cast<uint32_t>(take(4)); }
  uint64_t u64() { return take(8); }
  int32_t i32() { return static_cast<int32_t>(u32()); }
  int64_t i64() { return static_cast<int64_t>(u64()); }
  double f64() { return std::bit_cast<double>(u64()); }
  bool flag() { return (u8() & 1) != 0; }

  // Up to n bytes (fewer at the end).
  std::span<const uint8_t> bytes(size_t n) {
    n = std::min(n, remaining());
    std::span<const uint8_t> out = bytes_.subspan(pos_, n);
    pos_ += n;
    return out;
  }
  // A run of bytes whose length is the next byte.
  std::span<const uint8_t> shortBytes() { return bytes(u8()); }
  std::span<const uint8_t> rest() { return bytes(remaining()); }

 private:
  uint64_t take(size_t n) {
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) {
      if (pos_ < bytes_.size()) v |= static_cast<uint64_t>(bytes_[pos_++]) << (8 * i);
    }
    return v;
  }

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

class Output {
 public:
  Output& u8(uint8_t v) { return put(v, 1); }
  Output& u16(uint16_t v) { return put(v, 2); }
  Output& u32(uint32_t v) { return put(v, 4); }
  Output& u64(uint64_t v) { return put(v, 8); }
  Output& i32(int32_t v) { return u32(static_cast<uint32_t>(v)); }
  Output& i64(int64_t v) { return u64(static_cast<uint64_t>(v)); }
  Output& f64(double v) { return u64(std::bit_cast<uint64_t>(v)); }
  Output& flag(bool v) { return u8(v ? 1 : 0); }
  Output& bytes(std::span<const uint8_t> b) {
    out_.insert(out_.end(), b.begin(), b.end());
    return *this;
  }
  Output& text(std::string_view s) {
    out_.insert(out_.end(), s.begin(), s.end());
    return *this;
  }
  // The counterpart of Input::shortBytes; at most 255 bytes.
  Output& shortBytes(std::span<const uint8_t> b) {
    b = b.first(std::min<size_t>(b.size(), 255));
    u8(static_cast<uint8_t>(b.size()));
    return bytes(b);
  }
  Output& shortText(std::string_view s) {
    return shortBytes(std::span(reinterpret_cast<const uint8_t*>(s.data()), s.size()));
  }

  const std::vector<uint8_t>& data() const { return out_; }

 private:
  Output& put(uint64_t v, size_t n) {
    for (size_t i = 0; i < n; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }

  std::vector<uint8_t> out_;
};

}  // namespace sundrift::fuzz
