#pragma once
// A scriptable host IBStream over a byte vector. By default it behaves like
// a well-made host stream: reads and writes at the position, seeks in all
// three modes (never before 0), tells. The script makes it fail, fall
// short or lie; every call is recorded.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "plexa/vst3/ibstream.h"
#include "tests/host/host_object.h"

namespace testhost {

class FakeStream {
 public:
  struct Call {
    std::string op;         // "read", "write", "seek", "tell"
    int64_t argument = 0;   // bytes asked for (read, write), position (seek)
    int32_t mode = 0;       // seek mode
    abi::tresult result = 0;
  };

  FakeStream();
  explicit FakeStream(std::vector<uint8_t> contents);
  FakeStream(const FakeStream&) = delete;
  FakeStream& operator=(const FakeStream&) = delete;

  abi::IBStream* get() { return &object.iface; }
  static const abi::IBStreamVtbl& table();
  // Points the object at another table (for example a TableWithout copy).
  void useTable(const abi::IBStreamVtbl* t) { object.iface.vtbl = t; }

  // --- contents
  std::vector<uint8_t> data;
  int64_t position = 0;
  // The stream is at least this long; bytes beyond `data` read as zeros
  // (for streams too big to keep in memory).
  int64_t zeroFilledSize = 0;

  // --- script
  // The call with this number (1-based, counting read, write, seek and tell
  // together) answers failCode without doing anything; 0 = never.
  int failOnCall = 0;
  abi::tresult failCode = abi::kResultFalse;
  // Every call of one operation answers this code without doing anything.
  abi::tresult readResult = abi::kResultOk;
  abi::tresult writeResult = abi::kResultOk;
  abi::tresult seekResult = abi::kResultOk;
  abi::tresult tellResult = abi::kResultOk;
  // seek and tell answer kNotImplemented, like a stream that can't position.
  bool unseekable = false;
  // Each read delivers at most this many bytes (short reads); -1 = no limit.
  int32_t maxReadPerCall = -1;
  // Each write takes at most this many bytes (short writes); -1 = no limit.
  int32_t maxWritePerCall = -1;
  // Lies: the count or position reported instead of the true one (the
  // stream itself moves as it truly did).
  std::optional<int32_t> reportRead;
  int32_t reportReadExtra = 0;  // added to the true count read
  std::optional<int32_t> reportWritten;
  std::optional<int64_t> reportSeek;
  std::optional<int64_t> reportTell;
  // Writes advance the position and count bytes but store nothing (for
  // writes larger than memory; the buffer is not read).
  bool discardWrites = false;
  // A successful call leaves the result cell untouched.
  bool leaveCellsUnset = false;

  // --- record
  std::vector<Call> calls;
  int64_t discardedBytes = 0;
  RefCounts refs;

  int64_t size() const;
  int callCount(const std::string& op) const;
  std::vector<int64_t> readSizes() const;   // bytes asked for by each read
  std::vector<int64_t> writeSizes() const;  // bytes asked for by each write

 private:
  friend struct FakeStreamOps;
  HostObject<abi::IBStream, FakeStream> object;
};

}  // namespace testhost
