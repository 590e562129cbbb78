/*
 * Checks when a replaced context is freed and who may hold the current one. Contexts are published
 * with and without a live reader, and retiredCount shows whether the old ones were kept. Exclusive
 * access is tested by acquiring from inside the callback.
 */
#include "plexa/plugin/core/published_context.h"

#include <gtest/gtest.h>

namespace plexa::plugin {
namespace {

// The block size serves as a label: ParameterChangeCapacity gives it back and so tells which
// context is held.
std::unique_ptr<SetupContext> contextFor(int64_t blockSize) {
  return std::make_unique<SetupContext>(process::NewContext(blockSize, nullptr));
}

TEST(ContextPublisher, KeepsAReplacedContextWhileAReaderHoldsIt) {
  ContextPublisher publisher;
  EXPECT_FALSE(publisher.acquire());
  publisher.publish(contextFor(128));
  {
    ContextReader block = publisher.acquire();
    ASSERT_TRUE(block);
    publisher.publish(contextFor(256));
    EXPECT_EQ(publisher.retiredCount(), 1u);
    EXPECT_EQ(block->ctx.ParameterChangeCapacity(), 128);
    publisher.publish(contextFor(512));
    EXPECT_EQ(publisher.retiredCount(), 2u);
  }
  EXPECT_EQ(publisher.current()->ctx.ParameterChangeCapacity(), 512);
  // Dropping the reader freed nothing by itself; this publish finds no reader and clears all three
  // replaced contexts.
  publisher.publish(contextFor(1024));
  EXPECT_EQ(publisher.retiredCount(), 0u) << "freed once no reader was left";
  EXPECT_EQ(publisher.acquire()->ctx.ParameterChangeCapacity(), 1024);
}

TEST(ContextPublisher, FreesAReplacedContextAtOnceWithoutReaders) {
  ContextPublisher publisher;
  publisher.publish(contextFor(128));
  { ContextReader block = publisher.acquire(); }
  publisher.publish(contextFor(256));
  EXPECT_EQ(publisher.retiredCount(), 0u);
}

TEST(ContextPublisher, AReaderDuringExclusiveAccessGetsNoContext) {
  ContextPublisher publisher;
  bool ran = false;
  publisher.withExclusive([&](SetupContext&) { ran = true; });
  EXPECT_FALSE(ran) << "nothing published yet";

  publisher.publish(contextFor(128));
  publisher.withExclusive([&](SetupContext& ctx) {
    ran = true;
    EXPECT_EQ(ctx.ctx.ParameterChangeCapacity(), 128);
    // This empty reader still raises and lowers the count, on top of the writer's share.
    EXPECT_FALSE(publisher.acquire());
  });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(publisher.acquire()) << "readers are let in again";
  // Were any count left over, the replaced context would stay in the retired list.
  publisher.publish(contextFor(256));
  EXPECT_EQ(publisher.retiredCount(), 0u) << "the reader count is back to zero";
}

}  // namespace
}  // namespace plexa::plugin
