/*
 * Implements the stream's operations over one heap buffer, with a single position shared by
 * reading and writing. goMemStreamNew ties a fresh record to the constant table, through which a
 * host reaches the same functions. Seeking past the end only moves the position; storage grows
 * when a write follows. The record and its buffer live until the last reference is released.
 */
#include "plexa/vst3/memory_stream.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "plexa/vst3/types.h"

namespace plexa::vst3 {
namespace {

// Entry order must follow IBStreamVtbl. Read and write share one signature, so swapping them would
// still compile.
constexpr abi::IBStreamVtbl kMemStreamTable = {
    {goMemStreamQueryInterface, goMemStreamAddRef, goMemStreamRelease},
    goMemStreamRead,
    goMemStreamWrite,
    goMemStreamSeek,
    goMemStreamTell,
};

MemoryStream* toMemoryStream(void* self) { return static_cast<MemoryStream*>(self); }

// The capacity that holds `needed` bytes, or -1 when growing that far is refused.
int64_t grownCapacity(int64_t capacity, int64_t needed) {
  // Needing 101 bytes from 64 gives 128; needing 400 from 0 gives 512.
  int64_t c = capacity == 0 ? 64 : capacity;
  while (c < needed) {
    // A capacity of exactly 2^40 may still double, so 2^41 is the largest result.
    if (c > kMemStreamMaxDoublingBase) return -1;
    c *= 2;
  }
  return c;
}

}  // namespace

MemoryStream* goMemStreamNew(int32_t seekable) {
  auto* s = new (std::nothrow) MemoryStream{{&kMemStreamTable}, nullptr, 0, 0, 0, {1}, seekable};
  return s;
}

abi::tresult goMemStreamQueryInterface(void* self, const abi::TUID iid, void** obj) {
  if (self == nullptr || obj == nullptr) return abi::kInvalidArgument;
  if (iid == nullptr) {
    *obj = nullptr;
    return abi::kInvalidArgument;
  }
  if (abi::sameInterfaceID(iid, abi::IIDFUnknown) || abi::sameInterfaceID(iid, abi::IIDIBStream)) {
    *obj = self;
    // The caller now holds a reference of its own and must release it.
    toMemoryStream(self)->count.fetch_add(1);
    return abi::kResultOk;
  }
  *obj = nullptr;
  return abi::kNoInterface;
}

uint32_t goMemStreamAddRef(void* self) {
  if (self == nullptr) return 0;
  return static_cast<uint32_t>(toMemoryStream(self)->count.fetch_add(1) + 1);
}

uint32_t goMemStreamRelease(void* self) {
  if (self == nullptr) return 0;
  MemoryStream* s = toMemoryStream(self);
  // fetch_sub returns the count before the decrement, so exactly one caller sees zero left and
  // frees.
  const int32_t left = s->count.fetch_sub(1) - 1;
  if (left == 0) {
    // The buffer came from realloc and the record from new, so each needs its matching release
    // call.
    std::free(s->data);
    delete s;
    return 0;
  }
  return static_cast<uint32_t>(left);
}

abi::tresult goMemStreamRead(void* self, void* buffer, int32_t numBytes, int32_t* numBytesRead) {
  if (self == nullptr || numBytes < 0 || (buffer == nullptr && numBytes > 0)) return abi::kInvalidArgument;
  MemoryStream* s = toMemoryStream(self);
  int64_t available = s->size > s->position ? s->size - s->position : 0;
  int32_t n = available < numBytes ? static_cast<int32_t>(available) : numBytes;
  if (n > 0) {
    std::memcpy(buffer, s->data + s->position, static_cast<size_t>(n));
    s->position += n;
  }
  if (numBytesRead != nullptr) *numBytesRead = n;
  return abi::kResultOk;
}

abi::tresult goMemStreamWrite(void* self, void* buffer, int32_t numBytes, int32_t* numBytesWritten) {
  if (self == nullptr || numBytes < 0 || (buffer == nullptr && numBytes > 0)) return abi::kInvalidArgument;
  MemoryStream* s = toMemoryStream(self);
  if (numBytes > 0) {
    // Compared by subtraction because adding first could overflow int64_t.
    if (s->position > INT64_MAX - numBytes) return abi::kOutOfMemory;
    const int64_t end = s->position + numBytes;
    if (end > s->capacity) {
      const int64_t capacity = grownCapacity(s->capacity, end);
      if (capacity < 0 || static_cast<uint64_t>(capacity) > SIZE_MAX) return abi::kOutOfMemory;
      // The result goes to a local first: when realloc fails, the old buffer stays valid and the
      // stream is unchanged.
      void* grown = std::realloc(s->data, static_cast<size_t>(capacity));
      if (grown == nullptr) return abi::kOutOfMemory;
      s->data = static_cast<uint8_t*>(grown);
      // Clears up to the new capacity so that a gap left by writing beyond size reads as zeros.
      std::memset(s->data + s->size, 0, static_cast<size_t>(capacity - s->size));
      s->capacity = capacity;
    }
    std::memcpy(s->data + s->position, buffer, static_cast<size_t>(numBytes));
    s->position = end;
    if (end > s->size) s->size = end;
  }
  if (numBytesWritten != nullptr) *numBytesWritten = numBytes;
  return abi::kResultOk;
}

abi::tresult goMemStreamSeek(void* self, int64_t pos, int32_t mode, int64_t* result) {
  if (self == nullptr) return abi::kInvalidArgument;
  MemoryStream* s = toMemoryStream(self);
  if (s->seekable == 0) return abi::kNotImplemented;
  int64_t base = 0;
  switch (mode) {
    case abi::kIBSeekSet: base = 0; break;
    case abi::kIBSeekCur: base = s->position; break;
    case abi::kIBSeekEnd: base = s->size; break;
    default: return abi::kInvalidArgument;
  }
  int64_t target = 0;
  // Checked before position changes, so a refused seek leaves the stream where it was.
  if (__builtin_add_overflow(base, pos, &target) || target < 0) return abi::kInvalidArgument;
  s->position = target;
  if (result != nullptr) *result = target;
  return abi::kResultOk;
}

abi::tresult goMemStreamTell(void* self, int64_t* pos) {
  if (self == nullptr || pos == nullptr) return abi::kInvalidArgument;
  MemoryStream* s = toMemoryStream(self);
  if (s->seekable == 0) return abi::kNotImplemented;
  *pos = s->position;
  return abi::kResultOk;
}

}  // namespace plexa::vst3
