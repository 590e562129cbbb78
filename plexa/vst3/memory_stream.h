#pragma once
// A growable in-memory IBStream. The record is host-facing: its first word
// is the stream's table. One thread uses a stream at a time; its reference
// count is atomic so that a host may add and drop references anywhere.

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "plexa/vst3/ibstream.h"

namespace plexa::vst3 {

struct MemoryStream {
  abi::IBStream stream;  // the table: the stream's address is its IBStream
  uint8_t* data;         // owned; null while nothing was written
  int64_t size;          // end of the written data
  int64_t capacity;      // bytes allocated; those from size on are zero
  int64_t position;      // may lie beyond size
  std::atomic<int32_t> count;
  int32_t seekable;
};
static_assert(offsetof(MemoryStream, stream) == 0);
static_assert(offsetof(MemoryStream, data) == 8);
static_assert(offsetof(MemoryStream, size) == 16);
static_assert(offsetof(MemoryStream, capacity) == 24);
static_assert(offsetof(MemoryStream, position) == 32);
static_assert(offsetof(MemoryStream, count) == 40);
static_assert(offsetof(MemoryStream, seekable) == 44);
static_assert(sizeof(MemoryStream) == 48);

// Growth doubles the capacity; a doubling step from more than this many
// bytes is refused as out of memory.
inline constexpr int64_t kMemStreamMaxDoublingBase = int64_t{1} << 40;

// An empty stream with count 1; none when memory runs out.
MemoryStream* goMemStreamNew(int32_t seekable);

abi::tresult goMemStreamQueryInterface(void* self, const abi::TUID iid, void** obj);
uint32_t goMemStreamAddRef(void* self);
uint32_t goMemStreamRelease(void* self);
abi::tresult goMemStreamRead(void* self, void* buffer, int32_t numBytes, int32_t* numBytesRead);
abi::tresult goMemStreamWrite(void* self, void* buffer, int32_t numBytes, int32_t* numBytesWritten);
abi::tresult goMemStreamSeek(void* self, int64_t pos, int32_t mode, int64_t* result);
abi::tresult goMemStreamTell(void* self, int64_t* pos);

}  // namespace plexa::vst3
