/*
 * Moves bytes between callers and memory, with a read of zero bytes as the sign for the end.
 * readFull turns that sign into an error, and LimitedReader produces it early to fence off part of
 * another reader.
 */
#include "plexa/framework/state/stream.h"

#include <algorithm>
#include <cstring>

namespace plexa::state {

// An empty buffer succeeds without a read, even at the end of the data.
base::Error readFull(Reader& reader, std::span<uint8_t> buffer) {
  size_t got = 0;
  while (got < buffer.size()) {
    base::Result<size_t> n = reader.Read(buffer.subspan(got));
    if (n.failed()) return n.error();
    if (*n == 0) return got == 0 ? base::Error(ErrEOF) : base::Error(ErrUnexpectedEOF);
    got += *n;
  }
  return {};
}

base::Result<size_t> BytesReader::Read(std::span<uint8_t> buffer) {
  size_t n = std::min(buffer.size(), Remaining());
  if (n > 0) std::memcpy(buffer.data(), bytes_.data() + pos_, n);
  pos_ += n;
  return n;
}

base::Error BufferWriter::Write(std::span<const uint8_t> data) {
  bytes_.insert(bytes_.end(), data.begin(), data.end());
  return {};
}

base::Result<size_t> LimitedReader::Read(std::span<uint8_t> buffer) {
  // Returns before touching inner_, so bytes behind the limit stay there for the next reader.
  if (remaining_ == 0 || buffer.empty()) return size_t{0};
  if (buffer.size() > remaining_) buffer = buffer.first(static_cast<size_t>(remaining_));
  base::Result<size_t> n = inner_.Read(buffer);
  if (n.failed()) return n;
  // A reader that claims more than it was asked for would break the limit.
  size_t got = std::min(*n, buffer.size());
  remaining_ -= got;
  return got;
}

}  // namespace plexa::state
