// The wrapper of editions 1 and 2 forwards everything to its processor and
// adds the one factory program.

#include "sundrift/plugins/distortion/sundrift/program_processor.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "plexa/framework/param/builder.h"
#include "sundrift/plugins/distortion/sundrift/processor_test_block.h"

namespace sundrift {
namespace {

using testing::Block;
using testing::noise;

// The wrapper takes sole ownership of the new processor, so the tests reach it through Wrapped().
std::unique_ptr<programProcessor> wrap(std::uint8_t edition) {
  return std::make_unique<programProcessor>(newProcessor(edition));
}

TEST(ProgramProcessor, ForwardsTheProcessorOperations) {
  auto w = wrap(1);
  processor& inner = w->Wrapped();
  // Both getters return shared pointers, so this compares identity: the wrapper must hand out the
  // same object, not an equal copy.
  EXPECT_EQ(w->GetBuses(), inner.GetBuses());
  EXPECT_EQ(w->GetParameters(), inner.GetParameters());
  EXPECT_EQ(w->GetLatencySamples(), 0);
  EXPECT_EQ(w->GetTailSamples(), 0);
  EXPECT_TRUE(w->SetActive(true).ok());

  const base::Error refused = w->Initialize(-1, 512);
  ASSERT_TRUE(refused.failed());
  EXPECT_EQ(refused.text(), "invalid Sundrift sample rate -1");
  ASSERT_TRUE(w->Initialize(44100, 512).ok());
  EXPECT_EQ(inner.Rate(), 44100);

  w->ControllerParameterChanged(2, 0.1);
  EXPECT_EQ(inner.Controls()[2]->GetPlain(), -12);
  w->AutomationParameterChanged(0, 0.2);  // 1 + 0.2·15 in 32-bit is 4
  EXPECT_EQ(inner.Controls()[0]->GetPlain(), 4);

  // The same audio as the processor alone with the same settings.
  auto alone = newProcessor(1);
  ASSERT_TRUE(alone->Initialize(44100, 512).ok());
  alone->ControllerParameterChanged(2, 0.1);
  alone->AutomationParameterChanged(0, 0.2);
  Block a(2, 2, 128);
  Block b(2, 2, 128);
  // Each channel gets its own seed, so swapped or duplicated channels would show up in the
  // comparison.
  a.in[0] = b.in[0] = noise(128, 1.0, 1);
  a.in[1] = b.in[1] = noise(128, 1.0, 2);
  // Assigning the noise can replace a channel's storage, so the contexts must be bound again
  // before processing.
  a.bind(128);
  b.bind(128);
  w->ProcessAudio(a.ctx);
  alone->ProcessAudio(b.ctx);
  // Exact float equality is fair here, because both processors start fresh and receive the same
  // settings in the same order.
  EXPECT_EQ(a.out, b.out);
  EXPECT_EQ(inner.PreparedFactor(), 4);
}

TEST(ProgramProcessor, TheProgramListNamesTheFirstIdAfterTheEffectsParameters) {
  for (const std::uint8_t edition : {1, 2}) {
    auto w = wrap(edition);
    // Edition 1 has four controls with ids 0 to 3, so the first free id is 4; edition 2 has three,
    // which gives 3.
    const uint32_t expected = edition == 1 ? 4 : 3;
    EXPECT_EQ(w->FactoryPrograms().ParameterID, expected);
    // Once the binding has registered the Program parameter the list still
    // names it.
    ASSERT_TRUE(w->GetParameters()->Add({plexa::param::New(expected, "Program").Build()}).ok());
    // A count taken from the registry would now be one too high; the list counts Controls(), which
    // the added parameter does not join.
    EXPECT_EQ(w->FactoryPrograms().ParameterID, expected);
  }
}

TEST(ProgramProcessor, ApplyingTheProgramChangesNoParameter) {
  auto w = wrap(1);
  w->ControllerParameterChanged(3, 0.5);
  std::vector<double> before;
  for (const auto& p : w->Wrapped().Controls()) before.push_back(p->GetNormalized());
  // Index 0 is the single listed program; the others lie outside the list and are ignored just the
  // same.
  for (const int32_t index : {0, 1, -1, 1000}) w->ApplyFactoryProgram(index);
  std::vector<double> after;
  for (const auto& p : w->Wrapped().Controls()) after.push_back(p->GetNormalized());
  EXPECT_EQ(after, before);
}

TEST(ProgramProcessor, RefusesToWrapNothing) {
  // The null pointer becomes an empty unique_ptr, which the constructor rejects before any
  // forwarding call could dereference it.
  EXPECT_THROW(programProcessor(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace sundrift
