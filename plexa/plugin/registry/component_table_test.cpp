/*
 * Checks the instance table and the wrapper's handling of the host's component handler on a single
 * thread. The table tests share one process-wide table, so they compare ids with one another
 * instead of expecting fixed numbers, and they unregister what they register. Destruction is
 * observed through WatchedProcessor, whose destructor sets a flag that outlives it. The handler
 * tests use a wrapper outside the table and judge it by the reference counts and calls that the
 * handlers record.
 */
#include "plexa/plugin/registry/component_table.h"

#include <gtest/gtest.h>

#include "plexa/plugin/registry/entry_test_support.h"
#include "plexa/vst3/host_access.h"
#include "plexa/vst3/result_codes.h"
#include "tests/host/fake_component_handler.h"

namespace plexa::plugin {
namespace {

using testing::newWrapper;
using testing::WatchedProcessor;
using testhost::FakeComponentHandler;

TEST(ComponentTable, IdsFollowOneAnotherAndAreNeverReused) {
  uintptr_t a = registerComponent(newWrapper());
  uintptr_t b = registerComponent(newWrapper());
  uintptr_t c = registerComponent(newWrapper());
  ASSERT_NE(a, 0u);
  // Holds only while nothing else registers an instance between these calls.
  EXPECT_EQ(b, a + 1);
  EXPECT_EQ(c, b + 1);
  // The answer is a temporary reference that ends with this statement, so the instance is already
  // gone when d is registered.
  EXPECT_TRUE(unregisterComponent(a));
  uintptr_t d = registerComponent(newWrapper());
  EXPECT_EQ(d, c + 1);
  EXPECT_FALSE(getComponent(a));
  for (uintptr_t id : {b, c, d}) {
    componentRef ref = getComponent(id);
    ASSERT_TRUE(ref) << id;
    EXPECT_EQ(ref->id, id);
  }
  for (uintptr_t id : {b, c, d}) EXPECT_TRUE(unregisterComponent(id));
}

TEST(ComponentTable, IdsGrowAcrossTheTablesSegments) {
  // Enough instances to need more than the first segments of slots.
  std::vector<uintptr_t> ids;
  for (int i = 0; i < 300; ++i) ids.push_back(registerComponent(newWrapper()));
  for (size_t i = 1; i < ids.size(); ++i) ASSERT_EQ(ids[i], ids[i - 1] + 1);
  for (uintptr_t id : ids) {
    componentRef ref = getComponent(id);
    ASSERT_TRUE(ref) << id;
    ASSERT_EQ(ref->id, id);
  }
  for (uintptr_t id : ids) ASSERT_TRUE(unregisterComponent(id));
  // A separate pass after all releases, so that each id is looked up in a table without any of
  // these instances.
  for (uintptr_t id : ids) ASSERT_FALSE(getComponent(id));
}

TEST(ComponentTable, LookupsOfIdsNeverGivenOutFindNothing) {
  uintptr_t last = registerComponent(newWrapper());
  // Covers 0, the next id to be given out, one far past it, and values at the top of the range,
  // where careless index arithmetic could wrap into a valid slot.
  const uintptr_t ids[] = {0, last + 1, last + 1000000, static_cast<uintptr_t>(-5), UINTPTR_MAX};
  for (uintptr_t id : ids) {
    EXPECT_FALSE(getComponent(id)) << id;
    EXPECT_FALSE(unregisterComponent(id)) << id;
  }
  EXPECT_TRUE(unregisterComponent(last));
  // A second release must find nothing, or the table's own hold on the instance would be dropped
  // twice.
  EXPECT_FALSE(unregisterComponent(last));
}

TEST(ComponentTable, ReleasedInstanceLivesUntilItsLastHolderLetsGo) {
  auto destroyed = std::make_shared<std::atomic<bool>>(false);
  uintptr_t id = registerComponent(newWrapper(std::make_unique<WatchedProcessor>(destroyed)));
  componentRef held = getComponent(id);
  ASSERT_TRUE(held);
  {
    // The inner scope ends this reference early, which leaves held as the only holder for the
    // checks below.
    componentRef released = unregisterComponent(id);
    ASSERT_TRUE(released);
    EXPECT_EQ(released.get(), held.get());
  }
  EXPECT_FALSE(getComponent(id));
  EXPECT_FALSE(destroyed->load());
  EXPECT_EQ(held->id, id);  // still usable
  // Assigning an empty reference drops the old one, and the instance is destroyed within this
  // statement.
  held = componentRef();
  EXPECT_TRUE(destroyed->load());
}

TEST(ComponentTable, ReleaseWithoutOtherHoldersDestroysAtOnce) {
  auto destroyed = std::make_shared<std::atomic<bool>>(false);
  uintptr_t id = registerComponent(newWrapper(std::make_unique<WatchedProcessor>(destroyed)));
  // The ignored answer is the last holder, and it is gone by the end of the statement.
  unregisterComponent(id);
  EXPECT_TRUE(destroyed->load());
}

TEST(ComponentTable, FreedOnlyWithoutInstancesAndIdsGoOnAfterwards) {
  // The table can be freed only when the whole process has no instance, so one left by another
  // test would make the later checks fail for the wrong reason.
  ASSERT_EQ(liveComponentCount(), 0u) << "an earlier test left an instance";
  const uintptr_t first = registerComponent(newWrapper());
  componentRef held = getComponent(first);
  EXPECT_EQ(liveComponentCount(), 1u);
  EXPECT_FALSE(releaseComponentTable());
  unregisterComponent(first);
  // The count falls when the instance is destroyed, not when its id is released, so a held
  // reference also keeps the table from being freed.
  EXPECT_EQ(liveComponentCount(), 1u) << "still held";
  EXPECT_FALSE(releaseComponentTable());
  EXPECT_EQ(held->id, first);
  held = componentRef();
  EXPECT_EQ(liveComponentCount(), 0u);
  ASSERT_TRUE(releaseComponentTable());
  // Freeing again with no table left still succeeds.
  ASSERT_TRUE(releaseComponentTable());

  // Past the first segment of the new table, too.
  std::vector<uintptr_t> ids;
  for (int i = 0; i < 100; ++i) ids.push_back(registerComponent(newWrapper()));
  // The id counter outlives the table: the new table starts after first, not at 1 again.
  EXPECT_EQ(ids[0], first + 1);
  // The new table must treat an id from before the freeing as unknown, though it never held it.
  EXPECT_FALSE(getComponent(first));
  EXPECT_FALSE(unregisterComponent(first));
  for (uintptr_t id : ids) {
    componentRef ref = getComponent(id);
    ASSERT_TRUE(ref) << id;
    ASSERT_EQ(ref->id, id);
  }
  for (uintptr_t id : ids) ASSERT_TRUE(unregisterComponent(id));
  EXPECT_TRUE(releaseComponentTable());
}

// Gives each test a fresh wrapper that is not registered, so handler behaviour is checked without
// ids or the table.
class WrapperHandler : public ::testing::Test {
 protected:
  componentWrapper wrapper{std::make_unique<componentImpl>(std::make_unique<testing::TestProcessor>())};
  FakeComponentHandler handler;
};

TEST_F(WrapperHandler, SettingTheSameHandlerKeepsOneReference) {
  wrapper.setComponentHandler(handler.get());
  // One reference is the test's own and one is the wrapper's.
  EXPECT_EQ(handler.refs.count, 2);
  wrapper.setComponentHandler(handler.get());
  // The second call goes from 2 to 3 by taking the new reference and back to 2 by dropping the old
  // one, hence two addRef calls and one release.
  EXPECT_EQ(handler.refs.count, 2);
  EXPECT_EQ(handler.refs.addRefCalls, 2);
  EXPECT_EQ(handler.refs.releaseCalls, 1);
  wrapper.releaseComponentHandler();
  EXPECT_TRUE(handler.refs.balanced());
  wrapper.releaseComponentHandler();  // nothing held: nothing happens
  EXPECT_TRUE(handler.refs.balanced());
}

// A handler whose only reference may be the wrapper's: it remembers the
// lowest count it was brought to, which is 0 once it would have been freed.
struct LastReferenceHandler {
  // Must come first, since of() casts the interface pointer back to the struct.
  vst3::abi::IComponentHandler iface{&kTable};
  int32_t count = 1;
  int32_t lowest = 1;

  static LastReferenceHandler* of(void* self) { return static_cast<LastReferenceHandler*>(self); }
  static uint32_t addRef(void* self) { return static_cast<uint32_t>(++of(self)->count); }
  static uint32_t release(void* self) {
    LastReferenceHandler* h = of(self);
    --h->count;
    if (h->count < h->lowest) h->lowest = h->count;
    return static_cast<uint32_t>(h->count);
  }
  // Only the two counting slots are filled, so this handler suits tests that just set and release
  // it; a call through another slot would go through a null pointer.
  static constexpr vst3::abi::IComponentHandlerVtbl kTable = {{nullptr, addRef, release}, nullptr, nullptr, nullptr,
                                                              nullptr};
};

TEST_F(WrapperHandler, SettingTheSameHandlerAgainNeverDropsItsLastReference) {
  LastReferenceHandler last;
  wrapper.setComponentHandler(&last.iface);
  LastReferenceHandler::release(&last.iface);  // the host lets go: the wrapper holds the only reference
  ASSERT_EQ(last.count, 1);
  wrapper.setComponentHandler(&last.iface);
  EXPECT_EQ(last.count, 1);
  // The final count cannot show the order of the steps. Taking first goes 1, 2, 1 and keeps the
  // lowest at 1; dropping first would go 1, 0, 1, and a real handler would be freed at 0.
  EXPECT_EQ(last.lowest, 1) << "released before the new reference was taken";
  wrapper.releaseComponentHandler();
  EXPECT_EQ(last.count, 0);
}

TEST_F(WrapperHandler, ReplacingReleasesThePreviousHandler) {
  FakeComponentHandler next;
  wrapper.setComponentHandler(handler.get());
  wrapper.setComponentHandler(next.get());
  EXPECT_TRUE(handler.refs.balanced());
  EXPECT_EQ(next.refs.count, 2);
  // Setting none works as a release and leaves the wrapper without a handler before next goes out
  // of scope.
  wrapper.setComponentHandler(nullptr);
  EXPECT_TRUE(next.refs.balanced());
}

TEST_F(WrapperHandler, RetainGivesAReferenceOfTheCallersOwn) {
  EXPECT_EQ(wrapper.retainComponentHandler(), nullptr);
  wrapper.setComponentHandler(handler.get());
  vst3::abi::IComponentHandler* h = wrapper.retainComponentHandler();
  EXPECT_EQ(h, handler.get());
  // The test, the wrapper and the caller of retainComponentHandler hold one each.
  EXPECT_EQ(handler.refs.count, 3);
  vst3::funknown_release(h);
  EXPECT_EQ(handler.refs.count, 2);
}

TEST_F(WrapperHandler, DestroyingTheWrapperDropsItsHandler) {
  FakeComponentHandler held;
  {
    componentWrapper temporary(std::make_unique<componentImpl>(std::make_unique<testing::TestProcessor>()));
    // No explicit release follows: the destructor at the end of this scope has to drop the
    // reference.
    temporary.setComponentHandler(held.get());
  }
  EXPECT_TRUE(held.refs.balanced());
}

TEST_F(WrapperHandler, LatencyNotificationRestartsWithTheLatencyFlag) {
  wrapper.notifyLatencyChanged();  // no handler: nothing
  wrapper.setComponentHandler(handler.get());
  wrapper.notifyLatencyChanged();
  // Two notifications were made but only the one with a handler set reaches the host.
  ASSERT_EQ(handler.callCount("restartComponent"), 1);
  EXPECT_EQ(handler.calls.back().flags, vst3::abi::kLatencyChanged);
  EXPECT_EQ(handler.refs.count, 2);
  // The one addRef without a matching release is the wrapper's own; whatever the notification
  // takes it must give back.
  EXPECT_EQ(handler.refs.addRefCalls, handler.refs.releaseCalls + 1);
}

TEST_F(WrapperHandler, EditorDirtyNeedsTheSecondHandlerInterface) {
  base::Error none = wrapper.markEditorDirty();
  EXPECT_TRUE(none.is(vst3::ErrNotImplemented));

  wrapper.setComponentHandler(handler.get());
  ASSERT_TRUE(wrapper.markEditorDirty().ok());
  ASSERT_EQ(handler.callCount("setDirty"), 1);
  EXPECT_EQ(handler.calls.back().flags, 1);

  // The handler is still set but refuses the second interface, which must give the same error as
  // having no handler.
  handler.handler2Query = FakeComponentHandler::Handler2Query::Refuse;
  EXPECT_TRUE(wrapper.markEditorDirty().is(vst3::ErrNotImplemented));

  // Here the interface is available and the host turns the call itself down; callers see no
  // difference between the cases.
  handler.handler2Query = FakeComponentHandler::Handler2Query::Offer;
  handler.setDirtyResult = vst3::abi::kResultFalse;
  EXPECT_TRUE(wrapper.markEditorDirty().is(vst3::ErrNotImplemented));

  wrapper.releaseComponentHandler();
  // Also shows that no reference taken during the successful, refused and failed calls was left
  // over.
  EXPECT_TRUE(handler.refs.balanced());
}

}  // namespace
}  // namespace plexa::plugin
