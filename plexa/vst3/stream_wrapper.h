#pragma once
// Reading and writing a host IBStream with the limits that protect the
// binding from huge or broken streams.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "plexa/vst3/ibstream.h"

namespace plexa::vst3 {

// The most ReadAll accepts: 256 MiB.
inline constexpr int64_t kMaxStreamSize = 268435456;
// The most one host read or write is asked for: the int32 limit.
inline constexpr int32_t kMaxStreamCall = 2147483647;
inline constexpr int32_t kStreamChunkSize = 4096;

// "vst3: stream <op> failed with tresult 0x<code>", of the kind ErrStreamFailure.
base::Error NewStreamError(std::string_view op, int32_t code);

// Bytes moved by a read or write, also when it failed part-way.
struct StreamCount {
  int64_t count = 0;
  base::Error err;
};

class StreamWrapper {
 public:
  explicit StreamWrapper(abi::IBStream* stream) : stream(stream) {}

  bool usable() const { return stream != nullptr; }

  // At most kMaxStreamCall bytes in one host call; fewer than asked, 0
  // included, is not an error: the end of the stream reads as 0 bytes.
  StreamCount Read(std::span<uint8_t> buffer) const;
  // Everything, in host calls of at most kMaxStreamCall bytes each; a host
  // that takes fewer bytes than asked ends the write with ErrShortWrite.
  StreamCount Write(std::span<const uint8_t> bytes) const;
  // mode: abi::kIBSeekSet, kIBSeekCur or kIBSeekEnd.
  base::Result<int64_t> Seek(int64_t position, int32_t mode) const;
  base::Result<int64_t> Tell() const;
  // Everything from the current position to the end, at most kMaxStreamSize bytes.
  base::Result<std::vector<uint8_t>> ReadAll() const;

 private:
  base::Result<std::vector<uint8_t>> readAllChunked() const;

  abi::IBStream* stream;
};

// A wrapper over `stream`; over none, every operation fails with ErrNilStream.
inline StreamWrapper NewStreamWrapper(abi::IBStream* stream) { return StreamWrapper(stream); }

}  // namespace plexa::vst3
