#include "tests/host/fake_stream.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "plexa/vst3/types.h"

namespace testhost {

struct FakeStreamOps {
  static FakeStream* self(void* s) { return HostObject<abi::IBStream, FakeStream>::ownerOf(s); }

  // Records the call; true (with `result` set) when the script fails it.
  static bool scripted(FakeStream* s, FakeStream::Call call, abi::tresult opResult, abi::tresult* result) {
    s->calls.push_back(call);
    abi::tresult r = abi::kResultOk;
    if (s->failOnCall != 0 && static_cast<int>(s->calls.size()) == s->failOnCall) {
      r = s->failCode;
    } else if (opResult != abi::kResultOk) {
      r = opResult;
    }
    s->calls.back().result = r;
    *result = r;
    return r != abi::kResultOk;
  }

  static abi::tresult queryInterface(void* obj, const abi::TUID iid, void** out) {
    if (out == nullptr) return abi::kInvalidArgument;
    if (abi::sameInterfaceID(iid, abi::IIDFUnknown) || abi::sameInterfaceID(iid, abi::IIDIBStream)) {
      self(obj)->refs.addRef();
      *out = obj;
      return abi::kResultOk;
    }
    *out = nullptr;
    return abi::kNoInterface;
  }
  static uint32_t addRef(void* obj) { return self(obj)->refs.addRef(); }
  static uint32_t release(void* obj) { return self(obj)->refs.release(); }

  static abi::tresult read(void* obj, void* buffer, int32_t n, int32_t* numRead) {
    FakeStream* s = self(obj);
    abi::tresult r;
    if (scripted(s, {"read", n, 0, 0}, s->readResult, &r)) return r;
    if (n < 0) return s->calls.back().result = abi::kInvalidArgument;
    int64_t available = std::max<int64_t>(s->size() - s->position, 0);
    int64_t take = std::min<int64_t>(n, available);
    if (s->maxReadPerCall >= 0) take = std::min<int64_t>(take, s->maxReadPerCall);
    if (take > 0) {
      const int64_t stored = static_cast<int64_t>(s->data.size());
      const int64_t fromData = std::clamp<int64_t>(stored - s->position, 0, take);
      auto* out = static_cast<uint8_t*>(buffer);
      if (fromData > 0) std::memcpy(out, s->data.data() + s->position, static_cast<size_t>(fromData));
      std::memset(out + fromData, 0, static_cast<size_t>(take - fromData));
      s->position += take;
    }
    int32_t reported = s->reportRead ? *s->reportRead : static_cast<int32_t>(take) + s->reportReadExtra;
    if (numRead != nullptr && !s->leaveCellsUnset) *numRead = reported;
    return abi::kResultOk;
  }

  static abi::tresult write(void* obj, void* buffer, int32_t n, int32_t* numWritten) {
    FakeStream* s = self(obj);
    abi::tresult r;
    if (scripted(s, {"write", n, 0, 0}, s->writeResult, &r)) return r;
    if (n < 0) return s->calls.back().result = abi::kInvalidArgument;
    int64_t take = n;
    if (s->maxWritePerCall >= 0) take = std::min<int64_t>(take, s->maxWritePerCall);
    if (s->discardWrites) {
      s->discardedBytes += take;
    } else if (take > 0) {
      const size_t end = static_cast<size_t>(s->position + take);
      if (s->data.size() < end) s->data.resize(end);
      std::memcpy(s->data.data() + s->position, buffer, static_cast<size_t>(take));
    }
    s->position += take;
    int32_t reported = s->reportWritten ? *s->reportWritten : static_cast<int32_t>(take);
    if (numWritten != nullptr && !s->leaveCellsUnset) *numWritten = reported;
    return abi::kResultOk;
  }

  static abi::tresult seek(void* obj, int64_t pos, int32_t mode, int64_t* result) {
    FakeStream* s = self(obj);
    abi::tresult r;
    abi::tresult opResult = s->unseekable ? abi::kNotImplemented : s->seekResult;
    if (scripted(s, {"seek", pos, mode, 0}, opResult, &r)) return r;
    int64_t base = 0;
    switch (mode) {
      case abi::kIBSeekSet: base = 0; break;
      case abi::kIBSeekCur: base = s->position; break;
      case abi::kIBSeekEnd: base = s->size(); break;
      default: return s->calls.back().result = abi::kInvalidArgument;
    }
    int64_t target = 0;
    if (__builtin_add_overflow(base, pos, &target) || target < 0) {
      return s->calls.back().result = abi::kInvalidArgument;
    }
    s->position = target;
    if (result != nullptr && !s->leaveCellsUnset) *result = s->reportSeek ? *s->reportSeek : target;
    return abi::kResultOk;
  }

  static abi::tresult tell(void* obj, int64_t* pos) {
    FakeStream* s = self(obj);
    abi::tresult r;
    abi::tresult opResult = s->unseekable ? abi::kNotImplemented : s->tellResult;
    if (scripted(s, {"tell", 0, 0, 0}, opResult, &r)) return r;
    if (pos == nullptr) return s->calls.back().result = abi::kInvalidArgument;
    if (!s->leaveCellsUnset) *pos = s->reportTell ? *s->reportTell : s->position;
    return abi::kResultOk;
  }
};

namespace {
constexpr abi::IBStreamVtbl kFakeStreamTable = {
    {FakeStreamOps::queryInterface, FakeStreamOps::addRef, FakeStreamOps::release},
    FakeStreamOps::read,
    FakeStreamOps::write,
    FakeStreamOps::seek,
    FakeStreamOps::tell,
};
}  // namespace

FakeStream::FakeStream() : object{{&kFakeStreamTable}, this} {}

FakeStream::FakeStream(std::vector<uint8_t> contents) : data(std::move(contents)), object{{&kFakeStreamTable}, this} {}

const abi::IBStreamVtbl& FakeStream::table() { return kFakeStreamTable; }

int64_t FakeStream::size() const { return std::max<int64_t>(static_cast<int64_t>(data.size()), zeroFilledSize); }

int FakeStream::callCount(const std::string& op) const {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.op == op; }));
}

std::vector<int64_t> FakeStream::readSizes() const {
  std::vector<int64_t> sizes;
  for (const Call& c : calls) {
    if (c.op == "read") sizes.push_back(c.argument);
  }
  return sizes;
}

std::vector<int64_t> FakeStream::writeSizes() const {
  std::vector<int64_t> sizes;
  for (const Call& c : calls) {
    if (c.op == "write") sizes.push_back(c.argument);
  }
  return sizes;
}

}  // namespace testhost
