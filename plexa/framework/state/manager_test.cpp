/*
 * Pins down the byte layout that Manager saves, what it accepts when loading, and the text and
 * kind of the errors it reports. Blob assembles input by hand, so a mistake shared by Save and
 * Load cannot hide behind a round trip. FailingWriter and TrickleReader break a stream at a chosen
 * write or byte. The StateTest fixture holds parameters 0, 3 and 7 at a known start value, which
 * lets a test tell whether a load touched them. A failed load must leave them alone, except that
 * ErrNoCustomLoader comes with the values applied.
 */
#include "plexa/framework/state/manager.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>
#include <string>

#include "plexa/framework/param/builder.h"

namespace plexa::state {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr base::ErrorKind kDiskFull{"disk full"};
constexpr base::ErrorKind kBroken{"broken stream"};

// Builds blobs byte by byte, independent of the manager's own encoder.
struct Blob {
  Bytes bytes;
  Blob& raw(std::string_view s) {
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  // Appends the low `size` bytes of v, lowest first: le(0x0102, 2) adds 02, then 01. The size may
  // be at most 8, since a shift by 64 bits is undefined.
  Blob& le(uint64_t v, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  Blob& u32(uint32_t v) { return le(v, 4); }
  Blob& u64(uint64_t v) { return le(v, 8); }
  // Twelve bytes: the id and the bit pattern of the double. bit_cast leaves NaN and infinity as
  // they are, so tests can feed them in.
  Blob& record(uint32_t id, double v) { return u32(id).le(std::bit_cast<uint64_t>(v), 8); }
  // Fourteen bytes: six of magic, four of version, four of count. A count of -1 goes out as FF FF
  // FF FF.
  Blob& header(uint32_t version, int32_t count) { return raw("PLEXAS").u32(version).u32(static_cast<uint32_t>(count)); }
};

// Fails every write from the `failAt`-th on (counting from 0).
class FailingWriter final : public Writer {
 public:
  explicit FailingWriter(int failAt) : failAt_(failAt) {}
  base::Error Write(std::span<const uint8_t> data) override {
    // Counts calls, not bytes: failAt 0 refuses the first write, failAt 12 lets twelve through.
    if (writes_++ >= failAt_) return kDiskFull;
    inner_.Write(data);
    return {};
  }
  const Bytes& Written() const { return inner_.Bytes(); }

 private:
  int failAt_;
  int writes_ = 0;
  BufferWriter inner_;
};

// Hands out one byte per read and fails once `failAt` bytes were read.
class TrickleReader final : public Reader {
 public:
  explicit TrickleReader(Bytes bytes, size_t failAt = std::numeric_limits<size_t>::max())
      : bytes_(std::move(bytes)), failAt_(failAt) {}
  base::Result<size_t> Read(std::span<uint8_t> buffer) override {
    // Tested before the end of the data, so a failAt equal to the size gives kBroken where the
    // stream would otherwise just end.
    if (pos_ >= failAt_) return kBroken;
    if (buffer.empty() || pos_ == bytes_.size()) return size_t{0};
    // One byte however much was asked for, which makes readFull loop over every multi-byte field.
    buffer[0] = bytes_[pos_++];
    return size_t{1};
  }

 private:
  Bytes bytes_;
  size_t failAt_;
  size_t pos_ = 0;
};

class StateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (uint32_t id : {0u, 3u, 7u}) {
      auto p = param::New(id, "P").Build();
      p->SetNormalized(kStart);
      ASSERT_TRUE(registry.Add({p}).ok());
    }
  }

  double value(uint32_t id) const { return registry.Get(id)->GetNormalized(); }
  bool unchanged() const { return value(0) == kStart && value(3) == kStart && value(7) == kStart; }

  // Uses a new Manager each time, so no loader carries over between calls. The registry is shared
  // and keeps what earlier loads applied.
  base::Error load(const Bytes& bytes, CustomLoadFunc loader = nullptr) {
    Manager m = NewManager(&registry);
    m.SetCustomLoadFunc(std::move(loader));
    BytesReader r(bytes);
    return m.Load(r);
  }

  // A power of two, held exactly by a double, so unchanged() can compare with ==.
  static constexpr double kStart = 0.125;
  param::Registry registry;
};

// A loader that expects exactly `expected` and records what it got.
CustomLoadFunc expecting(std::string expected, std::string* got = nullptr) {
  return [expected, got](Reader& r) -> base::Error {
    std::string buffer(expected.size(), '\0');
    base::Error err = readFull(r, std::span(reinterpret_cast<uint8_t*>(buffer.data()), buffer.size()));
    // Copied before the error check, so a test can look at a part that ended early; bytes that
    // never came stay zero.
    if (got) *got = buffer;
    if (err.failed()) return err;
    return buffer == expected ? base::Error() : base::Error::message("wrong custom data");
  };
}

TEST(State, SavesTheDocumentedBytes) {
  param::Registry registry;
  auto a = param::New(0, "A").Build();
  auto b = param::New(3, "B").Build();
  a->SetNormalized(0.25);
  b->SetNormalized(1.0);
  ASSERT_TRUE(registry.Add({a, b}).ok());
  BufferWriter w;
  ASSERT_TRUE(NewManager(&registry).Save(w).ok());
  const Bytes expected = {'P',  'L',  'E',  'X',  'A',  'S',                          // magic
                          0x02, 0x00, 0x00, 0x00,                                      // version
                          0x02, 0x00, 0x00, 0x00,                                      // count
                          0x00, 0x00, 0x00, 0x00,                                      // id 0
                          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xD0, 0x3F,              // 0.25
                          0x03, 0x00, 0x00, 0x00,                                      // id 3
                          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,              // 1.0
                          0x00, 0x00, 0x00, 0x00};                                     // no custom part
  EXPECT_EQ(w.Bytes(), expected);
  // 6 magic + 4 version + 4 count + 2 records of 12 + 4 marker = 42. After marker 0 no length
  // follows.
  EXPECT_EQ(w.Bytes().size(), 42u);

  // Loaded into a registry that only knows id 3: id 0 is skipped.
  param::Registry only3;
  auto c = param::New(3, "C").Build();
  ASSERT_TRUE(only3.Add({c}).ok());
  BytesReader r(w.Bytes());
  EXPECT_TRUE(NewManager(&only3).Load(r).ok());
  EXPECT_EQ(c->GetNormalized(), 1.0);
}

TEST(State, SavesTheCustomPartWithItsLength) {
  param::Registry registry;
  auto p = param::New(9, "A").Build();
  p->SetNormalized(0.5);
  ASSERT_TRUE(registry.Add({p}).ok());
  Manager m(&registry);
  m.SetCustomSaveFunc([](Writer& w) {
    const uint8_t part[] = {'h', 'e', 'l', 'l', 'o'};
    return w.Write(part);
  });
  BufferWriter w;
  ASSERT_TRUE(m.Save(w).ok());
  const Bytes expected = {'P',  'L',  'E',  'X',  'A',  'S',  0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
                          0x00, 0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F,
                          0x01, 0x00, 0x00, 0x00,                           // marker
                          0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,   // length
                          'h',  'e',  'l',  'l',  'o'};
  EXPECT_EQ(w.Bytes(), expected);
}

TEST_F(StateTest, RoundTripRestoresEveryValueAndTheCustomPart) {
  registry.Get(0)->SetNormalized(0.0);
  // A third has no exact binary form, so equality after loading shows that the bits of the double
  // survived.
  registry.Get(3)->SetNormalized(1.0 / 3);
  registry.Get(7)->SetNormalized(1.0);
  Manager saver(&registry);
  saver.SetCustomSaveFunc([](Writer& w) {
    Bytes part(10000);
    // The values repeat only every 256 bytes (i = 37 gives 259, stored as 3), so a lost or doubled
    // byte shows up.
    for (size_t i = 0; i < part.size(); ++i) part[i] = static_cast<uint8_t>(i * 7);
    return w.Write(part);
  });
  BufferWriter w;
  ASSERT_TRUE(saver.Save(w).ok());

  param::Registry other;
  std::vector<std::shared_ptr<param::Parameter>> fresh;
  // Added in reverse order, so the values land right only if records are matched by id and not by
  // position.
  for (uint32_t id : {7u, 3u, 0u}) fresh.push_back(param::New(id, "Q").Build());
  ASSERT_TRUE(other.Add(fresh).ok());
  Manager loader(&other);
  Bytes received;
  loader.SetCustomLoadFunc([&](Reader& r) -> base::Error {
    uint8_t chunk[333];
    for (;;) {
      auto n = r.Read(chunk);
      if (n.failed()) return n.error();
      // Zero bytes is the loader's only sign that its part has ended.
      if (*n == 0) return {};
      received.insert(received.end(), chunk, chunk + *n);
    }
  });
  TrickleReader r(w.Bytes());
  ASSERT_TRUE(loader.Load(r).ok());
  EXPECT_EQ(other.Get(0)->GetNormalized(), 0.0);
  EXPECT_EQ(other.Get(3)->GetNormalized(), 1.0 / 3);
  EXPECT_EQ(other.Get(7)->GetNormalized(), 1.0);
  ASSERT_EQ(received.size(), 10000u);
  for (size_t i = 0; i < received.size(); ++i) ASSERT_EQ(received[i], static_cast<uint8_t>(i * 7)) << i;
}

TEST_F(StateTest, EveryTruncationFailsAndChangesNothing) {
  // The header ends at offset 14, the records at 26 and 38, the marker at 42, the length at 50 and
  // the data at 55. The cuts below rely on these offsets.
  const Bytes full = Blob().header(2, 2).record(3, 0.75).record(7, 0.5).u32(1).u64(5).raw("hello").bytes;
  ASSERT_TRUE(load(full, expecting("hello")).ok());
  EXPECT_EQ(value(3), 0.75);
  registry.Get(3)->SetNormalized(kStart);
  registry.Get(7)->SetNormalized(kStart);

  struct Boundary {
    size_t length;
    const char* text;
  };
  // A cut between two fields reads as EOF, a cut inside one as unexpected EOF: 18 bytes end just
  // before the value of parameter 3, 25 bytes hold seven of its eight.
  const Boundary boundaries[] = {
      {0, "read state header: EOF"},
      {3, "read state header: unexpected EOF"},
      {6, "read state version: EOF"},
      {8, "read state version: unexpected EOF"},
      {10, "read parameter count: EOF"},
      {14, "read parameter id: EOF"},
      {16, "read parameter id: unexpected EOF"},
      {18, "read parameter 3 value: EOF"},
      {25, "read parameter 3 value: unexpected EOF"},
      {38, "read custom state marker: EOF"},
      {42, "read custom state length: EOF"},
      {45, "read custom state length: unexpected EOF"},
      {50, "load custom state: EOF"},
      {52, "load custom state: unexpected EOF"},
  };
  for (const auto& b : boundaries) {
    base::Error err = load(Bytes(full.begin(), full.begin() + b.length), expecting("hello"));
    EXPECT_EQ(err.text(), b.text) << b.length;
  }
  // Tries every shorter length, including cuts inside the custom part, where all the values are
  // already complete. They may be applied only once the part has been read through too.
  for (size_t length = 0; length < full.size(); ++length) {
    Bytes cut(full.begin(), full.begin() + length);
    EXPECT_TRUE(load(cut, expecting("hello")).failed()) << length;
    EXPECT_TRUE(unchanged()) << length;
    base::Error noLoader = load(cut);
    EXPECT_TRUE(noLoader.failed()) << length;
    // ErrNoCustomLoader would tell the caller that the values were applied, so a truncated blob
    // must fail with another kind.
    EXPECT_FALSE(noLoader.is(ErrNoCustomLoader)) << length;
    EXPECT_TRUE(unchanged()) << length;
  }
  EXPECT_EQ(load(Bytes(full.begin(), full.begin() + 52)).text(), "skip custom state: EOF");
}

TEST_F(StateTest, MalformedHeadersAreRefusedWithTheirKind) {
  struct Case {
    const char* name;
    Bytes blob;
    const base::ErrorKind* kind;
    const char* text;
  };
  Bytes badMagic = Blob().header(2, 0).u32(0).bytes;
  badMagic[5] = 'T';
  // Limits are tried one step outside: versions 0 and 3 around 1..2, and length 67108865 against
  // 67108864. The blob with the most negative count ends right after it, so the refusal has to
  // come before any further read. The largest count comes with a single record: loading must run
  // into the missing second id, and the record already read must not be applied.
  const Case cases[] = {
      {"bad magic", badMagic, &ErrInvalidFormat, "invalid state format: bad magic header"},
      {"lower-case magic", Blob().raw("plexas").u32(2).u32(0).u32(0).bytes, &ErrInvalidFormat,
       "invalid state format: bad magic header"},
      {"version 0", Blob().header(0, 0).u32(0).bytes, &ErrUnsupportedVersion,
       "unsupported state version: 0 (supported: 1..2)"},
      {"version 3", Blob().header(3, 0).u32(0).bytes, &ErrUnsupportedVersion,
       "unsupported state version: 3 (supported: 1..2)"},
      {"version 2^32-1", Blob().header(0xFFFFFFFF, 0).u32(0).bytes, &ErrUnsupportedVersion,
       "unsupported state version: 4294967295 (supported: 1..2)"},
      {"negative count", Blob().header(2, -1).u32(0).bytes, &ErrInvalidFormat,
       "invalid state format: negative parameter count -1"},
      {"most negative count", Blob().header(2, std::numeric_limits<int32_t>::min()).bytes, &ErrInvalidFormat,
       "invalid state format: negative parameter count -2147483648"},
      {"custom length over the limit", Blob().header(2, 1).record(3, 1).u32(1).u64(67108865).raw("abc").bytes,
       &ErrInvalidFormat, "invalid state format: custom state length 67108865 exceeds limit 67108864"},
      {"custom length 2^64-1", Blob().header(2, 1).record(3, 1).u32(1).u64(~uint64_t{0}).bytes, &ErrInvalidFormat,
       "invalid state format: custom state length 18446744073709551615 exceeds limit 67108864"},
      {"count beyond the data", Blob().header(2, std::numeric_limits<int32_t>::max()).record(3, 1).bytes, &ErrEOF,
       "read parameter id: EOF"},
  };
  for (const auto& c : cases) {
    for (bool withLoader : {false, true}) {
      base::Error err = load(c.blob, withLoader ? expecting("abc") : nullptr);
      EXPECT_TRUE(err.is(*c.kind)) << c.name;
      EXPECT_EQ(err.text(), c.text) << c.name;
      EXPECT_TRUE(unchanged()) << c.name;
    }
  }
}

TEST_F(StateTest, ValuesAreClampedNonFiniteOnesIgnoredAndTheLastRecordWins) {
  const Bytes blob = Blob()
                         .header(2, 6)
                         .record(0, std::numeric_limits<double>::quiet_NaN())
                         .record(3, 1.5)
                         .record(7, 0.25)
                         .record(99, 0.5)  // unknown: read and dropped
                         .record(7, 0.875)
                         .record(0, -std::numeric_limits<double>::infinity())
                         .u32(0)
                         .raw("trailing bytes are ignored")
                         .bytes;
  ASSERT_TRUE(load(blob).ok());
  // Both records for id 0 were dropped; clamping minus infinity would have given 0.0.
  EXPECT_EQ(value(0), kStart);
  EXPECT_EQ(value(3), 1.0);
  EXPECT_EQ(value(7), 0.875);
  ASSERT_TRUE(load(Blob().header(2, 1).record(3, -0.5).u32(0).bytes).ok());
  EXPECT_EQ(value(3), 0.0);
}

TEST_F(StateTest, CustomDataWithoutALoaderAppliesTheValuesAndSaysSo) {
  // Custom data counts as present with marker 1 and with marker 5, even at length 0, and in
  // version 1, which stores no length.
  for (const Bytes& blob : {Blob().header(2, 1).record(3, 0.75).u32(1).u64(3).raw("abc").bytes,
                            Blob().header(2, 1).record(3, 0.75).u32(5).u64(0).bytes,
                            Blob().header(1, 1).record(3, 0.75).u32(1).raw("rest of the stream").bytes}) {
    registry.Get(3)->SetNormalized(kStart);
    base::Error err = load(blob);
    // The result is a failure although the value is in place, so callers must tell this kind from
    // those that changed nothing.
    EXPECT_TRUE(err.is(ErrNoCustomLoader));
    EXPECT_EQ(err.text(), "state contains custom data but no custom load function is registered");
    EXPECT_EQ(value(3), 0.75);
  }
}

TEST_F(StateTest, AFailingCustomLoaderAppliesNothing) {
  static constexpr base::ErrorKind kNope{"nope"};
  for (uint32_t version : {1u, 2u}) {
    Blob blob;
    blob.header(version, 1).record(3, 0.75).u32(1);
    if (version == 2) blob.u64(3);
    blob.raw("abc");
    base::Error err = load(blob.bytes, [](Reader&) -> base::Error { return kNope; });
    // Wrapping puts the failing step in front of the text but keeps the kind, so is(kNope) still
    // holds.
    EXPECT_TRUE(err.is(kNope)) << version;
    EXPECT_EQ(err.text(), "load custom state: nope") << version;
    EXPECT_TRUE(unchanged()) << version;
  }
}

TEST_F(StateTest, TheCustomLoaderSeesExactlyItsPart) {
  // Version 2, marker 5: a present part; the loader cannot read past its
  // length, and what it leaves is skipped.
  const Bytes v2 = Blob().header(2, 1).record(3, 0.75).u32(5).u64(4).raw("abcdXYZ").bytes;
  std::string got;
  ASSERT_TRUE(load(v2, [&](Reader& r) -> base::Error {
                uint8_t buffer[16];
                // Takes two of the four bytes; "cd" is left over for the manager to skip, and the
                // load still succeeds.
                auto n = r.Read(std::span(buffer).first(2));
                if (n.failed()) return n.error();
                got.assign(buffer, buffer + *n);
                return {};
              }).ok());
  EXPECT_EQ(got, "ab");
  EXPECT_EQ(value(3), 0.75);
  ASSERT_TRUE(load(v2, expecting("abcd")).ok());
  // The fifth byte, X, is in the stream but outside the part, so readFull gets four bytes and then
  // the end.
  EXPECT_TRUE(load(v2, expecting("abcdX", &got)).is(ErrUnexpectedEOF));
  EXPECT_EQ(got.substr(0, 4), "abcd");

  // Version 1: the part runs to the end of the stream.
  const Bytes v1 = Blob().header(1, 1).record(7, 0.25).u32(1).raw("everything after the marker").bytes;
  ASSERT_TRUE(load(v1, expecting("everything after the marker")).ok());
  EXPECT_EQ(value(7), 0.25);
  // With marker 0 the loader is not called; at the end of the stream this one would have failed
  // with ErrEOF.
  ASSERT_TRUE(load(Blob().header(1, 0).u32(0).bytes, expecting("unused")).ok());
}

// The limit is inclusive; the malformed-header cases cover one byte more.
TEST_F(StateTest, ACustomPartOfExactlyTheLimitIsAccepted) {
  Bytes blob = Blob().header(2, 1).record(3, 0.75).u32(1).u64(kMaxCustomLength).bytes;
  blob.resize(blob.size() + kMaxCustomLength, 0x5A);
  uint64_t seen = 0;
  ASSERT_TRUE(load(blob, [&](Reader& r) -> base::Error {
                std::vector<uint8_t> chunk(65536);
                for (;;) {
                  auto n = r.Read(chunk);
                  if (n.failed()) return n.error();
                  if (*n == 0) return {};
                  seen += *n;
                }
              }).ok());
  EXPECT_EQ(seen, kMaxCustomLength);
  EXPECT_EQ(value(3), 0.75);
}

TEST_F(StateTest, ReadFailuresAreWrappedWithWhereTheyHappened) {
  const Bytes v2 = Blob().header(2, 1).record(3, 0.75).u32(1).u64(5).raw("hello").bytes;
  const Bytes v1 = Blob().header(1, 1).record(3, 0.75).u32(1).raw("hello").bytes;
  struct Case {
    const Bytes* blob;
    size_t failAt;
    bool withLoader;
    const char* text;
  };
  // failAt is the offset of the first byte that cannot be read, and it lies in the field that the
  // text names. In v2 the marker starts at 26, the length at 30 and the part at 38. In v1 the part
  // starts at 30, so 32 falls inside it.
  const Case cases[] = {
      {&v2, 0, false, "read state header: broken stream"},
      {&v2, 7, false, "read state version: broken stream"},
      {&v2, 13, false, "read parameter count: broken stream"},
      {&v2, 15, false, "read parameter id: broken stream"},
      {&v2, 20, false, "read parameter 3 value: broken stream"},
      {&v2, 26, false, "read custom state marker: broken stream"},
      {&v2, 31, false, "read custom state length: broken stream"},
      {&v2, 40, false, "skip custom state: broken stream"},
      {&v2, 40, true, "load custom state: broken stream"},
      {&v1, 32, false, "skip custom state: broken stream"},
  };
  for (const auto& c : cases) {
    Manager m(&registry);
    if (c.withLoader) m.SetCustomLoadFunc(expecting("hello"));
    TrickleReader r(*c.blob, c.failAt);
    base::Error err = m.Load(r);
    EXPECT_EQ(err.text(), c.text) << c.failAt;
    EXPECT_TRUE(err.is(kBroken));
    EXPECT_TRUE(unchanged());
  }
  // The loader took two bytes; the stream breaks while the rest is skipped.
  Manager m(&registry);
  // "he" fills offsets 38 and 39, so the loader succeeds and the break at 40 hits the first
  // leftover byte. Even then no value is applied.
  m.SetCustomLoadFunc(expecting("he"));
  TrickleReader r(v2, 40);
  EXPECT_EQ(m.Load(r).text(), "skip trailing custom state: broken stream");
  EXPECT_TRUE(unchanged());
}

TEST_F(StateTest, WriteFailuresAreWrappedWithWhatWasBeingWritten) {
  // Entry n is the error for a failure in write n: three writes for the header fields, two for
  // each of the three parameters, then marker, length and part, twelve in all. Splitting or
  // merging writes in Save shifts this table.
  const char* texts[] = {
      "write state header: disk full",     "write state version: disk full",  "write parameter count: disk full",
      "write parameter 0 id: disk full",   "write parameter 0 value: disk full", "write parameter 3 id: disk full",
      "write parameter 3 value: disk full", "write parameter 7 id: disk full",  "write parameter 7 value: disk full",
      "write custom state marker: disk full", "write custom state length: disk full", "write custom state: disk full",
  };
  Manager m(&registry);
  m.SetCustomSaveFunc([](Writer& w) {
    const uint8_t part[] = {1, 2, 3};
    return w.Write(part);
  });
  for (int failAt = 0; failAt < 12; ++failAt) {
    FailingWriter w(failAt);
    base::Error err = m.Save(w);
    EXPECT_EQ(err.text(), texts[failAt]) << failAt;
    EXPECT_TRUE(err.is(kDiskFull));
  }
  FailingWriter enough(12);
  EXPECT_TRUE(m.Save(enough).ok());
  EXPECT_EQ(enough.Written().size(), 6u + 4 + 4 + 3 * 12 + 4 + 8 + 3);

  Manager plain(&registry);
  // Write 9 follows three header writes and six for the parameters. The marker is written even
  // without a custom saver.
  FailingWriter noMarker(9);
  EXPECT_EQ(plain.Save(noMarker).text(), "write custom state marker: disk full");
}

TEST_F(StateTest, AFailingCustomSaverWritesNoCustomPart) {
  static constexpr base::ErrorKind kNope{"nope"};
  Manager m(&registry);
  m.SetCustomSaveFunc([](Writer& w) -> base::Error {
    const uint8_t part[] = {1};
    w.Write(part);
    return kNope;
  });
  BufferWriter w;
  base::Error err = m.Save(w);
  EXPECT_EQ(err.text(), "save custom state: nope");
  EXPECT_TRUE(err.is(kNope));
  // 14 header bytes and three records make 50: these did reach w, but neither a marker nor the
  // byte the saver wrote before failing.
  EXPECT_EQ(w.Bytes().size(), 14u + 3 * 12);
}

TEST_F(StateTest, AnEmptyCustomPartRoundTrips) {
  Manager m(&registry);
  m.SetCustomSaveFunc([](Writer&) { return base::Error(); });
  BufferWriter w;
  ASSERT_TRUE(m.Save(w).ok());
  const Bytes tail(w.Bytes().end() - 12, w.Bytes().end());
  EXPECT_EQ(tail, (Bytes{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  bool called = false;
  EXPECT_TRUE(load(w.Bytes(), [&](Reader& r) {
                called = true;
                // An empty part still reaches the loader; expecting("") asks for nothing, so
                // readFull succeeds at once.
                return expecting("")(r);
              }).ok());
  EXPECT_TRUE(called);
}

TEST(State, WithoutARegistryNothingIsDone) {
  // A null registry is accepted here and only reported by Save and Load, before Save has written a
  // byte.
  Manager m = NewManager(nullptr);
  BufferWriter w;
  EXPECT_TRUE(m.Save(w).is(ErrNilRegistry));
  EXPECT_EQ(m.Save(w).text(), "state manager requires a parameter registry");
  EXPECT_TRUE(w.Bytes().empty());
  BytesReader r(Blob().header(2, 0).u32(0).bytes);
  EXPECT_TRUE(m.Load(r).is(ErrNilRegistry));
  EXPECT_EQ(r.Remaining(), 18u);
}

}  // namespace
}  // namespace plexa::state
