// Factory program lists through IUnitInfo, and the component state a host
// saves with its session and loads into a fresh instance.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "tests/host/abi_host/loaded_bundle.h"
#include "tests/host/fake_stream.h"
#include "tests/host/sundrift_host/sundrift_editions.h"

namespace sundrifthost {
namespace {

using abihost::Instance;
using testhost::FakeStream;

// Returns null when the edition has no unit interface, which is a valid answer; a refusal with
// another code fails the test. A non-null result carries a reference that the caller must release.
abi::IUnitInfo* unitInfoOf(const Instance& instance) {
  // Starts as a non-null dummy so the check below can tell that a refused query really cleared the
  // pointer.
  void* obj = reinterpret_cast<void*>(1);
  abi::tresult r = instance.component->vtbl->unknown.queryInterface(instance.component, abi::IIDIUnitInfo.data(), &obj);
  if (r != abi::kResultOk) {
    EXPECT_EQ(r, abi::kNoInterface);
    EXPECT_EQ(obj, nullptr);
    return nullptr;
  }
  return static_cast<abi::IUnitInfo*>(obj);
}

TEST(SundriftPrograms, TheFirstEditionHasNoProgramList) {
  Instance instance(editions()[0].classIdentifier);
  ASSERT_TRUE(instance.ok());
  EXPECT_EQ(unitInfoOf(instance), nullptr);
  // Three parameters means there is no Program parameter either, to match the missing list.
  EXPECT_EQ(instance.controller->vtbl->getParameterCount(instance.controller), 3);
}

// The parameter is an index into editions(); only 1 and 2 have programs.
class ProgramEdition : public ::testing::TestWithParam<int> {};

TEST_P(ProgramEdition, OffersOneListWithTheDefaultProgram) {
  const Edition& e = editions()[static_cast<size_t>(GetParam())];
  Instance instance(e.classIdentifier);
  ASSERT_TRUE(instance.ok());
  abi::IUnitInfo* units = unitInfoOf(instance);
  ASSERT_NE(units, nullptr);

  EXPECT_EQ(units->vtbl->getUnitCount(units), 1);
  abi::UnitInfo unit{};
  ASSERT_EQ(units->vtbl->getUnitInfo(units, 0, &unit), abi::kResultOk);
  EXPECT_EQ(unit.id, abi::kRootUnitId);
  EXPECT_EQ(unit.parentUnitId, abi::kNoParentUnitId);
  EXPECT_EQ(ascii(unit.name), "Factory Programs");
  // This ID ties the unit to its list: it must equal the list's own ID checked below.
  EXPECT_EQ(unit.programListId, 1);

  ASSERT_EQ(units->vtbl->getProgramListCount(units), 1);
  abi::ProgramListInfo list{};
  ASSERT_EQ(units->vtbl->getProgramListInfo(units, 0, &list), abi::kResultOk);
  EXPECT_EQ(list.id, 1);
  EXPECT_EQ(ascii(list.name), "Factory Programs");
  EXPECT_EQ(list.programCount, 1);
  abi::ProgramListInfo second{};
  // A list index out of range is an invalid argument, while an unknown program index or list ID in
  // getProgramName just gives kResultFalse. Lists are fetched by index but named by ID, so list 1
  // sits at index 0.
  EXPECT_EQ(units->vtbl->getProgramListInfo(units, 1, &second), abi::kInvalidArgument);

  abi::String128 name = {};
  ASSERT_EQ(units->vtbl->getProgramName(units, 1, 0, name), abi::kResultOk);
  EXPECT_EQ(ascii(name), "Default");
  EXPECT_EQ(units->vtbl->getProgramName(units, 1, 1, name), abi::kResultFalse);
  EXPECT_EQ(units->vtbl->getProgramName(units, 2, 0, name), abi::kResultFalse);

  // Selecting the one program through its parameter changes no other value.
  abi::IEditController* ec = instance.controller;
  // Program is registered last, so this gives ID 4 in edition 1 and 3 in edition 2.
  const uint32_t programID = e.parameters.back().id;
  // ID 2 is Gain in both editions. 0.25, or -7.5 dB, differs from the default 0.7, so a program
  // that restored defaults would be noticed.
  ASSERT_EQ(ec->vtbl->setParamNormalized(ec, 2, 0.25), abi::kResultOk);
  const double gain = ec->vtbl->getParamNormalized(ec, 2);
  EXPECT_EQ(ec->vtbl->setParamNormalized(ec, programID, 0.0), abi::kResultOk);
  EXPECT_EQ(ec->vtbl->getParamNormalized(ec, 2), gain);
  EXPECT_EQ(ec->vtbl->getParamNormalized(ec, programID), 0.0);
  // Gives back the reference from unitInfoOf.
  units->vtbl->unknown.release(units);
}

INSTANTIATE_TEST_SUITE_P(Sundrift, ProgramEdition, ::testing::Values(1, 2));

struct StateCase {
  int edition;
  // Parameter ID and normalised value, applied in this order.
  std::vector<std::pair<uint32_t, double>> edits;
};

void PrintTo(const StateCase& s, std::ostream* os) {
  *os << "edition " << s.edition << " with " << s.edits.size() << " edits";
}

class StateRoundTrip : public ::testing::TestWithParam<StateCase> {};

// Walks the parameters by index but reads them by ID, so the values of two instances of one
// edition line up position by position.
std::vector<double> valuesOf(abi::IEditController* ec) {
  std::vector<double> v;
  const int32_t n = ec->vtbl->getParameterCount(ec);
  for (int32_t i = 0; i < n; ++i) {
    abi::ParameterInfo info{};
    EXPECT_EQ(ec->vtbl->getParameterInfo(ec, i, &info), abi::kResultOk);
    v.push_back(ec->vtbl->getParamNormalized(ec, info.id));
  }
  return v;
}

// Three instances take part: one is edited and saved, one loads the blob on the component side,
// and one loads it on the controller side.
TEST_P(StateRoundTrip, AFreshInstanceTakesTheSameValuesAndSavesTheSameBytes) {
  const StateCase& s = GetParam();
  const Edition& e = editions()[static_cast<size_t>(s.edition)];
  Instance saved(e.classIdentifier);
  ASSERT_TRUE(saved.ok());
  ASSERT_EQ(saved.component->vtbl->initialize(saved.component, nullptr), abi::kResultOk);
  for (auto [id, v] : s.edits) {
    ASSERT_EQ(saved.controller->vtbl->setParamNormalized(saved.controller, id, v), abi::kResultOk);
  }
  // Read back instead of taken from the edits, since storing may round a value such as
  // 0.123456789; the load must reproduce what the first instance really holds.
  const std::vector<double> values = valuesOf(saved.controller);

  FakeStream first;
  ASSERT_EQ(saved.component->vtbl->getState(saved.component, first.get()), abi::kResultOk);
  // Without this, two empty blobs would compare equal below and prove nothing.
  ASSERT_FALSE(first.data.empty());

  Instance loaded(e.classIdentifier);
  ASSERT_TRUE(loaded.ok());
  ASSERT_EQ(loaded.component->vtbl->initialize(loaded.component, nullptr), abi::kResultOk);
  FakeStream in(first.data);
  ASSERT_EQ(loaded.component->vtbl->setState(loaded.component, in.get()), abi::kResultOk);
  EXPECT_EQ(valuesOf(loaded.controller), values);

  FakeStream second;
  ASSERT_EQ(loaded.component->vtbl->getState(loaded.component, second.get()), abi::kResultOk);
  // Equal bytes show that a load and save loses nothing, so repeated session saves don't drift.
  EXPECT_EQ(second.data, first.data);

  // The controller side reads the same blob to the same values.
  Instance view(e.classIdentifier);
  ASSERT_TRUE(view.ok());
  // A new stream over the same bytes, so reading starts at the beginning.
  FakeStream forController(first.data);
  ASSERT_EQ(view.controller->vtbl->setComponentState(view.controller, forController.get()), abi::kResultOk);
  EXPECT_EQ(valuesOf(view.controller), values);

  // Only these two were initialised, so only they are terminated; `view` was used through its
  // controller alone.
  EXPECT_EQ(saved.component->vtbl->terminate(saved.component), abi::kResultOk);
  EXPECT_EQ(loaded.component->vtbl->terminate(loaded.component), abi::kResultOk);
}

// The empty edit list covers the defaults. The others mix range ends, values on whole plain steps
// such as 9/14 for Type 9, and long decimals that 32 bits can't hold exactly.
INSTANTIATE_TEST_SUITE_P(Sundrift, StateRoundTrip,
                         ::testing::Values(StateCase{0, {}}, StateCase{0, {{0, 0.5}, {1, 0.123456789}, {2, 9.0 / 14}}},
                                           StateCase{1, {{0, 1.0}, {1, 0.2}, {2, 0.0}, {3, 17.0 / 24}}},
                                           StateCase{2, {{0, 3.0 / 15}, {1, 7.0 / 15}, {2, 0.987654321}}}));

TEST(SundriftState, ABlobOfAnotherEditionLeavesNoValueOutOfRange) {
  // Edition 1's blob holds more parameters than edition 2 has; whatever the
  // load answers, every value stays a valid normalised value.
  Instance edition1(editions()[1].classIdentifier);
  ASSERT_TRUE(edition1.ok());
  // ID 3 is Type in edition 1 but Program in edition 2, so the same ID means something else to the
  // instance that loads it.
  ASSERT_EQ(edition1.controller->vtbl->setParamNormalized(edition1.controller, 3, 1.0), abi::kResultOk);
  FakeStream blob;
  ASSERT_EQ(edition1.component->vtbl->getState(edition1.component, blob.get()), abi::kResultOk);

  Instance edition2(editions()[2].classIdentifier);
  ASSERT_TRUE(edition2.ok());
  FakeStream in(blob.data);
  (void)edition2.component->vtbl->setState(edition2.component, in.get());
  for (double v : valuesOf(edition2.controller)) {
    EXPECT_GE(v, 0.0);
    EXPECT_LE(v, 1.0);
  }
}

TEST(SundriftState, ATruncatedBlobIsRefusedAndChangesNothing) {
  const Edition& e = editions()[1];
  Instance saved(e.classIdentifier);
  ASSERT_TRUE(saved.ok());
  // 0.1 is far from the default 0.7, so a load that applied part of the blob would show in the
  // comparison below.
  ASSERT_EQ(saved.controller->vtbl->setParamNormalized(saved.controller, 2, 0.1), abi::kResultOk);
  FakeStream blob;
  ASSERT_EQ(saved.component->vtbl->getState(saved.component, blob.get()), abi::kResultOk);
  // Makes sure that something remains once four bytes are cut off.
  ASSERT_GT(blob.data.size(), 4u);

  Instance loaded(e.classIdentifier);
  ASSERT_TRUE(loaded.ok());
  const std::vector<double> before = valuesOf(loaded.controller);
  FakeStream cut(std::vector<uint8_t>(blob.data.begin(), blob.data.end() - 4));
  EXPECT_NE(loaded.component->vtbl->setState(loaded.component, cut.get()), abi::kResultOk);
  // A refused load must be all or nothing: values read before the data ran out must not stick.
  EXPECT_EQ(valuesOf(loaded.controller), before);
}

}  // namespace
}  // namespace sundrifthost
