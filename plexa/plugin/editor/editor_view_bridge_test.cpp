/*
 * Drives editor views through the GoEditController and GoPlugView entry points a host calls, with
 * a fake native view as the host side and a recording editor as the plugin side. The fixture opens
 * a view into `handle` and keeps a raw pointer to its editor, so a test can act as the host
 * through the handle, as the plugin through `editor->context`, and then compare what each side
 * recorded. Most tests need an open view, and timers and input also need an attached one. Timers
 * run either on the fake host, where the test ticks them by hand, or on the fallback run loop,
 * where they tick on another thread.
 */
#include "plexa/plugin/editor/editor_view_bridge.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <thread>

#include "plexa/plugin/editor/editor_test_support.h"
#include "plexa/vst3/result_codes.h"
#include "tests/host/fake_component_handler.h"

namespace plexa::plugin {
namespace {

namespace abi = vst3::abi;
using namespace std::chrono_literals;
using testing::EditorInstance;
using testing::FakeNativeView;
using testing::FullEditor;
using testing::kX11;
using testing::PlainEditor;

// The ends of the signed 32-bit range, used to build rectangles whose edges fit while their width,
// height or moved edge does not.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr uintptr_t kParent = 0x5A11;

bool sameRect(const abi::ViewRect& a, const abi::ViewRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The rectangle starts at -1 on every side so that a call which reports success without writing it
// shows up in the comparison.
abi::ViewRect sizeOf(uintptr_t handle) {
  abi::ViewRect r{-1, -1, -1, -1};
  EXPECT_EQ(GoPlugViewGetSize(handle, &r), abi::kResultOk);
  return r;
}

// Holds at most one view in `handle`. A test that destroys that view itself must set `handle` back
// to 0, or TearDown destroys it a second time.
class ViewBridge : public ::testing::Test {
 protected:
  void SetUp() override { FakeNativeView::install(); }
  void TearDown() override {
    if (handle != 0) GoPlugViewDestroy(handle);
  }

  // Opens a view with a FullEditor unless a test asks for another.
  void open() {
    // Fills `editor` as well as the handle, so every test that uses `editor` has to call this or
    // openAttached first.
    handle = instance.openView<FullEditor>(native.native(), &editor);
    ASSERT_NE(handle, 0u);
  }
  // A fatal assertion ends only the function it stands in, so a failure here is reported but does
  // not by itself stop the calling test.
  void openAttached() {
    open();
    ASSERT_EQ(GoPlugViewAttach(handle, kParent, kX11), abi::kResultOk);
  }
  // Starts a timer the way the editor does, through its context. A failed start is reported and
  // answered with a cancel that does nothing, so the caller can still call it. The error text is
  // read only when the expectation fails.
  CancelFunction startTimer(std::chrono::nanoseconds interval, TickCallback tick) {
    base::Result<CancelFunction> cancel = editor->context.StartTimer(interval, std::move(tick));
    EXPECT_TRUE(cancel.ok()) << cancel.error().text();
    return cancel.ok() ? cancel.value() : CancelFunction([] {});
  }

  EditorInstance instance;
  FakeNativeView native;
  uintptr_t handle = 0;
  // Not owning: it points at the editor of the view in `handle` and must not be used once that
  // view is destroyed.
  FullEditor* editor = nullptr;
};

// --- creating a view

TEST_F(ViewBridge, CreateViewAnswersNoViewWithoutAnInstanceOrAnEditor) {
  uint8_t flag = 0;
  EXPECT_EQ(GoEditControllerCreateView(0, native.native(), &flag), 0u);
  // Keeps the id of an instance whose scope has ended, which is a different case from 0: the value
  // once named an instance and no longer does.
  uintptr_t released;
  {
    EditorInstance gone;
    released = gone.id;
  }
  EXPECT_EQ(GoEditControllerCreateView(released, native.native(), &flag), 0u);

  // A processor that is no editor provider.
  auto core = std::make_unique<componentImpl>(std::make_unique<testing::TestProcessor>());
  uintptr_t plain = registerComponent(std::make_unique<componentWrapper>(std::move(core)));
  EXPECT_EQ(GoEditControllerCreateView(plain, native.native(), &flag), 0u);
  (void)unregisterComponent(plain);

  // A provider that makes no editor.
  instance.processor->make = nullptr;
  EXPECT_EQ(GoEditControllerCreateView(instance.id, native.native(), &flag), 0u);
  // Only this last request reached the instance's processor, so both counts are 1. The refused
  // requests above used other handles.
  EXPECT_EQ(instance.processor->createEditorCalls, 1);
  EXPECT_EQ(instance.processor->callCount("IEditController.createView"), 1);
  // The same cell was passed to every refused call, so one check at the end shows that none of
  // them wrote to it.
  EXPECT_EQ(flag, 0);
}

// Width and height must each be at least 1. The view starts at the origin, so kMax x kMax is still
// accepted: its right and bottom edges are exactly kMax and fit.
TEST_F(ViewBridge, TheInitialSizeDecidesWhetherThereIsAView) {
  struct Case {
    EditorSize size;
    bool view;
  } cases[] = {
      {{0, 100}, false}, {{100, 0}, false}, {{-5, 10}, false}, {{10, kMin}, false},
      {{1, 1}, true},    {{640, 480}, true}, {{kMax, kMax}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.size.Width << " x " << c.size.Height);
    // A weak pointer watches the editor without keeping it alive, so it expires as soon as the
    // refused view lets go of it.
    std::weak_ptr<EditorView> made;
    instance.processor->make = [&](EditorContext context) -> std::shared_ptr<EditorView> {
      auto e = std::make_shared<PlainEditor>(std::move(context));
      e->initialSize = c.size;
      made = e;
      return e;
    };
    uint8_t flag = 0;
    uintptr_t h = GoEditControllerCreateView(instance.id, native.native(), &flag);
    EXPECT_EQ(h != 0, c.view);
    if (h == 0) {
      EXPECT_TRUE(made.expired()) << "a refused editor is dropped";
      continue;
    }
    EXPECT_TRUE(sameRect(sizeOf(h), {0, 0, c.size.Width, c.size.Height}));
    GoPlugViewDestroy(h);
  }
}

TEST_F(ViewBridge, TheScaleFlagIsSetOnlyForAScalableEditor) {
  uint8_t flag = 0;
  uintptr_t full = instance.openView<FullEditor>(native.native(), nullptr, &flag);
  ASSERT_NE(full, 0u);
  EXPECT_EQ(flag, 1);
  GoPlugViewDestroy(full);

  // Cleared so that the 1 written for the first view cannot be taken for an answer about this one.
  flag = 0;
  uintptr_t plain = instance.openView<PlainEditor>(native.native(), nullptr, &flag);
  ASSERT_NE(plain, 0u);
  EXPECT_EQ(flag, 0);
  GoPlugViewDestroy(plain);

  instance.processor->make = [](EditorContext c) { return std::make_shared<FullEditor>(std::move(c)); };
  // The flag cell is optional: a null pointer still yields a view, even for a scalable editor that
  // would set the flag.
  uintptr_t noCell = GoEditControllerCreateView(instance.id, native.native(), nullptr);
  EXPECT_NE(noCell, 0u);
  GoPlugViewDestroy(noCell);
}

// --- platform, attach and remove

TEST_F(ViewBridge, SupportsPlatformAsksTheEditor) {
  open();
  // A null platform is answered without asking the editor. An empty string is an ordinary name and
  // does reach it, as the recorded queries show.
  EXPECT_EQ(GoPlugViewSupportsPlatform(handle, nullptr), abi::kResultFalse);
  EXPECT_TRUE(editor->supportQueries.empty());
  EXPECT_EQ(GoPlugViewSupportsPlatform(handle, kX11), abi::kResultTrue);
  EXPECT_EQ(GoPlugViewSupportsPlatform(handle, "HWND"), abi::kResultFalse);
  EXPECT_EQ(GoPlugViewSupportsPlatform(handle, ""), abi::kResultFalse);
  EXPECT_EQ(editor->supportQueries, (std::vector<std::string>{kX11, "HWND", ""}));
}

TEST_F(ViewBridge, AttachChecksItsArgumentsThePlatformAndTheState) {
  open();
  // A zero parent or a null platform is an invalid argument, while a well-formed but unsupported
  // platform is a plain false.
  EXPECT_EQ(GoPlugViewAttach(handle, 0, kX11), abi::kInvalidArgument);
  EXPECT_EQ(GoPlugViewAttach(handle, kParent, nullptr), abi::kInvalidArgument);
  EXPECT_EQ(GoPlugViewAttach(handle, kParent, "NSView"), abi::kResultFalse);
  EXPECT_TRUE(editor->attachPlatforms.empty()) << "an unsupported platform never reaches Attach";

  EXPECT_EQ(GoPlugViewAttach(handle, kParent, kX11), abi::kResultOk);
  EXPECT_EQ(editor->attachPlatforms, std::vector<std::string>{kX11});
  EXPECT_EQ(editor->attachParents, std::vector<uintptr_t>{kParent});

  EXPECT_EQ(GoPlugViewAttach(handle, kParent, kX11), abi::kResultFalse) << "attaching twice";
  EXPECT_EQ(editor->attachPlatforms.size(), 1u);
  // Traced once per call that got past the argument checks.
  EXPECT_EQ(instance.processor->callCount("IPlugView.attached"), 3);
}

// Both ways of failing, an error result and an exception, have to end in the same state: detached,
// with no timer left running.
TEST_F(ViewBridge, AFailedAttachLeavesTheViewDetachedAndStopsTheTimersItStarted) {
  for (bool throws : {false, true}) {
    SCOPED_TRACE(throws ? "Attach throws" : "Attach fails");
    open();
    // Starting timers from inside Attach must work although the view is not attached yet; they are
    // accepted while it is still attaching.
    editor->onAttach = [](PlainEditor& e) {
      for (auto interval : {5ms, 7ms}) ASSERT_TRUE(e.context.StartTimer(interval, [] {}).ok());
    };
    editor->throwInAttach = throws;
    if (!throws) editor->attachResult = base::Error::message("no window");
    EXPECT_EQ(GoPlugViewAttach(handle, kParent, kX11), abi::kResultFalse);
    ASSERT_EQ(native.timers.size(), 2u);
    for (const auto& t : native.timers) EXPECT_EQ(t->stops, 1);

    // With the hook and the failure cleared, the same view can attach, which it could not do if it
    // were stuck in the attaching state.
    editor->onAttach = nullptr;
    editor->throwInAttach = false;
    editor->attachResult = {};
    EXPECT_EQ(GoPlugViewAttach(handle, kParent, kX11), abi::kResultOk) << "the view is detached again";
    GoPlugViewDestroy(handle);
    // The view is already destroyed, so TearDown must not see it, and the next round opens its
    // own. Clearing the timers lets that round count from zero.
    handle = 0;
    native.timers.clear();
  }
}

TEST_F(ViewBridge, RemoveStopsEveryTimerBeforeTheEditorGoes) {
  open();
  EXPECT_EQ(GoPlugViewRemove(handle), abi::kResultFalse) << "removing a detached view";
  EXPECT_EQ(editor->removeCalls, 0);

  ASSERT_EQ(GoPlugViewAttach(handle, kParent, kX11), abi::kResultOk);
  startTimer(10ms, [] {});
  startTimer(20ms, [] {});
  EXPECT_EQ(GoPlugViewRemove(handle), abi::kResultOk);
  EXPECT_EQ(editor->removeCalls, 1);
  for (const auto& t : native.timers) EXPECT_EQ(t->stops, 1);
  EXPECT_EQ(GoPlugViewRemove(handle), abi::kResultFalse) << "removing twice";
  EXPECT_EQ(editor->removeCalls, 1);
  // Removal is traced even when it is refused: once while detached, once for the real removal and
  // once for the repeat.
  EXPECT_EQ(instance.processor->callCount("IPlugView.removed"), 3);

  EXPECT_EQ(GoPlugViewAttach(handle, kParent, kX11), abi::kResultOk) << "a removed view attaches again";
}

// The exception turns into a false result and does not leave the entry point. The timer is stopped
// and the view is detached all the same, so a new attach succeeds.
TEST_F(ViewBridge, AnEditorThatThrowsInRemoveStillEndsDetached) {
  openAttached();
  startTimer(10ms, [] {});
  editor->throwInRemove = true;
  EXPECT_EQ(GoPlugViewRemove(handle), abi::kResultFalse);
  EXPECT_EQ(native.timers[0]->stops, 1);
  editor->throwInRemove = false;
  EXPECT_EQ(GoPlugViewAttach(handle, kParent, kX11), abi::kResultOk);
}

TEST_F(ViewBridge, DestroyRemovesAnAttachedEditorAndForgetsTheHandle) {
  openAttached();
  startTimer(10ms, [] {});
  // A copy of the context outlives the view here. Its calls must then answer with an error and
  // must not reach the host.
  EditorContext context = editor->context;
  uintptr_t h = handle;
  GoPlugViewDestroy(h);
  handle = 0;
  EXPECT_THROW((void)HandleValue<editorViewBridge>(h), std::logic_error);
  EXPECT_EQ(native.timers[0]->stops, 1);
  EXPECT_TRUE(context.StartTimer(1ms, [] {}).error().is(vst3::ErrNotImplemented));
  EXPECT_TRUE(context.RequestResize({10, 10}).is(vst3::ErrNotImplemented));
  EXPECT_TRUE(native.resizeRequests.empty());

  // A view that was never attached is not removed.
  PlainEditor* plain = nullptr;
  uintptr_t detached = instance.openView<PlainEditor>(native.native(), &plain);
  ASSERT_NE(detached, 0u);
  GoPlugViewDestroy(detached);
  // Nothing here calls GoPlugViewRemove, so both counts come from the two destroys.
  EXPECT_EQ(instance.processor->callCount("IPlugView.removed"), 2);
}

// --- size

TEST_F(ViewBridge, OnSizeTakesTheHostsRectangleWhenTheEditorAcceptsIt) {
  open();
  struct Case {
    abi::ViewRect rect;
    int32_t answer;
  } cases[] = {
      {{10, 20, 650, 500}, abi::kResultOk},
      {{-300, -200, 100, 100}, abi::kResultOk},
      {{100, 0, 50, 10}, abi::kInvalidArgument},      // right < left
      {{0, 0, 10, 0}, abi::kInvalidArgument},         // no height
      {{0, 0, 0, 10}, abi::kInvalidArgument},         // no width
      {{kMin, 0, kMax, 10}, abi::kInvalidArgument},   // width beyond 32 bits
      {{0, kMax, 10, kMin}, abi::kInvalidArgument},   // height below 32 bits
  };
  // Changes only when a case is accepted, so after each refused rectangle the view is compared
  // with the last accepted one.
  abi::ViewRect expected = sizeOf(handle);
  for (const Case& c : cases) {
    abi::ViewRect r = c.rect;
    EXPECT_EQ(GoPlugViewResize(handle, &r), c.answer) << r.left << " " << r.top << " " << r.right << " " << r.bottom;
    if (c.answer == abi::kResultOk) {
      expected = c.rect;
      // The plain subtraction cannot overflow because only accepted cases get here. For example,
      // {10, 20, 650, 500} gives 640 x 480.
      EXPECT_EQ(editor->resizes.back(), (EditorSize{c.rect.right - c.rect.left, c.rect.bottom - c.rect.top}));
    }
    EXPECT_TRUE(sameRect(sizeOf(handle), expected));
  }
  EXPECT_EQ(editor->resizes.size(), 2u) << "invalid rectangles never reach the editor";
  EXPECT_EQ(GoPlugViewResize(handle, nullptr), abi::kInvalidArgument);

  editor->resizeResult = base::Error::message("too wide");
  // A valid rectangle this time, so it does reach the editor, whose error becomes false and not an
  // invalid argument.
  abi::ViewRect refused{0, 0, 5000, 100};
  EXPECT_EQ(GoPlugViewResize(handle, &refused), abi::kResultFalse);
  EXPECT_TRUE(sameRect(sizeOf(handle), expected)) << "a refused size leaves the rectangle";
  EXPECT_EQ(GoPlugViewGetSize(handle, nullptr), abi::kInvalidArgument);
}

TEST_F(ViewBridge, CheckSizeConstraintAsksAResizableEditor) {
  open();
  // Enforces a minimum of 200 x 150 and leaves larger sizes as they are.
  editor->constrain = [](EditorSize s) { return EditorSize{std::max(s.Width, 200), std::max(s.Height, 150)}; };
  EXPECT_EQ(GoPlugViewCanResize(handle), abi::kResultTrue);

  // Its size is 0 x 100, which the editor raises to 200 x 150. The left and top edges stay at 5,
  // so the right edge becomes 205 and the bottom edge 155.
  abi::ViewRect zeroWidth{5, 5, 5, 105};
  EXPECT_EQ(GoPlugViewConstrainSize(handle, &zeroWidth), abi::kResultOk);
  EXPECT_EQ(editor->constrainCalls.back(), (EditorSize{0, 100})) << "no positivity check before the editor";
  EXPECT_TRUE(sameRect(zeroWidth, {5, 5, 205, 155}));

  // The 10 x 10 size is raised to 200 x 150, and kMax - 10 + 200 does not fit 32 bits. The
  // rectangle is handed back unchanged.
  abi::ViewRect nearTheEdge{kMax - 10, 0, kMax, 10};
  EXPECT_EQ(GoPlugViewConstrainSize(handle, &nearTheEdge), abi::kResultFalse) << "the right edge would overflow";
  EXPECT_TRUE(sameRect(nearTheEdge, {kMax - 10, 0, kMax, 10}));

  // The editor's answer is checked too: a width of 0 is refused, and the host's rectangle is not
  // touched.
  editor->constrain = [](EditorSize) { return EditorSize{0, 10}; };
  abi::ViewRect r{0, 0, 300, 300};
  EXPECT_EQ(GoPlugViewConstrainSize(handle, &r), abi::kResultFalse);
  EXPECT_TRUE(sameRect(r, {0, 0, 300, 300}));

  // Remembers the count to show that a missing rectangle, or one too wide to have a size, is
  // refused before the editor is asked.
  size_t asked = editor->constrainCalls.size();
  abi::ViewRect tooWide{kMin, 0, kMax, 1};
  EXPECT_EQ(GoPlugViewConstrainSize(handle, &tooWide), abi::kInvalidArgument);
  EXPECT_EQ(GoPlugViewConstrainSize(handle, nullptr), abi::kInvalidArgument);
  EXPECT_EQ(editor->constrainCalls.size(), asked);
  EXPECT_TRUE(sameRect(sizeOf(handle), {0, 0, 400, 300})) << "constraining never changes the view's size";

  uintptr_t plain = instance.openView<PlainEditor>(native.native());
  abi::ViewRect any{0, 0, 10, 10};
  EXPECT_EQ(GoPlugViewCanResize(plain), abi::kResultFalse);
  EXPECT_EQ(GoPlugViewConstrainSize(plain, &any), abi::kResultFalse);
  GoPlugViewDestroy(plain);
}

TEST_F(ViewBridge, RequestResizeAsksTheHostFrameFromTheViewsOrigin) {
  open();
  abi::ViewRect placed{10, 20, 410, 320};
  ASSERT_EQ(GoPlugViewResize(handle, &placed), abi::kResultOk);

  // The requested size is added to the view's current origin: 10 + 640 gives 650 and 20 + 480
  // gives 500.
  EXPECT_TRUE(editor->context.RequestResize({640, 480}).ok());
  ASSERT_EQ(native.resizeRequests.size(), 1u);
  EXPECT_TRUE(sameRect(native.resizeRequests[0], {10, 20, 650, 500}));
  EXPECT_TRUE(sameRect(sizeOf(handle), placed)) << "the size changes only with the host's onSize";

  EXPECT_TRUE(editor->context.RequestResize({0, 480}).is(vst3::ErrInvalidArgument));
  // From this origin a width of 200 would put the right edge at kMax + 100, so the request fails
  // before the host is asked.
  abi::ViewRect atTheEdge{kMax - 100, 0, kMax - 50, 10};
  ASSERT_EQ(GoPlugViewResize(handle, &atTheEdge), abi::kResultOk);
  EXPECT_TRUE(editor->context.RequestResize({200, 10}).is(vst3::ErrInvalidArgument));
  EXPECT_EQ(native.resizeRequests.size(), 1u);

  native.resizeResult = abi::kResultFalse;
  // A width of 20 ends at kMax - 80 and fits, so this request does reach the host, and the host's
  // refusal is reported with its result code.
  base::Error refused = editor->context.RequestResize({20, 10});
  EXPECT_EQ(refused.text(), "host resizeView returned 1");
}

// --- input and scale

TEST_F(ViewBridge, InputReachesTheEditorOnlyWhileAttached) {
  open();
  EXPECT_EQ(GoPlugViewWheel(handle, 1.0f), abi::kResultFalse);
  EXPECT_EQ(GoPlugViewKey(handle, u'a', 65, 1, true), abi::kResultFalse);
  EXPECT_EQ(GoPlugViewFocus(handle, 1), abi::kResultFalse);
  EXPECT_TRUE(editor->wheels.empty() && editor->keys.empty() && editor->focusChanges.empty());

  ASSERT_EQ(GoPlugViewAttach(handle, kParent, kX11), abi::kResultOk);
  EXPECT_EQ(GoPlugViewWheel(handle, -1.5f), abi::kResultOk);
  // Characters outside ASCII, negative key codes and large modifier values must arrive unchanged.
  EXPECT_EQ(GoPlugViewKey(handle, u'\u00E9', -3, 0x7FFF, true), abi::kResultOk);
  EXPECT_EQ(GoPlugViewKey(handle, u'b', 66, 0, false), abi::kResultOk);
  // The editor now declines its input. The host gets false, yet the events still arrive and are
  // recorded, unlike those sent while detached.
  editor->handleKeys = false;
  editor->handleWheel = false;
  EXPECT_EQ(GoPlugViewKey(handle, u'c', 67, 0, true), abi::kResultFalse);
  EXPECT_EQ(GoPlugViewWheel(handle, 2.0f), abi::kResultFalse);
  // Any state other than 0 counts as focus gained, so 2 arrives as true.
  for (uint8_t state : {1, 0, 2}) EXPECT_EQ(GoPlugViewFocus(handle, state), abi::kResultOk);

  EXPECT_EQ(editor->wheels, (std::vector<float>{-1.5f, 2.0f}));
  ASSERT_EQ(editor->keys.size(), 3u);
  EXPECT_EQ(editor->keys[0].key.Character, 0x00E9);
  EXPECT_EQ(editor->keys[0].key.Code, -3);
  EXPECT_EQ(editor->keys[0].key.Modifiers, 0x7FFF);
  EXPECT_TRUE(editor->keys[0].down);
  EXPECT_FALSE(editor->keys[1].down);
  EXPECT_EQ(editor->focusChanges, (std::vector<bool>{true, false, true}));

  ASSERT_EQ(GoPlugViewRemove(handle), abi::kResultOk);
  EXPECT_EQ(GoPlugViewWheel(handle, 1.0f), abi::kResultFalse) << "not after removal";
  EXPECT_EQ(editor->wheels.size(), 2u);

  uintptr_t plain = instance.openView<PlainEditor>(native.native());
  ASSERT_EQ(GoPlugViewAttach(plain, kParent, kX11), abi::kResultOk);
  EXPECT_EQ(GoPlugViewWheel(plain, 1.0f), abi::kResultFalse) << "an editor without input";
  EXPECT_EQ(GoPlugViewFocus(plain, 1), abi::kResultFalse);
  GoPlugViewDestroy(plain);
}

TEST_F(ViewBridge, ContentScaleNeedsAFinitePositiveFactorAndAScalableEditor) {
  open();
  // Negative zero compares equal to zero, and NaN fails every ordered comparison, so each needs
  // its own case beside the infinities.
  const float bad[] = {0.0f, -0.0f, -1.0f, std::nanf(""), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity()};
  for (float f : bad) EXPECT_EQ(GoPlugViewScale(handle, f), abi::kInvalidArgument) << f;
  EXPECT_TRUE(editor->scaleFactors.empty());

  EXPECT_EQ(GoPlugViewScale(handle, 2.0f), abi::kResultOk);
  editor->scaleResult = base::Error::message("no such scale");
  // There is no lower limit above zero: this tiny factor passes the check and is refused only by
  // the editor's own error.
  EXPECT_EQ(GoPlugViewScale(handle, 1e-30f), abi::kResultFalse);
  EXPECT_EQ(editor->scaleFactors, (std::vector<float>{2.0f, 1e-30f}));

  uintptr_t plain = instance.openView<PlainEditor>(native.native());
  EXPECT_EQ(GoPlugViewScale(plain, 2.0f), abi::kResultFalse);
  // The factor is checked before the editor's ability to scale, so 0 is an invalid argument even
  // for an editor that cannot scale.
  EXPECT_EQ(GoPlugViewScale(plain, 0.0f), abi::kInvalidArgument);
  GoPlugViewDestroy(plain);
}

// --- timers

TEST(TimerMilliseconds, RoundsUpToWholeMilliseconds) {
  struct Case {
    int64_t ns;
    uint64_t ms;
  } cases[] = {
      {1, 1},
      {999999, 1},
      {1000000, 1},
      {1000001, 2},
      {1500000, 2},
      {16666667, 17},
      {std::numeric_limits<int64_t>::max(), 9223372036855},
      {0, 0},
      {-1, 0},
  };
  // 1000001 ns rounds up to 2 ms. The largest interval, 9223372036854775807 ns, gives
  // 9223372036855 ms; adding 999999 before dividing would overflow there. Zero and negative
  // intervals give 0.
  for (const Case& c : cases) EXPECT_EQ(timerMilliseconds(std::chrono::nanoseconds(c.ns)), c.ms) << c.ns;
}

TEST_F(ViewBridge, HostTimersAskForWholeMillisecondsAndTickThroughTheirHandle) {
  openAttached();
  int ticks = 0;
  startTimer(1ns, [&] { ++ticks; });
  startTimer(1500us, [] {});
  startTimer(std::chrono::nanoseconds::max(), [] {});
  ASSERT_EQ(native.timers.size(), 3u);
  EXPECT_EQ(native.timers[0]->milliseconds, 1u);
  EXPECT_EQ(native.timers[1]->milliseconds, 2u);
  EXPECT_EQ(native.timers[2]->milliseconds, 9223372036855u);
  // Each timer has its own tick handle, so the host's tick reaches exactly one callback.
  EXPECT_NE(native.timers[0]->tickHandle, native.timers[1]->tickHandle);

  GoPlugViewTimerTick(native.timers[0]->tickHandle);
  GoPlugViewTimerTick(native.timers[0]->tickHandle);
  EXPECT_EQ(ticks, 2);
}

// A detached view answers that timers are not implemented, while a bad interval or a missing tick
// on an attached view is an invalid argument.
TEST_F(ViewBridge, StartTimerNeedsATickAPositiveIntervalAndAnAttachedView) {
  open();
  EXPECT_TRUE(editor->context.StartTimer(1ms, [] {}).error().is(vst3::ErrNotImplemented)) << "detached";
  ASSERT_EQ(GoPlugViewAttach(handle, kParent, kX11), abi::kResultOk);
  EXPECT_TRUE(editor->context.StartTimer(0ns, [] {}).error().is(vst3::ErrInvalidArgument));
  EXPECT_TRUE(editor->context.StartTimer(-1ms, [] {}).error().is(vst3::ErrInvalidArgument));
  EXPECT_TRUE(editor->context.StartTimer(1ms, nullptr).error().is(vst3::ErrInvalidArgument));
  // None of the refused starts got as far as asking the host for a timer.
  EXPECT_EQ(native.startRequests, 0);
}

TEST_F(ViewBridge, CancellingStopsAHostTimerOnceAndForgetsItsTickHandle) {
  openAttached();
  int ticks = 0;
  CancelFunction cancel = startTimer(10ms, [&] { ++ticks; });
  native.tickAll();
  // Read before the cancel, so the old value can be looked up afterwards; the lookup throws once
  // the handle is forgotten.
  uintptr_t tickHandle = native.timers[0]->tickHandle;
  cancel();
  cancel();
  EXPECT_EQ(native.timers[0]->stops, 1);
  EXPECT_THROW((void)HandleValue<TickCallback>(tickHandle), std::logic_error);
  ASSERT_EQ(GoPlugViewRemove(handle), abi::kResultOk);
  cancel();
  EXPECT_EQ(native.timers[0]->stops, 1) << "neither removal nor a late cancel stops it again";
  EXPECT_EQ(ticks, 1);
}

TEST_F(ViewBridge, ATickMayStopItsOwnTimerAndStartAnother) {
  openAttached();
  int firstTicks = 0, secondTicks = 0;
  // Declared before the timer starts so the tick can capture it by reference. The host's timers
  // tick only when the test says so, and by then the assignment is done.
  CancelFunction first;
  first = startTimer(10ms, [&] {
    ++firstTicks;
    first();
    ASSERT_TRUE(editor->context.StartTimer(20ms, [&] { ++secondTicks; }).ok());
  });
  native.tickAll();
  ASSERT_EQ(native.timers.size(), 2u);
  EXPECT_EQ(native.timers[0]->stops, 1);
  EXPECT_EQ(native.liveTimers(), 1);
  // The new timer did not tick in the pass that created it, so these two passes account for both
  // of its ticks.
  native.tickAll();
  native.tickAll();
  EXPECT_EQ(firstTicks, 1);
  EXPECT_EQ(secondTicks, 2);
}

TEST_F(ViewBridge, WithoutAHostRunLoopTimersTickOnTheMainRunLoop) {
  // Set before any timer starts: the fake host still receives the request but declines it, which
  // selects the fallback run loop.
  native.offerTimers = false;
  openAttached();
  // The ticks come from the run loop's own thread, so the counter is read and written only under
  // this lock.
  std::mutex mu;
  std::condition_variable changed;
  int ticks = 0;
  CancelFunction cancel = startTimer(1ms, [&] {
    std::lock_guard lock(mu);
    ++ticks;
    changed.notify_all();
  });
  EXPECT_EQ(native.startRequests, 1) << "the host was asked first";
  EXPECT_TRUE(native.timers.empty());
  {
    std::unique_lock lock(mu);
    // Three ticks show that the timer repeats. The wait ends as soon as they have arrived, and the
    // 10 s only bounds a failing run.
    EXPECT_TRUE(changed.wait_for(lock, 10s, [&] { return ticks >= 3; }));
  }
  // Called without holding `mu`. Cancel does not return while the timer can still tick, and the
  // tick takes `mu`, so holding it here could deadlock. The timer must also end before the test
  // does, because its tick refers to local variables.
  cancel();
  int atCancel;
  {
    std::lock_guard lock(mu);
    atCancel = ticks;
  }
  // Long enough for about twenty ticks of a 1 ms timer that was still running.
  std::this_thread::sleep_for(20ms);
  std::lock_guard lock(mu);
  EXPECT_EQ(ticks, atCancel) << "no tick once cancel has returned";
}

TEST_F(ViewBridge, RemovalStopsTimersOnTheMainRunLoop) {
  native.offerTimers = false;
  openAttached();
  std::atomic<int> ticks{0};
  startTimer(1ms, [&] { ++ticks; });
  // Polls for at most about 5 s. At least one tick is needed first, or an unchanged count after
  // removal would prove nothing.
  for (int i = 0; i < 1000 && ticks.load() == 0; ++i) std::this_thread::sleep_for(5ms);
  ASSERT_GT(ticks.load(), 0);
  ASSERT_EQ(GoPlugViewRemove(handle), abi::kResultOk);
  int atRemoval = ticks.load();
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(ticks.load(), atRemoval);
}

// --- talking to the host's handler

TEST_F(ViewBridge, MarkDirtyGoesToTheHostsHandler) {
  open();
  EXPECT_TRUE(editor->context.MarkDirty().is(vst3::ErrNotImplemented)) << "no handler";
  testhost::FakeComponentHandler handler;
  instance.record->setComponentHandler(handler.get());
  EXPECT_TRUE(editor->context.MarkDirty().ok());
  EXPECT_EQ(handler.callCount("setDirty"), 1);
  // The handler is still set but now refuses the query for its second interface, which gives the
  // same error as having no handler.
  handler.handler2Query = testhost::FakeComponentHandler::Handler2Query::Refuse;
  EXPECT_TRUE(editor->context.MarkDirty().is(vst3::ErrNotImplemented));
  // Released before the count is checked, since the instance holds the handler until then. The
  // handler is also a local that goes away before the fixture's instance does.
  instance.record->releaseComponentHandler();
  EXPECT_TRUE(handler.refs.balanced());
}

TEST_F(ViewBridge, PerformEditIsOneBeginPerformEndSequence) {
  open();
  const EditorParameters& parameters = editor->context.Parameters;
  EXPECT_TRUE(parameters.PerformEdit(3, 0.25).is(vst3::ErrNotImplemented)) << "no handler";

  testhost::FakeComponentHandler handler;
  instance.record->setComponentHandler(handler.get());
  EXPECT_TRUE(parameters.PerformEdit(3, 0.25).ok());
  ASSERT_EQ(handler.calls.size(), 3u);
  EXPECT_EQ(handler.calls[0].method, "beginEdit");
  EXPECT_EQ(handler.calls[1].method, "performEdit");
  EXPECT_EQ(handler.calls[1].id, 3u);
  EXPECT_EQ(handler.calls[1].value, 0.25);
  EXPECT_EQ(handler.calls[2].method, "endEdit");

  handler.calls.clear();
  // The edit has begun by the time this step fails, so it must still be ended, and the caller gets
  // the error of the failed step.
  handler.performEditResult = abi::kResultFalse;
  EXPECT_EQ(parameters.PerformEdit(4, 1.0).text(), "host performEdit returned 1");
  EXPECT_EQ(handler.callCount("endEdit"), 1) << "a begun edit is ended";

  handler.calls.clear();
  // Nothing was begun, so the single recorded call is beginEdit, with no performEdit or endEdit
  // after it.
  handler.beginEditResult = abi::kInvalidArgument;
  EXPECT_EQ(parameters.PerformEdit(4, 1.0).text(), "host beginEdit returned 2");
  EXPECT_EQ(handler.calls.size(), 1u);
  instance.record->releaseComponentHandler();
  EXPECT_TRUE(handler.refs.balanced());
}

}  // namespace
}  // namespace plexa::plugin
