#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "plexa/framework/bus/configuration.h"
#include "plexa/framework/bus/templates.h"

namespace plexa::bus {
namespace {

// The host's thread switches a bus while the audio thread reads the flag
// through its own copy.
TEST(ConfigurationRace, LiveFlagIsSharedAcrossThreads) {
  Configuration config = NewEffectStereo();
  Info copy = *config.GetBusInfo(MediaType::Audio, Direction::Output, 0);
  std::atomic<bool> stop{false};
  std::atomic<int> offSeen{0};
  std::thread reader([&] {
    while (!stop) {
      if (!copy.Active()) offSeen.fetch_add(1);
    }
  });
  for (int i = 0; i < 20000; ++i) {
    ASSERT_TRUE(config.SetBusActive(MediaType::Audio, Direction::Output, 0, i % 2 == 1).ok());
  }
  ASSERT_TRUE(config.SetBusActive(MediaType::Audio, Direction::Output, 0, false).ok());
  while (offSeen == 0) std::this_thread::yield();
  stop = true;
  reader.join();
  EXPECT_FALSE(copy.Active());
}

}  // namespace
}  // namespace plexa::bus
