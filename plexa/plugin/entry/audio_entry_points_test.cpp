// The audio-processor entry points' own argument checks, ahead of the core.

#include <gtest/gtest.h>

#include <string>

#include "plexa/plugin/entry/entry_points.h"
#include "plexa/plugin/registry/entry_test_support.h"

namespace plexa::plugin {
namespace {

// Counts recorded calls by method name, so other calls the processor saw don't disturb the number.
int arrangementCalls(const testing::CapableProcessor& p) {
  int n = 0;
  for (const testing::ObservedCall& c : p.calls) n += c.Method == "IAudioProcessor.setBusArrangements" ? 1 : 0;
  return n;
}

TEST(AudioEntryPoints, BusArrangementArgumentsAreCheckedBeforeTheCore) {
  auto p = std::make_unique<testing::CapableProcessor>();
  // The wrapper takes ownership of the processor below, so this raw pointer is for observing only
  // and is used just while the instance is registered.
  testing::CapableProcessor* processor = p.get();
  processor->withoutBuses = true;
  uintptr_t id = registerComponent(testing::newWrapper(std::move(p)));
  uint64_t stereo = 3;
  struct Case {
    const char* name;
    uint64_t* inputs;
    int32_t numIns;
    uint64_t* outputs;
    int32_t numOuts;
  };
  // Each row breaks one rule and keeps the other side valid, except the row with both counts
  // negative, so a missing check shows up under its own name.
  const Case refused[] = {
      {"input count -1", &stereo, -1, &stereo, 1},
      {"output count -1", &stereo, 1, &stereo, -1},
      {"both counts negative", nullptr, -5, nullptr, -5},
      {"input array missing", nullptr, 1, &stereo, 1},
      {"output array missing", &stereo, 1, nullptr, 1},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GoAudioSetBusArrangements(id, c.inputs, c.numIns, c.outputs, c.numOuts), 1);
    // The call list is never cleared, so the count has to stay 0 across all rows.
    EXPECT_EQ(arrangementCalls(*processor), 0) << "reached the core";
  }

  // Counts of 0 need no arrays: the core sees two empty sequences, which
  // match a processor without buses.
  ASSERT_EQ(GoAudioSetBusArrangements(id, nullptr, 0, nullptr, 0), 0);
  // This is an ASSERT because `calls.back()` on an empty list would be undefined.
  ASSERT_EQ(arrangementCalls(*processor), 1);
  const testing::ObservedCall& call = processor->calls.back();
  EXPECT_EQ(call.Int[0], 0);
  EXPECT_EQ(call.Int[1], 0);

  // After the release only return codes are checked: the first call fails on the unknown id, the
  // second already on its negative count.
  GoReleaseComponent(id);
  EXPECT_EQ(GoAudioSetBusArrangements(id, nullptr, 0, nullptr, 0), 1);
  EXPECT_EQ(GoAudioSetBusArrangements(id, &stereo, -1, &stereo, 1), 1);
}

}  // namespace
}  // namespace plexa::plugin
