/*
 * Checks what GetState writes and what SetState accepts, using blobs built by hand so that the
 * expected bytes do not come from the writer under test. Instance wraps a processor with two
 * parameters in a component and keeps direct access to both, so tests set values before a call and
 * read them after it. The failure tests look at the wrapped error and at which values survived.
 * ProgramInstance adds factory programs, to show how a load treats the pending part of the
 * selection word.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>

#include "plexa/framework/state/manager.h"
#include "plexa/plugin/core/component_impl.h"
#include "plexa/plugin/core/test_processor.h"

namespace plexa::plugin {
namespace {

using testing::CapableProcessor;
using testing::TestProcessor;

using Bytes = std::vector<uint8_t>;

// Lowest byte first, whatever the byte order of the machine: 2 becomes 02 00 00 00.
void putU32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Writes the bit pattern, not a rounded text form, so values come back exactly; 0.25 is
// 0x3FD0000000000000 and ends in D0 3F.
void putF64(Bytes& b, double v) {
  const uint64_t bits = std::bit_cast<uint64_t>(v);
  for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

// A version-2 blob built by hand: magic, version, records, marker 0.
Bytes blob(std::initializer_list<std::pair<uint32_t, double>> records) {
  // Six magic bytes put the version at index 6. With 4 bytes each for version, count and marker
  // and 12 per record, a blob of n records has 18 + 12n bytes.
  Bytes b = {'P', 'L', 'E', 'X', 'A', 'S'};
  putU32(b, 2);
  putU32(b, static_cast<uint32_t>(records.size()));
  for (auto [id, value] : records) {
    putU32(b, id);
    putF64(b, value);
  }
  putU32(b, 0);
  return b;
}

// The ids 0 and 3 leave a gap on purpose of the checks: a blob that stored positions instead of
// ids would not match.
template <typename P>
struct Instance {
  Instance() {
    auto owned = std::make_unique<P>();
    // Taken before the move, because owned is empty afterwards.
    proc = owned.get();
    first = proc->addParameter(0, "Gain");
    second = proc->addParameter(3, "Mix");
    core = std::move(*newComponent(std::move(owned)));
  }
  // Owned by core, so it is valid only as long as core is.
  P* proc;
  std::shared_ptr<param::Parameter> first, second;
  std::unique_ptr<componentImpl> core;
};

TEST(ComponentState, GetStateWritesTheParameterBlob) {
  Instance<TestProcessor> in;
  in.first->SetNormalized(0.25);
  in.second->SetNormalized(1.0);
  base::Result<Bytes> state = in.core->GetState();
  ASSERT_TRUE(state.ok());
  const Bytes want = {
      'P', 'L', 'E', 'X', 'A', 'S',                    // magic
      0x02, 0x00, 0x00, 0x00,                          // version
      0x02, 0x00, 0x00, 0x00,                          // two records
      0x00, 0x00, 0x00, 0x00,                          // id 0
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xD0, 0x3F,  // 0.25
      0x03, 0x00, 0x00, 0x00,                          // id 3
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,  // 1.0
      0x00, 0x00, 0x00, 0x00,                          // no custom part
  };
  // 6 + 4 + 4 + 2 · 12 + 4 = 42.
  ASSERT_EQ(want.size(), 42u);
  EXPECT_EQ(*state, want);
  // Ties blob() to the literal bytes, so the other tests can use it in their place.
  EXPECT_EQ(*state, blob({{0, 0.25}, {3, 1.0}}));
}

TEST(ComponentState, RoundTripsThroughSetState) {
  Instance<TestProcessor> in;
  in.first->SetNormalized(0.125);
  in.second->SetNormalized(0.875);
  Bytes saved = *in.core->GetState();
  // Both values are moved away from the saved ones, so the checks below can pass only if the load
  // restored them. The numbers are exact in binary, which allows comparing with EXPECT_EQ.
  in.first->SetNormalized(0.5);
  in.second->SetNormalized(0.5);
  ASSERT_TRUE(in.core->SetState(saved).ok());
  EXPECT_EQ(in.first->GetNormalized(), 0.125);
  EXPECT_EQ(in.second->GetNormalized(), 0.875);
  // A blob may name just some of the parameters; this one holds a single record, for id 3.
  ASSERT_TRUE(in.core->SetComponentState(blob({{3, 0.0}})).ok());
  EXPECT_EQ(in.second->GetNormalized(), 0.0);
}

TEST(ComponentState, ARejectedBlobLeavesEveryValueUnchanged) {
  struct Case {
    const char* name;
    Bytes bytes;
    const char* text;
  };
  // The blobs carry 0.9 and 0.1 while the parameters are set to 0.25 and 0.75, so a load that
  // applied part of a blob before failing would show.
  Bytes badMagic = blob({{0, 0.9}});
  badMagic[5] = 'X';
  Bytes truncated = blob({{0, 0.9}, {3, 0.1}});
  // Cuts 42 bytes to 38: both records are complete and only the marker is gone, so the failure
  // comes after the values have been read.
  truncated.resize(truncated.size() - 4);  // ends right after the records
  Bytes version3 = blob({{0, 0.9}});
  // Index 6 is the low byte of the version, which turns 2 into 3.
  version3[6] = 3;
  const Case cases[] = {
      {"bad magic", badMagic, "set component state: invalid state format: bad magic header"},
      {"no custom marker", truncated, "set component state: read custom state marker: EOF"},
      {"version 3", version3, "set component state: unsupported state version: 3 (supported: 1..2)"},
      {"empty", {}, "set component state: read state header: EOF"},
  };
  for (const auto& c : cases) {
    Instance<TestProcessor> in;
    in.first->SetNormalized(0.25);
    in.second->SetNormalized(0.75);
    base::Error err = in.core->SetState(c.bytes);
    ASSERT_TRUE(err.failed()) << c.name;
    EXPECT_EQ(err.text(), c.text) << c.name;
    EXPECT_EQ(in.first->GetNormalized(), 0.25) << c.name;
    EXPECT_EQ(in.second->GetNormalized(), 0.75) << c.name;
  }
}

TEST(ComponentState, WrapsTheKindsOfTheManagersErrors) {
  Instance<TestProcessor> in;
  // No records, but otherwise well formed, so the magic is the one thing to reject. The kind must
  // still be found through the text that SetState wraps around it.
  Bytes badMagic = blob({});
  badMagic[0] = 'Q';
  EXPECT_TRUE(in.core->SetState(badMagic).is(state::ErrInvalidFormat));
}

TEST(ComponentState, WithoutARegistryBothDirectionsFail) {
  Instance<TestProcessor> in;
  // Set after the component is made, so it is the state calls that meet the null registry, in
  // stateAccess.
  in.proc->withoutRegistry = true;
  base::Result<Bytes> saved = in.core->GetState();
  ASSERT_TRUE(saved.failed());
  EXPECT_EQ(saved.error().text(), "get component state: processor has no parameter registry");
  EXPECT_EQ(in.core->SetState(blob({})).text(), "set component state: processor has no parameter registry");
}

TEST(ComponentState, AStatefulProcessorKeepsItsCustomPart) {
  Instance<CapableProcessor> in;
  in.proc->customState = {9, 8, 7};
  in.first->SetNormalized(0.5);
  Bytes saved = *in.core->GetState();
  // Marker 1 in four bytes, length 3 in eight, then the three custom bytes: 15 in all.
  const Bytes tail = {1, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 9, 8, 7};
  ASSERT_GE(saved.size(), tail.size());
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), saved.end() - static_cast<ptrdiff_t>(tail.size())));

  in.first->SetNormalized(0.0);
  ASSERT_TRUE(in.core->SetState(saved).ok());
  EXPECT_EQ(in.proc->loadedCustomState, (Bytes{9, 8, 7}));
  EXPECT_EQ(in.first->GetNormalized(), 0.5);
}

TEST(ComponentState, CustomFailuresAreWrapped) {
  Instance<CapableProcessor> in;
  in.proc->saveCustomResult = base::Error(testing::ErrScripted);
  base::Result<Bytes> saved = in.core->GetState();
  ASSERT_TRUE(saved.failed());
  EXPECT_EQ(saved.error().text(), "get component state: save custom state: scripted failure");
  EXPECT_TRUE(saved.error().is(testing::ErrScripted));

  in.proc->saveCustomResult = {};
  in.proc->customState = {1};
  Bytes good = *in.core->GetState();
  in.proc->loadCustomResult = base::Error(testing::ErrScripted);
  // Changed after saving: the custom load fails although the parameter records were read well, and
  // this value must stay.
  in.first->SetNormalized(0.75);
  base::Error err = in.core->SetState(good);
  EXPECT_EQ(err.text(), "set component state: load custom state: scripted failure");
  EXPECT_EQ(in.first->GetNormalized(), 0.75) << "nothing applied";
}

TEST(ComponentState, CustomDataWithoutALoaderAppliesTheValuesAndStillFails) {
  Instance<CapableProcessor> writer;
  writer.proc->customState = {5, 5};
  writer.first->SetNormalized(0.375);
  Bytes saved = *writer.core->GetState();

  // TestProcessor gets no load function from stateAccess, unlike a loader that fails: the values
  // are applied, yet the caller still gets an error. Both processors have the ids 0 and 3 from
  // Instance, so the records fit.
  Instance<TestProcessor> reader;
  base::Error err = reader.core->SetState(saved);
  EXPECT_TRUE(err.is(state::ErrNoCustomLoader));
  EXPECT_EQ(reader.first->GetNormalized(), 0.375);
}

// Program selection around a state load.
struct ProgramInstance {
  ProgramInstance() {
    auto owned = std::make_unique<testing::ProgramProcessor>(testing::fivePrograms());
    proc = owned.get();
    gain = proc->addParameter(1, "Gain");
    core = std::move(*newComponent(std::move(owned)));
    // Adds the Program parameter, id 100, to the registry that already holds Gain under id 1.
    core->setPrograms(std::move(*newFactoryPrograms(*proc, proc->GetParameters().get())));
  }
  uint32_t word() { return core->factoryProgramState()->selectionWord(); }
  testing::ProgramProcessor* proc;
  std::shared_ptr<param::Parameter> gain;
  std::unique_ptr<componentImpl> core;
};

TEST(ComponentState, ALoadDropsAPendingProgramSelectionAndKeepsBit31) {
  ProgramInstance in;
  ASSERT_TRUE(in.core->SetProcessing(true).ok());
  ASSERT_TRUE(in.core->SetParamNormalized(100, 0.5).ok());
  // 0.5 of five programs is index 2, stored as 2 + 1 with bit 31 set.
  ASSERT_EQ(in.word(), 0x80000003u);
  ASSERT_TRUE(in.core->SetState(blob({{1, 0.5}})).ok());
  EXPECT_EQ(in.word(), 0x80000000u);

  ASSERT_TRUE(in.core->SetProcessing(false).ok());
  ASSERT_TRUE(in.core->SetProcessing(true).ok());
  // Selected while processing is on, as it would otherwise be applied at once. Index 1 is stored
  // as 2, and switching processing off takes away bit 31 only.
  ASSERT_TRUE(in.core->SetParamNormalized(100, 0.25).ok());
  ASSERT_TRUE(in.core->SetProcessing(false).ok());
  ASSERT_EQ(in.word(), 2u);
  // A blob without records is still a successful load, and that alone drops the selection.
  ASSERT_TRUE(in.core->SetState(blob({})).ok());
  EXPECT_EQ(in.word(), 0u);
  EXPECT_TRUE(in.proc->applied.empty());
}

TEST(ComponentState, AFailedLoadKeepsThePendingSelection) {
  ProgramInstance in;
  ASSERT_TRUE(in.core->SetProcessing(true).ok());
  ASSERT_TRUE(in.core->SetParamNormalized(100, 1.0).ok());
  // One byte is too short for the header, so SetState returns before it reaches dropPending; index
  // 4 stays stored as 5.
  ASSERT_TRUE(in.core->SetState(Bytes{'P'}).failed());
  EXPECT_EQ(in.word(), 0x80000005u);
}

}  // namespace
}  // namespace plexa::plugin
