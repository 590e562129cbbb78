/*
 * Writes and reads the state blob: magic, version, parameter count, records of id and value, then
 * a marker and the optional custom part. Numbers pass through writeLE and readLE, so both
 * directions share one byte layout. Save streams straight to the writer and buffers only the
 * custom part. Load gathers values in a pending list, lets loadCustom consume the rest, and only
 * then sets the parameters. Most errors are wrapped with the step that failed.
 */
#include "plexa/framework/state/manager.h"

#include <array>
#include <bit>
#include <limits>
#include <vector>

#include "base/format.h"

namespace plexa::state {

namespace {

constexpr std::array<uint8_t, 6> kMagic = {'P', 'L', 'E', 'X', 'A', 'S'};
constexpr size_t kSkipChunk = 4096;

// Works for 4-byte and 8-byte types only, since bit_cast refuses to compile when the sizes differ.
// Shifting makes the output independent of the machine's byte order: a uint32_t of 2 becomes 2, 0,
// 0, 0.
template <typename T>
base::Error writeLE(Writer& w, T v) {
  std::array<uint8_t, sizeof(T)> b;
  auto u = std::bit_cast<std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>>(v);
  for (size_t i = 0; i < sizeof(T); ++i) b[i] = static_cast<uint8_t>(u >> (8 * i));
  return w.Write(b);
}

template <typename T>
base::Result<T> readLE(Reader& r) {
  std::array<uint8_t, sizeof(T)> b;
  if (base::Error err = readFull(r, b); err.failed()) return err;
  std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t> u = 0;
  // Each byte is widened before the shift, because shifting a promoted int by 32 or more is
  // undefined.
  for (size_t i = 0; i < sizeof(T); ++i) u |= static_cast<decltype(u)>(b[i]) << (8 * i);
  return std::bit_cast<T>(u);
}

// Reads and drops up to `count` bytes (all the rest when count is absent);
// ErrEOF when `exact` and the data ends early.
base::Error discard(Reader& r, uint64_t count, bool exact) {
  // The fixed chunk bounds the memory used whatever the count: 10000 bytes go in reads of at most
  // 4096, 4096 and 1808.
  std::array<uint8_t, kSkipChunk> chunk;
  while (count > 0) {
    size_t want = count < chunk.size() ? static_cast<size_t>(count) : chunk.size();
    base::Result<size_t> n = r.Read(std::span(chunk).first(want));
    if (n.failed()) return n.error();
    // A read of zero bytes is taken as the end of the data.
    if (*n == 0) return exact ? base::Error(ErrEOF) : base::Error();
    count -= std::min<uint64_t>(*n, count);
  }
  return {};
}

// Used with `exact` false, so that discard stops at the end of the data and not at a count.
constexpr uint64_t kToTheEnd = std::numeric_limits<uint64_t>::max();

// A value waiting to be applied. The pointer doesn't own the parameter, which must stay alive
// until Load has finished.
struct pendingValue {
  param::Parameter* param;
  double value;
};

}  // namespace

Manager NewManager(param::Registry* registry) { return Manager(registry); }

base::Error Manager::Save(Writer& writer) const {
  if (!registry) return ErrNilRegistry;
  // The count and the records both come from this one list, so they agree with each other.
  std::vector<std::shared_ptr<param::Parameter>> params = registry->All();
  if (base::Error err = writer.Write(kMagic); err.failed()) return base::errorf("write state header: %w", err);
  if (base::Error err = writeLE(writer, kFormatVersion); err.failed())
    return base::errorf("write state version: %w", err);
  // Must come before the cast below, since the count is stored as a signed 32-bit number.
  if (params.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    return base::errorf("%w: %d parameters exceed the format limit", base::Error(ErrInvalidFormat), params.size());
  if (base::Error err = writeLE(writer, static_cast<int32_t>(params.size())); err.failed())
    return base::errorf("write parameter count: %w", err);
  for (const auto& p : params) {
    if (base::Error err = writeLE(writer, p->ID); err.failed())
      return base::errorf("write parameter %d id: %w", p->ID, err);
    if (base::Error err = writeLE(writer, p->GetNormalized()); err.failed())
      return base::errorf("write parameter %d value: %w", p->ID, err);
  }
  return saveCustom(writer);
}

base::Error Manager::saveCustom(Writer& writer) const {
  if (!customSave) {
    if (base::Error err = writeLE(writer, uint32_t{0}); err.failed())
      return base::errorf("write custom state marker: %w", err);
    return {};
  }
  // The length precedes the data, so the custom state has to be complete before it can be written.
  // If customSave fails, not even the marker has reached the writer.
  BufferWriter buffer;
  if (base::Error err = customSave(buffer); err.failed()) return base::errorf("save custom state: %w", err);
  if (base::Error err = writeLE(writer, uint32_t{1}); err.failed())
    return base::errorf("write custom state marker: %w", err);
  if (base::Error err = writeLE(writer, static_cast<uint64_t>(buffer.Bytes().size())); err.failed())
    return base::errorf("write custom state length: %w", err);
  // An empty custom state is still marked as present, with marker 1 and length 0.
  if (!buffer.Bytes().empty())
    if (base::Error err = writer.Write(buffer.Bytes()); err.failed())
      return base::errorf("write custom state: %w", err);
  return {};
}

base::Error Manager::Load(Reader& reader) const {
  if (!registry) return ErrNilRegistry;

  std::array<uint8_t, 6> magic;
  if (base::Error err = readFull(reader, magic); err.failed()) return base::errorf("read state header: %w", err);
  if (magic != kMagic) return base::errorf("%w: bad magic header", base::Error(ErrInvalidFormat));

  base::Result<uint32_t> version = readLE<uint32_t>(reader);
  if (version.failed()) return base::errorf("read state version: %w", version.error());
  if (*version == 0 || *version > kFormatVersion)
    return base::errorf("%w: %d (supported: 1..%d)", base::Error(ErrUnsupportedVersion), *version, kFormatVersion);

  base::Result<int32_t> count = readLE<int32_t>(reader);
  if (count.failed()) return base::errorf("read parameter count: %w", count.error());
  if (*count < 0) return base::errorf("%w: negative parameter count %d", base::Error(ErrInvalidFormat), *count);

  // Grows with the records actually read, never from the claimed count.
  std::vector<pendingValue> pending;
  for (int32_t i = 0; i < *count; ++i) {
    base::Result<uint32_t> id = readLE<uint32_t>(reader);
    if (id.failed()) return base::errorf("read parameter id: %w", id.error());
    base::Result<double> value = readLE<double>(reader);
    if (value.failed()) return base::errorf("read parameter %d value: %w", *id, value.error());
    // Records with an unregistered id are read in full but not kept, so the reader stays aligned
    // with the next record. If an id occurs twice, both values are kept and the later one is
    // applied last.
    if (auto [p, found] = registry->GetOK(*id); found) pending.push_back({p, *value});
  }

  base::Error custom = loadCustom(reader, *version);
  // A missing loader is the one failure that still lets the values through; it is returned at the
  // end so the caller learns of it.
  if (custom.failed() && !custom.is(ErrNoCustomLoader)) return custom;
  for (const pendingValue& v : pending) v.param->SetNormalized(v.value);
  return custom;
}

base::Error Manager::loadCustom(Reader& reader, uint32_t version) const {
  base::Result<uint32_t> marker = readLE<uint32_t>(reader);
  if (marker.failed()) return base::errorf("read custom state marker: %w", marker.error());
  // Any marker other than 0 counts as custom data being present.
  if (*marker == 0) return {};

  // Version 1 stores no length, so the loader reads from the reader directly, and without a loader
  // everything up to the end is skipped.
  if (version == 1) {
    if (customLoad) {
      if (base::Error err = customLoad(reader); err.failed()) return base::errorf("load custom state: %w", err);
      return {};
    }
    if (base::Error err = discard(reader, kToTheEnd, false); err.failed())
      return base::errorf("skip custom state: %w", err);
    return ErrNoCustomLoader;
  }

  base::Result<uint64_t> length = readLE<uint64_t>(reader);
  if (length.failed()) return base::errorf("read custom state length: %w", length.error());
  if (*length > kMaxCustomLength)
    return base::errorf("%w: custom state length %d exceeds limit %d", base::Error(ErrInvalidFormat), *length,
                        kMaxCustomLength);
  if (!customLoad) {
    // Here the length is known, so data that ends early is an error, and Load then applies no
    // values.
    if (base::Error err = discard(reader, *length, true); err.failed())
      return base::errorf("skip custom state: %w", err);
    return ErrNoCustomLoader;
  }
  // Bounds the loader to its own part of the blob. If it reads 8 of 20 bytes, the discard below
  // consumes the other 12.
  LimitedReader limited(reader, *length);
  if (base::Error err = customLoad(limited); err.failed()) return base::errorf("load custom state: %w", err);
  if (base::Error err = discard(limited, kToTheEnd, false); err.failed())
    return base::errorf("skip trailing custom state: %w", err);
  return {};
}

}  // namespace plexa::state
