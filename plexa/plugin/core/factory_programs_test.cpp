/*
 * Follows factory program selections from list validation to the call on the provider. Instance
 * builds a component with its programs; tests select through SetParamNormalized, play the start of
 * a block by calling applyPending themselves, and then compare the selection word, the shown
 * program and the list of applied indices. Everything runs on one thread, so the word has one
 * expected value after each step. Most numbers rest on five programs, where a normalised value
 * times 4, rounded, gives the index.
 */
#include "plexa/plugin/core/factory_programs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plexa/framework/param/errors.h"
#include "plexa/plugin/core/component_impl.h"
#include "plexa/plugin/core/test_processor.h"
#include "plexa/vst3/result_codes.h"

namespace plexa::plugin {
namespace {

using testing::ProgramProcessor;

// The ParameterID of testing::fivePrograms(), used in the hand-written lists as well.
constexpr uint32_t kProgramID = 100;

// A component whose processor offers `list`, with its programs made as
// instance creation makes them.
struct Instance {
  explicit Instance(framework::FactoryProgramList list = testing::fivePrograms()) {
    auto owned = std::make_unique<ProgramProcessor>(std::move(list));
    proc = owned.get();
    core = std::move(*newComponent(std::move(owned)));
    auto made = newFactoryPrograms(*proc, proc->GetParameters().get());
    // ASSERT macros cannot be used in a constructor, so a failure is recorded here and the
    // programs are then left out.
    EXPECT_TRUE(made.ok()) << made.error().text();
    if (made.ok()) core->setPrograms(std::move(*made));
  }
  // Valid only if the constructor installed the programs, as the pointer is dereferenced
  // unchecked.
  factoryPrograms& programs() { return *core->factoryProgramState(); }
  uint32_t word() { return programs().selectionWord(); }
  double shown() { return programs().parameter().GetPlain(); }

  // Owned by core; the raw pointer gives access to the applied list.
  ProgramProcessor* proc;
  std::unique_ptr<componentImpl> core;
};

// A span parameter does not take a braced list, so this makes a vector of it. The temporary lives
// until the end of the full expression, which covers the applyPending call.
std::vector<process::ParameterChange> changes(std::initializer_list<process::ParameterChange> list) { return list; }

TEST(FactoryPrograms, RegistersAProgramChoiceParameter) {
  framework::FactoryProgramList list = testing::fivePrograms();
  list.DefaultIndex = 2;
  Instance in(list);
  param::Parameter* p = in.proc->GetParameters()->Get(kProgramID);
  ASSERT_NE(p, nullptr);
  // The registry and the programs share one parameter object, so a value set through one is seen
  // through the other.
  EXPECT_EQ(p, &in.programs().parameter());
  EXPECT_EQ(p->Name, "Program");
  EXPECT_EQ(p->Flags, 0x8009u);
  EXPECT_EQ(p->StepCount, 4);
  EXPECT_EQ(p->Min, 0.0);
  EXPECT_EQ(p->Max, 4.0);
  // Default index 2 in the range 0 to 4 is 0.5 normalised and 2.0 plain.
  EXPECT_EQ(p->DefaultValue, 0.5);
  EXPECT_EQ(p->GetPlain(), 2.0);
  EXPECT_EQ(p->FormatValue(0.25), "Warm");
  EXPECT_EQ(p->FormatValue(1.0), "Broken");
  EXPECT_EQ(in.programs().list().Names, list.Names);
  EXPECT_EQ(in.word(), 0u);
  EXPECT_TRUE(in.proc->applied.empty()) << "making the programs applies none";
}

TEST(FactoryPrograms, ASingleProgramStillGetsItsParameter) {
  Instance in({1, "Only", kProgramID, {"Init"}, 0});
  param::Parameter* p = in.proc->GetParameters()->Get(kProgramID);
  ASSERT_NE(p, nullptr);
  // The range is 0 to 0, so different normalised values all end at index 0.
  EXPECT_EQ(p->Min, p->Max);
  for (double v : {0.0, 0.4, 1.0}) EXPECT_EQ(in.programs().index(v), std::make_pair(0, true)) << v;
}

TEST(FactoryPrograms, RejectsInvalidLists) {
  struct Case {
    const char* name;
    framework::FactoryProgramList list;
    bool withRegistry;
    const char* text;
  };
  // These cases share one text because a single condition rejects them; an empty program name is
  // found later, in the loop, and reports its index.
  const char* const invalidList = "invalid factory program list: invalid argument";
  const Case cases[] = {
      {"no registry", testing::fivePrograms(), false, invalidList},
      {"negative id", {-1, "Factory", kProgramID, {"A"}, 0}, true, invalidList},
      {"empty name", {0, "", kProgramID, {"A"}, 0}, true, invalidList},
      {"no programs", {0, "Factory", kProgramID, {}, 0}, true, invalidList},
      {"negative default", {0, "Factory", kProgramID, {"A", "B"}, -1}, true, invalidList},
      {"default past the end", {0, "Factory", kProgramID, {"A", "B", "C", "D", "E"}, 5}, true, invalidList},
      {"empty third name", {0, "Factory", kProgramID, {"A", "B", "", "D"}, 0}, true,
       "empty name for factory program 2: invalid argument"},
  };
  for (const auto& c : cases) {
    ProgramProcessor proc(c.list);
    auto made = newFactoryPrograms(proc, c.withRegistry ? proc.GetParameters().get() : nullptr);
    ASSERT_TRUE(made.failed()) << c.name;
    EXPECT_EQ(made.error().text(), c.text) << c.name;
    EXPECT_TRUE(made.error().is(vst3::ErrInvalidArgument)) << c.name;
    // Nothing may be registered for a rejected list, not even when the fault is found at the third
    // name.
    EXPECT_EQ(proc.GetParameters()->Count(), 0) << c.name;
  }
}

TEST(FactoryPrograms, FailsWhenTheParameterIdIsTaken) {
  ProgramProcessor proc(testing::fivePrograms());
  // Takes id 100 before the programs are made, so the list itself is valid and registration is
  // what fails.
  proc.addParameter(kProgramID, "Gain");
  auto made = newFactoryPrograms(proc, proc.GetParameters().get());
  ASSERT_TRUE(made.failed());
  EXPECT_EQ(made.error().text(), "register factory program parameter: parameter ID already registered: 100");
  EXPECT_TRUE(made.error().is(param::ErrDuplicateID));
}

TEST(FactoryPrograms, IndexRoundsHalfAwayAndRefusesNonFiniteValues) {
  Instance in;
  struct Case {
    double value;
    int32_t index;
    bool valid;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // 0.125 · 4 = 0.5 rounds up to 1, while 0.124 · 4 = 0.496 goes down to 0. Finite values outside
  // 0 to 1 land on the first or last program.
  const Case cases[] = {
      {0.0, 0, true},  {0.125, 1, true}, {0.124, 0, true},  {0.375, 2, true}, {1.0, 4, true},
      {1.5, 4, true},  {-3.0, 0, true},  {std::nan(""), 0, false}, {inf, 0, false}, {-inf, 0, false},
  };
  for (const auto& c : cases) {
    auto [index, valid] = in.programs().index(c.value);
    EXPECT_EQ(valid, c.valid) << c.value;
    // For a refused value the index has no meaning, so only the flag is compared.
    if (c.valid) {
      EXPECT_EQ(index, c.index) << c.value;
    }
  }
}

TEST(FactoryPrograms, ASelectionWhileProcessingWaitsForTheNextBlock) {
  Instance in;
  ASSERT_TRUE(in.core->SetProcessing(true).ok());
  EXPECT_EQ(in.word(), 0x80000000u);
  ASSERT_TRUE(in.core->SetParamNormalized(kProgramID, 1.0).ok());
  // Program 4 is stored as 4 + 1 below bit 31; neither the provider nor the parameter has seen it
  // yet.
  EXPECT_EQ(in.word(), 0x80000005u);
  EXPECT_TRUE(in.proc->applied.empty());
  EXPECT_EQ(in.shown(), 0.0);

  in.programs().applyPending(changes({{7, 0.5, 0}}));  // another parameter's change
  EXPECT_EQ(in.proc->applied, std::vector<int32_t>{4});
  EXPECT_EQ(in.shown(), 4.0);
  EXPECT_EQ(in.word(), 0x80000000u);

  // The first call cleared the pending part, so this one returns before it looks at changes.
  in.programs().applyPending({});
  EXPECT_EQ(in.proc->applied.size(), 1u) << "applied once";
}

TEST(FactoryPrograms, ABlockSelectingTheSameProgramClearsThePendingPart) {
  Instance in;
  ASSERT_TRUE(in.core->SetProcessing(true).ok());
  ASSERT_TRUE(in.core->SetParamNormalized(kProgramID, 1.0).ok());
  // Same program as the pending one, at offset 10. The word is cleared without a call to the
  // provider; applying both would run the program twice.
  in.programs().applyPending(changes({{kProgramID, 1.0, 10}}));
  EXPECT_EQ(in.word(), 0x80000000u);
  EXPECT_TRUE(in.proc->applied.empty()) << "the block's own change applies it at its offset";
}

TEST(FactoryPrograms, ABlockSelectingAnotherProgramLeavesThePendingOne) {
  Instance in;
  ASSERT_TRUE(in.core->SetProcessing(true).ok());
  ASSERT_TRUE(in.core->SetParamNormalized(kProgramID, 0.5).ok());  // program 2
  EXPECT_EQ(in.word(), 0x80000003u);
  // NaN is passed over, then 0.25 selects program 1, which differs from the pending 2. The pending
  // selection gives way for this block and is applied by the next one, which has no program
  // change.
  in.programs().applyPending(changes({{kProgramID, std::nan(""), 0}, {kProgramID, 0.25, 5}}));
  EXPECT_EQ(in.word(), 0x80000003u);
  EXPECT_TRUE(in.proc->applied.empty());
  in.programs().applyPending({});
  EXPECT_EQ(in.proc->applied, std::vector<int32_t>{2});
  EXPECT_EQ(in.word(), 0x80000000u);
}

// Program 2 pending while processing; what the block start does with the
// block's own changes, scanned in collection order.
TEST(FactoryPrograms, ABlockStartScansEveryProgramChangeOfTheBlock) {
  // The word and the applied list go together: either 2 is applied and cleared, or cleared because
  // the block selects it, or kept because the block selects only others.
  struct Case {
    const char* name;
    std::vector<process::ParameterChange> changes;
    uint32_t word;                 // afterwards
    std::vector<int32_t> applied;  // by the block start
  };
  const double nan = std::nan("");
  // Parameter 7 at 0.5 must not count, though the same value would mean program 2 for the Program
  // parameter. 0.44 · 4 = 1.76 rounds to 2 and so does match the pending program.
  const Case cases[] = {
      {"no changes", {}, 0x80000000u, {2}},
      {"another parameter at the program's value", {{7, 0.5, 0}}, 0x80000000u, {2}},
      {"the same program after another one", {{kProgramID, 0.25, 0}, {kProgramID, 0.5, 9}}, 0x80000000u, {}},
      {"the same program before another one", {{kProgramID, 0.5, 0}, {kProgramID, 1.0, 9}}, 0x80000000u, {}},
      {"only other programs", {{kProgramID, 0.0, 0}, {kProgramID, 1.0, 4}}, 0x80000003u, {}},
      {"only invalid program values", {{kProgramID, nan, 0}, {kProgramID, -nan, 3}}, 0x80000000u, {2}},
      {"the same program by rounding", {{kProgramID, 0.44, 2}}, 0x80000000u, {}},
  };
  for (const auto& c : cases) {
    // A new component per case, so that each starts with program 2 pending and program 0 shown.
    Instance in;
    ASSERT_TRUE(in.core->SetProcessing(true).ok());
    ASSERT_TRUE(in.core->SetParamNormalized(kProgramID, 0.5).ok());
    in.programs().applyPending(c.changes);
    EXPECT_EQ(in.word(), c.word) << c.name;
    EXPECT_EQ(in.proc->applied, c.applied) << c.name;
  }
}

TEST(FactoryPrograms, ABlockStartWithNothingPendingDoesNothing) {
  Instance in;
  ASSERT_TRUE(in.core->SetProcessing(true).ok());
  // The block does select program 4, but applyPending serves only the pending selection and leaves
  // the block's own changes alone.
  in.programs().applyPending(changes({{kProgramID, 1.0, 0}}));
  EXPECT_EQ(in.word(), 0x80000000u);
  EXPECT_TRUE(in.proc->applied.empty());
}

TEST(FactoryPrograms, AnInvalidProgramValueInTheBlockDoesNotCount) {
  Instance in;
  ASSERT_TRUE(in.core->SetProcessing(true).ok());
  ASSERT_TRUE(in.core->SetParamNormalized(kProgramID, 0.75).ok());  // program 3
  // Infinity has no valid index, so the block counts as one without a program change and the
  // pending program 3 is applied.
  in.programs().applyPending(changes({{kProgramID, std::numeric_limits<double>::infinity(), 0}}));
  EXPECT_EQ(in.proc->applied, std::vector<int32_t>{3});
  EXPECT_EQ(in.word(), 0x80000000u);
}

TEST(FactoryPrograms, TheLastOfTwoPendingSelectionsWins) {
  Instance in;
  ASSERT_TRUE(in.core->SetProcessing(true).ok());
  ASSERT_TRUE(in.core->SetParamNormalized(kProgramID, 0.25).ok());
  // Replaces the pending 2 (program 1) by 4 (program 3) in the word, so program 1 is not applied
  // at all.
  ASSERT_TRUE(in.core->SetParamNormalized(kProgramID, 0.75).ok());
  in.programs().applyPending({});
  EXPECT_EQ(in.proc->applied, std::vector<int32_t>{3});
}

TEST(FactoryPrograms, ASelectionWhileNotProcessingAppliesAtOnceAndDropsAPendingOne) {
  Instance in;
  // With bit 31 clear the controller's call applies program 1 itself, without waiting for a block.
  ASSERT_TRUE(in.core->SetParamNormalized(kProgramID, 0.25).ok());
  EXPECT_EQ(in.proc->applied, std::vector<int32_t>{1});
  EXPECT_EQ(in.shown(), 1.0);
  EXPECT_EQ(in.word(), 0u);

  ASSERT_TRUE(in.core->SetProcessing(true).ok());
  ASSERT_TRUE(in.core->SetParamNormalized(kProgramID, 1.0).ok());
  ASSERT_TRUE(in.core->SetProcessing(false).ok());
  EXPECT_EQ(in.word(), 5u) << "processing off keeps the pending part";
  // Program 2 is applied directly, and the swap to 0 discards the pending program 4; that is why 4
  // is missing from the applied list.
  ASSERT_TRUE(in.core->SetParamNormalized(kProgramID, 0.5).ok());
  EXPECT_EQ(in.proc->applied, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(in.word(), 0u);
}

TEST(FactoryPrograms, APendingSelectionSurvivesAProcessingPause) {
  Instance in;
  ASSERT_TRUE(in.core->SetProcessing(true).ok());
  ASSERT_TRUE(in.core->SetParamNormalized(kProgramID, 0.5).ok());
  // Only bit 31 goes and comes back: the word runs from 0x80000003 to 3 and to 0x80000003 again.
  ASSERT_TRUE(in.core->SetProcessing(false).ok());
  ASSERT_TRUE(in.core->SetProcessing(true).ok());
  EXPECT_EQ(in.word(), 0x80000003u);
  in.programs().applyPending({});
  EXPECT_EQ(in.proc->applied, std::vector<int32_t>{2});
}

TEST(FactoryPrograms, ReselectingTheShownProgramAppliesNothing) {
  Instance in;
  // Program 0 is the default and already shown, so applyIndex returns before it calls the
  // provider.
  ASSERT_TRUE(in.core->SetParamNormalized(kProgramID, 0.0).ok());
  EXPECT_TRUE(in.proc->applied.empty());
  in.programs().applyIndex(3);
  // The first call set the parameter to 3, so the second finds it shown and does nothing.
  in.programs().applyIndex(3);
  EXPECT_EQ(in.proc->applied, std::vector<int32_t>{3});
}

TEST(FactoryPrograms, ANonFiniteControllerValueFailsAndChangesNothing) {
  Instance in;
  ASSERT_TRUE(in.core->SetProcessing(true).ok());
  ASSERT_TRUE(in.core->SetParamNormalized(kProgramID, 0.5).ok());
  for (double v : {std::nan(""), std::numeric_limits<double>::infinity()}) {
    // The value is refused before the selection word is read, so program 2 stays pending. The
    // error arrives without added text.
    base::Error err = in.core->SetParamNormalized(kProgramID, v);
    EXPECT_TRUE(err.is(vst3::ErrInvalidArgument)) << v;
    EXPECT_EQ(err.text(), "invalid argument");
  }
  EXPECT_EQ(in.word(), 0x80000003u);
  EXPECT_TRUE(in.proc->applied.empty());
}

}  // namespace
}  // namespace plexa::plugin
