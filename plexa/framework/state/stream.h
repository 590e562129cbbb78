#pragma once
// Byte readers and writers for state data, with in-memory forms.

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "base/error.h"

namespace plexa::state {

// The data ended before anything was read.
inline constexpr base::ErrorKind ErrEOF{"EOF"};
// The data ended in the middle of a value.
inline constexpr base::ErrorKind ErrUnexpectedEOF{"unexpected EOF"};

class Reader {
 public:
  virtual ~Reader() = default;
  // Reads up to buffer.size() bytes; 0 bytes (and no error) at the end of
  // the data. An empty buffer reads nothing.
  virtual base::Result<size_t> Read(std::span<uint8_t> buffer) = 0;
};

class Writer {
 public:
  virtual ~Writer() = default;
  // Writes all of `data` or fails.
  virtual base::Error Write(std::span<const uint8_t> data) = 0;
};

// Fills `buffer` completely: ErrEOF when the data ends before the first
// byte, ErrUnexpectedEOF when it ends after some.
base::Error readFull(Reader& reader, std::span<uint8_t> buffer);

// Reads the bytes it was made over; it does not own them.
class BytesReader final : public Reader {
 public:
  explicit BytesReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  base::Result<size_t> Read(std::span<uint8_t> buffer) override;
  size_t Remaining() const { return bytes_.size() - pos_; }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

// Appends everything written to a growing byte list.
class BufferWriter final : public Writer {
 public:
  base::Error Write(std::span<const uint8_t> data) override;
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

// Reads at most `limit` bytes from another reader, then reports the end.
class LimitedReader final : public Reader {
 public:
  LimitedReader(Reader& inner, uint64_t limit) : inner_(inner), remaining_(limit) {}
  base::Result<size_t> Read(std::span<uint8_t> buffer) override;
  uint64_t Remaining() const { return remaining_; }

 private:
  Reader& inner_;
  uint64_t remaining_;
};

}  // namespace plexa::state
