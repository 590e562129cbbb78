#pragma once
// What loading a state blob must do, worked out from the bytes alone: the
// outcome and the parameter values afterwards. Reading follows the blob
// layout (magic "PLEXAS", u32 version 1 or 2, i32 count, count records of
// u32 id and f64 value, u32 custom marker, in version 2 a u64 custom length,
// then the custom data) on a plain cursor, independent of the loader's
// readers.

#include <cstdint>
#include <cstring>
#include <map>
#include <span>
#include <vector>

namespace sundrift::fuzz {

// The reader under the loader: every read at or beyond `failAt` fails.
struct ReadSpec {
  uint64_t failAt = UINT64_MAX;
};

// The custom part's loader: none, or one that reads `bytes` bytes in full
// and then succeeds or fails.
struct LoaderSpec {
  bool present = false;
  bool fails = false;
  uint64_t bytes = 0;
};

enum class Outcome { Loaded, LoadedWithoutCustom, Failed };
enum class FailureCause { None, Data, BadMagic, BadVersion, NegativeCount, CustomTooLong, CustomLoader };

struct Expected {
  Outcome outcome = Outcome::Failed;
  FailureCause cause = FailureCause::None;
  // The records for ids the registry knows, in blob order.
  std::vector<std::pair<uint32_t, double>> records;
  uint64_t customStart = 0;  // where the custom data begins
};

inline uint64_t littleEndian(std::span<const uint8_t> b) {
  uint64_t v = 0;
  for (size_t i = 0; i < b.size(); ++i) v |= static_cast<uint64_t>(b[i]) << (8 * i);
  return v;
}

class BlobModel {
 public:
  BlobModel(std::span<const uint8_t> blob, ReadSpec read) : blob(blob), read(read) {}

  template <typename KnowsID>
  Expected expect(const LoaderSpec& loader, KnowsID knows) {
    Expected e;
    auto fail = [&](FailureCause cause) {
      e.outcome = Outcome::Failed;
      e.cause = cause;
      e.records.clear();
      return e;
    };
    std::span<const uint8_t> magic;
    if (!take(6, magic)) return fail(FailureCause::Data);
    if (std::memcmp(magic.data(), "PLEXAS", 6) != 0) return fail(FailureCause::BadMagic);
    std::span<const uint8_t> field;
    if (!take(4, field)) return fail(FailureCause::Data);
    const uint64_t version = littleEndian(field);
    if (version == 0 || version > 2) return fail(FailureCause::BadVersion);
    if (!take(4, field)) return fail(FailureCause::Data);
    const auto count = static_cast<int32_t>(littleEndian(field));
    if (count < 0) return fail(FailureCause::NegativeCount);
    for (int32_t i = 0; i < count; ++i) {
      std::span<const uint8_t> record;
      if (!take(12, record)) return fail(FailureCause::Data);
      const auto id = static_cast<uint32_t>(littleEndian(record.first(4)));
      double value;
      const uint64_t bits = littleEndian(record.subspan(4));
      std::memcpy(&value, &bits, 8);
      if (knows(id)) e.records.emplace_back(id, value);
    }
    if (!take(4, field)) return fail(FailureCause::Data);
    if (littleEndian(field) == 0) {
      e.outcome = Outcome::Loaded;
      return e;
    }
    if (version == 2) {
      if (!take(8, field)) return fail(FailureCause::Data);
      const uint64_t length = littleEndian(field);
      if (length > 67108864) return fail(FailureCause::CustomTooLong);
      e.customStart = pos;
      if (!loader.present) {
        if (!skipExactly(length)) return fail(FailureCause::Data);
        e.outcome = Outcome::LoadedWithoutCustom;
        return e;
      }
      // The loader sees only `length` bytes.
      if (loader.bytes > length) return fail(FailureCause::Data);
      if (!take(loader.bytes, field)) return fail(FailureCause::Data);
      if (loader.fails) return fail(FailureCause::CustomLoader);
      // What the loader left is dropped; data ending early just ends that.
      if (!skipUpTo(e.customStart + length)) return fail(FailureCause::Data);
      e.outcome = Outcome::Loaded;
      return e;
    }
    e.customStart = pos;
    if (!loader.present) {
      if (!skipUpTo(UINT64_MAX)) return fail(FailureCause::Data);
      e.outcome = Outcome::LoadedWithoutCustom;
      return e;
    }
    if (!take(loader.bytes, field)) return fail(FailureCause::Data);
    if (loader.fails) return fail(FailureCause::CustomLoader);
    e.outcome = Outcome::Loaded;
    return e;
  }

 private:
  uint64_t size() const { return blob.size(); }

  // Exactly n bytes; reading stops at the first failing position.
  bool take(uint64_t n, std::span<const uint8_t>& out) {
    if (n == 0) {
      out = {};
      return true;
    }
    if (n > size() - pos || read.failAt < pos + n) return false;
    out = blob.subspan(pos, n);
    pos += n;
    return true;
  }
  bool skipExactly(uint64_t n) {
    if (n == 0) return true;
    if (n > size() - pos || read.failAt < pos + n) return false;
    pos += n;
    return true;
  }
  // Reads on until `end` or the end of the data, whichever comes first;
  // reaching the end of the data takes one more read there.
  bool skipUpTo(uint64_t end) {
    if (end <= size()) {
      if (read.failAt < end) return false;
      pos = end;
      return true;
    }
    if (read.failAt <= size()) return false;
    pos = size();
    return true;
  }

  std::span<const uint8_t> blob;
  ReadSpec read;
  uint64_t pos = 0;
};

// The values after the load: the records applied in blob order, non-finite
// ones dropped, the others clamped to [0, 1].
inline std::map<uint32_t, double> valuesAfter(const Expected& e, std::map<uint32_t, double> values) {
  if (e.outcome == Outcome::Failed) return values;
  for (const auto& [id, v] : e.records) {
    if (v != v || v - v != 0) continue;
    values[id] = v < 0 ? 0 : (v > 1 ? 1 : v);
  }
  return values;
}

}  // namespace sundrift::fuzz
