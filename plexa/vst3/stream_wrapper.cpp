/*
 * Moves bytes between a host stream and memory and checks what the host reports back. Operations
 * reject a missing stream first, then turn a failing host code into a stream failure, and only
 * then look at the count or position. ReadAll sizes its buffer with Tell and Seek and falls back
 * to readAllChunked when the stream can't be positioned; both loops go through Read and so rely on
 * its range check.
 */
#include "plexa/vst3/stream_wrapper.h"

#include <algorithm>

#include "base/format.h"
#include "plexa/vst3/host_access.h"
#include "plexa/vst3/result_codes.h"

namespace plexa::vst3 {

base::Error NewStreamError(std::string_view op, int32_t code) {
  // The unsigned cast prints a negative code as its 32-bit pattern: -1 becomes 0xFFFFFFFF.
  return base::Error::wrap(base::format("vst3: stream %s failed with tresult 0x%08X", op, static_cast<uint32_t>(code)),
                           base::Error(ErrStreamFailure));
}

StreamCount StreamWrapper::Read(std::span<uint8_t> buffer) const {
  if (!usable()) return {0, base::Error(ErrNilStream)};
  if (buffer.empty()) return {};
  const int32_t ask = static_cast<int32_t>(std::min<size_t>(buffer.size(), kMaxStreamCall));
  // Starts at 0 so that a host that succeeds without setting the count reads as the end of the
  // stream.
  int32_t got = 0;
  abi::tresult r = stream_read(stream, buffer.data(), ask, &got);
  if (r != abi::kResultOk) return {0, NewStreamError("read", r)};
  // A host that claims more than it was asked for, or a negative count, is broken.
  if (got < 0 || got > ask) return {0, base::Error(ErrInvalidLength)};
  return {got, {}};
}

StreamCount StreamWrapper::Write(std::span<const uint8_t> bytes) const {
  if (!usable()) return {0, base::Error(ErrNilStream)};
  int64_t total = 0;
  while (static_cast<size_t>(total) < bytes.size()) {
    const int32_t ask = static_cast<int32_t>(std::min<size_t>(bytes.size() - static_cast<size_t>(total), kMaxStreamCall));
    int32_t written = 0;
    // The host's write takes a non-const buffer but only reads it.
    abi::tresult r = stream_write(stream, const_cast<uint8_t*>(bytes.data() + total), ask, &written);
    if (r != abi::kResultOk) return {total, NewStreamError("write", r)};
    // The clamp keeps the total within what was offered: for 12 bytes, a claim of 13 counts as 12
    // and -4 as 0.
    if (written != ask) return {total + std::clamp(written, 0, ask), base::Error(ErrShortWrite)};
    total += ask;
  }
  return {total, {}};
}

base::Result<int64_t> StreamWrapper::Seek(int64_t position, int32_t mode) const {
  if (!usable()) return base::Error(ErrNilStream);
  int64_t result = 0;
  abi::tresult r = stream_seek(stream, position, mode, &result);
  if (r != abi::kResultOk) return NewStreamError("seek", r);
  if (result < 0) return base::Error(ErrInvalidLength);
  return result;
}

base::Result<int64_t> StreamWrapper::Tell() const {
  if (!usable()) return base::Error(ErrNilStream);
  int64_t position = 0;
  abi::tresult r = stream_tell(stream, &position);
  if (r != abi::kResultOk) return NewStreamError("tell", r);
  if (position < 0) return base::Error(ErrInvalidLength);
  return position;
}

base::Result<std::vector<uint8_t>> StreamWrapper::ReadAll() const {
  if (!usable()) return base::Error(ErrNilStream);
  base::Result<int64_t> start = Tell();
  if (start.failed()) return readAllChunked();
  base::Result<int64_t> end = Seek(0, abi::kIBSeekEnd);
  if (end.failed()) return readAllChunked();
  const int64_t size = *end - *start;  // both non-negative: cannot overflow
  // At or past the end: start 1200 and end 1000 give -200. The seek to the end moved the stream,
  // so it is put back.
  if (size <= 0) {
    base::Result<int64_t> back = Seek(*start, abi::kIBSeekSet);
    if (back.failed()) return back.error();
    return std::vector<uint8_t>{};
  }
  if (size > kMaxStreamSize) return base::Error(ErrInvalidLength);
  if (Seek(*start, abi::kIBSeekSet).failed()) return readAllChunked();

  std::vector<uint8_t> data(static_cast<size_t>(size));
  size_t total = 0;
  while (total < data.size()) {
    StreamCount got = Read(std::span<uint8_t>(data).subspan(total));
    if (got.err.failed()) return got.err;
    // The stream ended before its claimed size; the resize below drops the unfilled tail.
    if (got.count == 0) break;
    total += static_cast<size_t>(got.count);
  }
  data.resize(total);
  return data;
}

base::Result<std::vector<uint8_t>> StreamWrapper::readAllChunked() const {
  std::vector<uint8_t> data;
  uint8_t chunk[kStreamChunkSize];
  for (;;) {
    StreamCount got = Read(chunk);
    if (got.err.failed()) return got.err;
    if (got.count == 0) break;
    // Checked before the insert, so data never grows beyond the limit.
    if (static_cast<int64_t>(data.size()) + got.count > kMaxStreamSize) return base::Error(ErrInvalidLength);
    data.insert(data.end(), chunk, chunk + got.count);
    // A partly filled chunk counts as the end. A stream of exactly 8192 bytes needs a third read,
    // which returns 0.
    if (got.count < kStreamChunkSize) break;
  }
  return data;
}

}  // namespace plexa::vst3
