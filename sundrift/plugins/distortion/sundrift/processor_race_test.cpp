// Parameter values arriving from the host's controller thread while the audio
// thread runs blocks and applies automation of its own.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <thread>

#include "sundrift/plugins/distortion/sundrift/processor.h"
#include "sundrift/plugins/distortion/sundrift/processor_test_block.h"

namespace sundrift {
namespace {

TEST(ProcessorRace, ControllerChangesDuringBlocks) {
  for (const std::uint8_t edition : {0, 1, 2}) {
    SCOPED_TRACE(static_cast<int>(edition));
    auto p = newProcessor(edition);
    ASSERT_TRUE(p->Initialize(48000, 256).ok());
    const std::size_t channels = edition == 2 ? 1 : 2;
    const auto params = static_cast<uint32_t>(p->Controls().size());
    const uint32_t gainID = edition == 0 ? 1 : 2;

    std::atomic<bool> done{false};
    std::thread controller([&] {
      for (int i = 0; !done.load(); ++i) {
        const auto id = static_cast<uint32_t>(i) % params;
        p->ControllerParameterChanged(id, (i % 7) / 6.0);
      }
      // A value that holds once both threads have stopped.
      p->ControllerParameterChanged(gainID, 0.1);
    });

    testing::Block b(channels, channels, 256);
    for (std::size_t ch = 0; ch < channels; ++ch) b.in[ch] = testing::noise(256, 1.0, 60 + ch);
    b.bind(256);
    long nonFinite = 0;
    for (int block = 0; block < 60; ++block) {
      // Factor and order change between blocks, so the filters are prepared
      // anew on this thread while the controller writes.
      p->AutomationParameterChanged(0, (block % 3) / 2.0);
      b.run(*p);
      for (const auto& ch : b.out) {
        for (float v : ch) nonFinite += std::isfinite(v) ? 0 : 1;
      }
    }
    done = true;
    controller.join();
    EXPECT_EQ(nonFinite, 0);
    EXPECT_EQ(p->Controls()[gainID]->GetPlain(), -12);
  }
}

}  // namespace
}  // namespace sundrift
