/*
 * Describes a byte stream as a table of function pointers: a caller finds the table through the
 * object's only field and passes that same object back as self in each call.
 */
#pragma once
// IBStream: the host's byte stream for state.

#include <cstdint>

#include "plexa/vst3/funknown.h"

namespace plexa::vst3::abi {

inline constexpr int32_t kIBSeekSet = 0;
inline constexpr int32_t kIBSeekCur = 1;
inline constexpr int32_t kIBSeekEnd = 2;

struct IBStreamVtbl {
  FUnknownVtbl unknown;
  tresult (*read)(void* self, void* buffer, int32_t numBytes, int32_t* numBytesRead);
  tresult (*write)(void* self, void* buffer, int32_t numBytes, int32_t* numBytesWritten);
  tresult (*seek)(void* self, int64_t pos, int32_t mode, int64_t* result);
  tresult (*tell)(void* self, int64_t* pos);
};
// Three entries from FUnknownVtbl plus four here give seven pointers.
static_assert(sizeof(IBStreamVtbl) == 7 * sizeof(void*));

struct IBStream {
  const IBStreamVtbl* vtbl;
};
inline constexpr InterfaceID IIDIBStream = makeInterfaceID(0xC3BF6EA2, 0x30994752, 0x9B6BF990, 0x1EE33E9B);

}  // namespace plexa::vst3::abi
