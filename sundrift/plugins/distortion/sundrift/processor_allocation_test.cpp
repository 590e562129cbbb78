// Counts heap allocations while warmed-up processors run blocks: every
// edition, with and without oversampling, with the factor, order and curve
// changing between blocks (which re-prepares the filters) and parameter
// values arriving on the audio thread.

#include <gtest/gtest.h>

#include <vector>

#include "sundrift/plugins/distortion/sundrift/processor.h"
#include "sundrift/plugins/distortion/sundrift/processor_test_block.h"
#include "tests/support/allocation_counter.h"

namespace sundrift {
namespace {

using testsupport::CountAllocations;

TEST(ProcessorAllocation, TheCounterSeesAllocations) {
  long seen;
  {
    CountAllocations counter;
    std::vector<int>* volatile v = new std::vector<int>(100);
    delete v;
    seen = counter.count();
  }
  EXPECT_EQ(seen, 2);
}

TEST(ProcessorAllocation, WarmedUpBlocksAllocateNothing) {
  for (const std::uint8_t edition : {0, 1, 2}) {
    auto p = newProcessor(edition);
    ASSERT_TRUE(p->Initialize(48000, 512).ok());
    const std::size_t channels = edition == 2 ? 1 : 2;
    testing::Block block(channels, channels, 512);
    for (std::size_t ch = 0; ch < channels; ++ch) block.in[ch] = testing::noise(512, 1.0, 40 + ch);
    block.bind(512);
    testing::Block mismatched(3, 3, 64);
    const auto last = static_cast<uint32_t>(p->Controls().size() - 1);
    block.run(*p);  // warm-up

    long seen;
    {
      CountAllocations counter;
      for (int i = 0; i < 24; ++i) {
        // Factor, order and curve change from block to block.
        p->AutomationParameterChanged(0, (i % 4) / 3.0);
        p->ControllerParameterChanged(1, (i % 3) / 2.0);
        p->AutomationParameterChanged(last, (i % 5) / 4.0);
        block.run(*p);
      }
      mismatched.run(*p);
      seen = counter.count();
    }
    EXPECT_EQ(seen, 0) << "edition " << static_cast<int>(edition);
  }
}

}  // namespace
}  // namespace sundrift
