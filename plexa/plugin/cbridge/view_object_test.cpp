/*
 * Drives the editor view through its function tables, as a host would, with a fake frame, a fake
 * run loop and a test editor on the other side. The fixture makes one component, whose controller
 * interface creates the views. The component's count starts at 1 and a live view adds one through
 * the controller, so 2 means that a view exists and 1 that it has let go. Fields are read at raw
 * byte offsets, so a changed layout fails here. Resizes and timers start from the editor's context
 * and travel through the bridge to the frame.
 */
#include "plexa/plugin/cbridge/view_object.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "plexa/plugin/cbridge/component_object.h"
#include "plexa/plugin/cbridge/timer_object.h"
#include "plexa/plugin/editor/editor_test_support.h"
#include "tests/host/fake_plug_frame.h"

namespace plexa::plugin::cbridge {
namespace {

using namespace std::chrono_literals;
using plugin::testing::EditorInstance;
using plugin::testing::FullEditor;
using plugin::testing::kX11;
using plugin::testing::PlainEditor;

// Passed as the parent window but only ever compared as a number, never dereferenced.
constexpr uintptr_t kParent = 0xBEEF;

// Reads a field by byte offset and not through the struct, as a host with its own idea of the
// layout would. memcpy requires T to be trivially copyable.
template <typename T>
T wordAt(const void* object, size_t offset) {
  T value;
  std::memcpy(&value, static_cast<const unsigned char*>(object) + offset, sizeof value);
  return value;
}

class ViewObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The factory must be in place before a view is created; a test that wants another editor
    // replaces it first.
    useEditor<FullEditor>();
    component = static_cast<ComponentObject*>(createComponent(instance.id));
    ASSERT_NE(component, nullptr);
    // The controller is an interface inside the component, so its pointer is the component's
    // address plus a fixed offset.
    controller = reinterpret_cast<abi::IEditController*>(reinterpret_cast<unsigned char*>(component) +
                                                         kControllerOffset);
  }
  // Drops the reference from SetUp. A view left unreleased would still hold the controller and so
  // keep the component alive.
  void TearDown() override { component_release(component); }

  template <typename Editor>
  void useEditor() {
    // Affects only views created afterwards. The factory records the new editor twice: as a raw
    // pointer to drive it, and as a weak pointer to see when it is gone.
    instance.processor->make = [this](EditorContext context) -> std::shared_ptr<EditorView> {
      auto e = std::make_shared<Editor>(std::move(context));
      editor = e.get();
      // Weak on purpose: a shared pointer would keep the editor alive and hide whether the view
      // let go of it.
      made = e;
      return e;
    };
  }
  abi::IPlugView* createView(const char* name = "editor") { return controller->vtbl->createView(controller, name); }
  abi::IPlugView* createAttachedView(abi::IPlugFrame* frame) {
    abi::IPlugView* view = createView();
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_NE(view, nullptr);
    // The frame is set before attaching, so an editor that asks for a timer or a resize while
    // being attached already finds it.
    EXPECT_EQ(view->vtbl->setFrame(view, frame), abi::kResultOk);
    EXPECT_EQ(view->vtbl->attached(view, reinterpret_cast<void*>(kParent), kX11), abi::kResultOk);
    return view;
  }
  int32_t instanceCount() const { return component->count.load(); }
  static uint32_t release(abi::IPlugView* view) { return view->vtbl->unknown.release(view); }
  CancelFunction startTimer(std::chrono::nanoseconds interval, TickCallback tick) {
    base::Result<CancelFunction> cancel = editor->context.StartTimer(interval, std::move(tick));
    EXPECT_TRUE(cancel.ok()) << cancel.error().text();
    // After a failure the caller gets a cancel function that does nothing, so tests can call it
    // either way.
    return cancel.ok() ? cancel.value() : CancelFunction([] {});
  }

  EditorInstance instance;
  ComponentObject* component = nullptr;
  abi::IEditController* controller = nullptr;
  PlainEditor* editor = nullptr;
  std::weak_ptr<EditorView> made;
};

// --- creation and layout

TEST_F(ViewObjectTest, CreateViewAnswersOnlyTheNameEditor) {
  // Near misses of the accepted name: none at all, another case, a trailing space, empty, and a
  // longer word with the same start.
  for (const char* name : {static_cast<const char*>(nullptr), "Editor", "editor ", "", "editorial"}) {
    EXPECT_EQ(createView(name), nullptr) << (name != nullptr ? name : "(none)");
  }
  EXPECT_EQ(instance.processor->createEditorCalls, 0) << "other names never reach the core";
  EXPECT_EQ(instance.processor->callCount("IEditController.createView"), 0);
  // A refused name must not leave a reference on the controller behind.
  EXPECT_EQ(instanceCount(), 1);
}

TEST_F(ViewObjectTest, AnInstanceWithoutAnEditorGivesNoViewAndKeepsItsCount) {
  // Registers a second instance by hand, since the fixture's own processor does offer an editor.
  auto core = std::make_unique<componentImpl>(std::make_unique<plugin::testing::TestProcessor>());
  uintptr_t id = registerComponent(std::make_unique<componentWrapper>(std::move(core)));
  auto* plain = static_cast<ComponentObject*>(createComponent(id));
  auto* plainController =
      reinterpret_cast<abi::IEditController*>(reinterpret_cast<unsigned char*>(plain) + kControllerOffset);
  EXPECT_EQ(plainController->vtbl->createView(plainController, "editor"), nullptr);
  // The core returned no handle, so creation ended before the controller was referenced.
  EXPECT_EQ(plain->count.load(), 1);
  component_release(plain);
}

TEST_F(ViewObjectTest, TheViewIsLaidOutAsTheHostReadsIt) {
  abi::IPlugView* view = createView();
  ASSERT_NE(view, nullptr);
  // Only the presence of the two tables is checked here; the offsets 0, 8, 16, 24, 32, 40, 48 and
  // 56 are the ones view_object.h asserts.
  EXPECT_NE(wordAt<const void*>(view, 0), nullptr);
  EXPECT_NE(wordAt<const void*>(view, 8), nullptr);
  EXPECT_EQ(wordAt<const void*>(view, 16), view) << "owner";
  EXPECT_EQ(wordAt<int32_t>(view, 24), 1) << "the host's reference";
  EXPECT_NE(wordAt<uintptr_t>(view, 32), 0u) << "view handle";
  EXPECT_EQ(wordAt<const void*>(view, 40), controller);
  EXPECT_EQ(wordAt<const void*>(view, 48), nullptr) << "no frame yet";
  EXPECT_EQ(wordAt<uint8_t>(view, 56), 1) << "the editor scales";
  // One reference is the fixture's, the other the view's.
  EXPECT_EQ(instanceCount(), 2) << "the view holds the controller";
  EXPECT_EQ(release(view), 0u);
  EXPECT_EQ(instanceCount(), 1);
}

// --- interface queries and counting

TEST_F(ViewObjectTest, QueriesAnswerTheViewAndContentScaleOnlyForAScalableEditor) {
  abi::IPlugView* view = createView();
  ASSERT_NE(view, nullptr);
  // Starts as a non-null pointer, so the check below proves that the call cleared it and not that
  // it was null all along.
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(view->vtbl->unknown.queryInterface(view, nullptr, &out), abi::kInvalidArgument);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(view->vtbl->unknown.queryInterface(view, abi::IIDIPlugView.data(), nullptr), abi::kInvalidArgument);

  struct Case {
    const abi::InterfaceID& iid;
    abi::tresult answer;
    size_t offset;
  } cases[] = {
      {abi::IIDFUnknown, abi::kResultOk, 0},
      {abi::IIDIPlugView, abi::kResultOk, 0},
      {abi::IIDIPlugViewContentScaleSupport, abi::kResultOk, kContentScaleOffset},
      {abi::IIDIPlugFrame, abi::kNoInterface, 0},
      {abi::IIDIEditController, abi::kNoInterface, 0},
  };
  // Begins with the host's reference. Three of the five queries succeed, so it ends at 4.
  int32_t expected = 1;
  for (const Case& c : cases) {
    out = reinterpret_cast<void*>(1);
    EXPECT_EQ(view->vtbl->unknown.queryInterface(view, c.iid.data(), &out), c.answer);
    if (c.answer == abi::kResultOk) {
      ++expected;
      EXPECT_EQ(out, reinterpret_cast<unsigned char*>(view) + c.offset);
    } else {
      EXPECT_EQ(out, nullptr);
    }
    // Checked after each query, so a refused one that took a reference would show at once.
    EXPECT_EQ(wordAt<int32_t>(view, 24), expected);
  }

  // Through the content-scale interface: the same answers and the same count.
  auto* scale = reinterpret_cast<abi::IPlugViewContentScaleSupport*>(reinterpret_cast<unsigned char*>(view) + 8);
  EXPECT_EQ(scale->vtbl->unknown.queryInterface(scale, abi::IIDIPlugView.data(), &out), abi::kResultOk);
  EXPECT_EQ(out, view);
  // The count was 4 after the loop; the query just above made it 5 and this addRef makes it 6,
  // which is expected + 2.
  EXPECT_EQ(scale->vtbl->unknown.addRef(scale), static_cast<uint32_t>(expected + 2));
  // Five releases through the scale interface take the count from 6 to 1, leaving the host's
  // original reference.
  for (int i = 0; i < expected + 1; ++i) scale->vtbl->unknown.release(scale);
  // Still 2: the view survived the releases and holds the controller until the final one below.
  EXPECT_EQ(instanceCount(), 2);
  EXPECT_EQ(release(view), 0u);
  EXPECT_EQ(instanceCount(), 1);
}

TEST_F(ViewObjectTest, AViewWhoseEditorCannotScaleOffersNoContentScale) {
  // Replaces the editor from SetUp before any view exists.
  useEditor<PlainEditor>();
  abi::IPlugView* view = createView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(wordAt<uint8_t>(view, 56), 0);
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(view->vtbl->unknown.queryInterface(view, abi::IIDIPlugViewContentScaleSupport.data(), &out),
            abi::kNoInterface);
  EXPECT_EQ(out, nullptr);
  // The refused query left only the host's reference.
  EXPECT_EQ(wordAt<int32_t>(view, 24), 1);
  release(view);
}

// --- frame

TEST_F(ViewObjectTest, SetFrameHoldsOneReferenceOnTheFrameItKeeps) {
  testhost::FakePlugFrame first, second;
  abi::IPlugView* view = createView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->vtbl->setFrame(view, first.get()), abi::kResultOk);
  // One reference belongs to the test and one to the view.
  EXPECT_EQ(first.refs.count, 2);
  EXPECT_EQ(view->vtbl->setFrame(view, first.get()), abi::kResultOk);
  EXPECT_EQ(first.refs.count, 2) << "the same frame again changes no counts";
  EXPECT_EQ(first.refs.addRefCalls, 1);
  EXPECT_EQ(view->vtbl->setFrame(view, second.get()), abi::kResultOk);
  // Replacing a frame gives back the reference on the old one.
  EXPECT_TRUE(first.refs.balanced());
  EXPECT_EQ(second.refs.count, 2);
  EXPECT_EQ(view->vtbl->setFrame(view, nullptr), abi::kResultOk);
  EXPECT_TRUE(second.refs.balanced());
  // Set once more, so that the final release has a frame to drop.
  EXPECT_EQ(view->vtbl->setFrame(view, second.get()), abi::kResultOk);
  release(view);
  EXPECT_TRUE(second.refs.balanced()) << "the final release drops the frame";
}

TEST_F(ViewObjectTest, TheFinalReleaseRemovesAnAttachedEditorAndLetsGoOfEverything) {
  testhost::FakePlugFrame frame;
  abi::IPlugView* view = createAttachedView(frame.get());
  // The host never calls removed here, so the single IPlugView.removed call counted below comes
  // from the destruction itself.
  EXPECT_EQ(release(view), 0u);
  EXPECT_TRUE(made.expired()) << "the bridge and its editor are gone";
  EXPECT_TRUE(frame.refs.balanced());
  EXPECT_EQ(instanceCount(), 1);
  EXPECT_EQ(instance.processor->callCount("IPlugView.removed"), 1);
}

TEST_F(ViewObjectTest, ResizeRequestsGoThroughTheFrame) {
  testhost::FakePlugFrame frame;
  abi::IPlugView* view = createAttachedView(frame.get());
  EXPECT_TRUE(editor->context.RequestResize({640, 480}).ok());
  ASSERT_EQ(frame.resizes.size(), 1u);
  EXPECT_EQ(frame.resizes[0].view, view);
  EXPECT_EQ(frame.resizes[0].rect.right, 640);
  EXPECT_EQ(frame.resizes[0].rect.bottom, 480);
  // Back to the test's and the view's references; the one requestPlugViewResize took for the call
  // is gone.
  EXPECT_EQ(frame.refs.count, 2) << "the frame's reference for the call was returned";
  EXPECT_EQ(wordAt<int32_t>(view, 24), 1);

  frame.resizeResult = abi::kResultFalse;
  // The frame's answer reaches the editor as a number in the error text: kResultFalse is 1.
  EXPECT_EQ(editor->context.RequestResize({10, 10}).text(), "host resizeView returned 1");

  ASSERT_EQ(view->vtbl->setFrame(view, nullptr), abi::kResultOk);
  abi::ViewRect rect{0, 0, 10, 10};
  EXPECT_EQ(requestPlugViewResize(view, &rect), abi::kResultFalse) << "no frame";
  // The frame saw the two requests made while it was set; the third ended before reaching it.
  EXPECT_EQ(frame.resizes.size(), 2u);
  release(view);
}

abi::tresult dropTheViewAndAnswer7(void*, abi::IPlugView* view, abi::ViewRect*) {
  // Drops the host's only reference while the request is still running. The count goes from 1 to 2
  // for the call, back to 1 here, and to 0 when requestPlugViewResize releases its own.
  view->vtbl->unknown.release(view);
  return 7;
}

TEST_F(ViewObjectTest, AHostThatDropsTheViewDuringResizeStillGetsItsAnswerBack) {
  testhost::FakePlugFrame frame;
  // A copy of the fake's table with one slot replaced. It must outlive the frame's use of it.
  abi::IPlugFrameVtbl dropping = testhost::FakePlugFrame::table();
  dropping.resizeView = dropTheViewAndAnswer7;
  frame.useTable(&dropping);
  abi::IPlugView* view = createAttachedView(frame.get());
  // Copied because the editor is destroyed before the request returns, and its own context with
  // it.
  EditorContext context = editor->context;
  EXPECT_EQ(context.RequestResize({100, 100}).text(), "host resizeView returned 7");
  EXPECT_TRUE(made.expired()) << "destroyed once the request returned";
  EXPECT_TRUE(frame.refs.balanced());
  // The view's destruction also gave back its reference on the controller.
  EXPECT_EQ(instanceCount(), 1);
  (void)view;
}

// --- timers on the host's run loop

TEST_F(ViewObjectTest, TimersRegisterWithTheFramesRunLoopAndTickThroughIt) {
  testhost::FakeRunLoop loop;
  testhost::FakePlugFrame frame(&loop);
  abi::IPlugView* view = createAttachedView(frame.get());
  int ticks = 0;
  // 16.5 ms is not a whole number of milliseconds, and the run loop is asked for 17: the interval
  // is rounded up.
  CancelFunction cancel = startTimer(16500us, [&] { ++ticks; });
  ASSERT_EQ(loop.timers.size(), 1u);
  EXPECT_EQ(loop.timers[0].milliseconds, 17u);
  EXPECT_EQ(loop.refs.count, 2) << "the timer holds the run loop";

  abi::ITimerHandler* handler = loop.timers[0].handler;
  // The timer object holds its table at byte 0, the run loop at 8, the count at 16 and the tick
  // handle at 24.
  EXPECT_EQ(wordAt<const void*>(handler, 0), &timerHandlerTable());
  EXPECT_EQ(wordAt<const void*>(handler, 8), loop.get());
  EXPECT_EQ(wordAt<int32_t>(handler, 16), 1);
  EXPECT_NE(wordAt<uintptr_t>(handler, 24), 0u);

  loop.fireTimers();
  loop.fireTimers();
  EXPECT_EQ(ticks, 2);

  // The host keeps a reference past the stop; its late tick does nothing.
  handler->vtbl->unknown.addRef(handler);
  cancel();
  EXPECT_EQ(loop.unregisterCalls, 1);
  EXPECT_TRUE(loop.timers.empty());
  EXPECT_TRUE(loop.refs.balanced());
  // The handle is 0 after the stop, so the late tick below has nothing to call and ticks stays at
  // 2.
  EXPECT_EQ(wordAt<uintptr_t>(handler, 24), 0u);
  handler->vtbl->onTimer(handler);
  EXPECT_EQ(ticks, 2);
  // The binding's reference went with cancel, so the one added above is the last.
  EXPECT_EQ(handler->vtbl->unknown.release(handler), 0u);
  release(view);
}

TEST_F(ViewObjectTest, RemovingTheViewUnregistersItsTimers) {
  testhost::FakeRunLoop loop;
  testhost::FakePlugFrame frame(&loop);
  abi::IPlugView* view = createAttachedView(frame.get());
  // The cancel functions are thrown away, so only the removal can stop these timers.
  startTimer(5ms, [] {});
  startTimer(6ms, [] {});
  ASSERT_EQ(loop.timers.size(), 2u);
  EXPECT_EQ(view->vtbl->removed(view), abi::kResultOk);
  EXPECT_EQ(loop.unregisterCalls, 2);
  // Each timer held its own reference on the run loop, and both must be back.
  EXPECT_TRUE(loop.refs.balanced());
  release(view);
}

TEST_F(ViewObjectTest, TheTimerHandlerAnswersOnlyItsOwnInterfaces) {
  testhost::FakeRunLoop loop;
  testhost::FakePlugFrame frame(&loop);
  abi::IPlugView* view = createAttachedView(frame.get());
  CancelFunction cancel = startTimer(5ms, [] {});
  abi::ITimerHandler* handler = loop.timers.at(0).handler;
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(handler->vtbl->unknown.queryInterface(handler, nullptr, &out), abi::kInvalidArgument);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(handler->vtbl->unknown.queryInterface(handler, abi::IIDITimerHandler.data(), nullptr),
            abi::kInvalidArgument);
  EXPECT_EQ(handler->vtbl->unknown.queryInterface(handler, abi::IIDIRunLoop.data(), &out), abi::kNoInterface);
  EXPECT_EQ(out, nullptr);
  for (const abi::InterfaceID* iid : {&abi::IIDFUnknown, &abi::IIDITimerHandler}) {
    EXPECT_EQ(handler->vtbl->unknown.queryInterface(handler, iid->data(), &out), abi::kResultOk);
    EXPECT_EQ(out, handler);
  }
  // The binding's reference plus one from each of the two successful queries. The releases below
  // return it to 1, and cancel drops that last one.
  EXPECT_EQ(wordAt<int32_t>(handler, 16), 3);
  handler->vtbl->unknown.release(handler);
  handler->vtbl->unknown.release(handler);
  cancel();
  release(view);
}

// A frame whose run loop is missing, refuses the timer or cannot be asked:
// the timer ticks on the main run loop instead.
TEST_F(ViewObjectTest, WithoutAUsableHostRunLoopTimersFallBackToTheMainRunLoop) {
  testhost::FakeRunLoop refusing;
  // This loop can be reached and called but turns the timer down, which exercises the clean-up
  // after a failed registration.
  refusing.registerResult = abi::kResultFalse;
  testhost::FakeRunLoop cannotRegister;
  // Slots count from 0, after the three base methods: slot 5 is registerTimer, and slot 0, left
  // out of the frame's table below, is queryInterface.
  testhost::TableWithout<abi::IRunLoopVtbl> noRegister(testhost::FakeRunLoop::table(), {5});
  cannotRegister.useTable(noRegister.get());
  testhost::FakePlugFrame withoutLoop, withRefusingLoop(&refusing), unaskable(&refusing),
      withSlotlessLoop(&cannotRegister);
  testhost::TableWithout<abi::IPlugFrameVtbl> noQuery(testhost::FakePlugFrame::table(), {0});
  unaskable.useTable(noQuery.get());

  abi::IPlugView* frameless = createView();
  ASSERT_NE(frameless, nullptr);
  EXPECT_EQ(startPlugViewTimer(frameless, 1, 5), nullptr) << "no frame";
  release(frameless);

  for (testhost::FakePlugFrame* frame : {&withoutLoop, &withRefusingLoop, &unaskable, &withSlotlessLoop}) {
    abi::IPlugView* view = createAttachedView(frame->get());
    // Called directly to show that the native path gives up; the fallback is the caller's work and
    // is tested next.
    EXPECT_EQ(startPlugViewTimer(view, 1, 5), nullptr) << "no usable run loop";
    std::atomic<int> ticks{0};
    CancelFunction cancel = startTimer(1ms, [&] { ++ticks; });
    // Waits for the first tick, at most 2000 times 5 ms, about 10 seconds, so a slow machine
    // passes and a broken timer still ends.
    for (int i = 0; i < 2000 && ticks.load() == 0; ++i) std::this_thread::sleep_for(5ms);
    EXPECT_GT(ticks.load(), 0);
    // Must come before ticks goes out of scope, since the callback refers to it.
    cancel();
    release(view);
    EXPECT_TRUE(frame->refs.balanced());
  }
  // Both calls come from withRefusingLoop, one direct and one through startTimer. The unaskable
  // frame has the same loop but cannot be queried for it.
  EXPECT_EQ(refusing.registerCalls, 2);
  EXPECT_TRUE(refusing.timers.empty());
  EXPECT_TRUE(refusing.refs.balanced()) << "a refused timer gives the run loop back";
  EXPECT_TRUE(cannotRegister.refs.balanced());
}

TEST_F(ViewObjectTest, AFrameWithoutATableIsAnsweredNotCalled) {
  // The frame has no table at all, so counting, querying and resizing on it must each be answered
  // without a call into the host.
  abi::IPlugFrame bare{nullptr};
  abi::IPlugView* view = createAttachedView(&bare);
  EXPECT_EQ(editor->context.RequestResize({100, 100}).text(), "host resizeView returned 3");
  std::atomic<int> ticks{0};
  CancelFunction cancel = startTimer(1ms, [&] { ++ticks; });
  for (int i = 0; i < 2000 && ticks.load() == 0; ++i) std::this_thread::sleep_for(5ms);
  EXPECT_GT(ticks.load(), 0) << "the main run loop took the timer";
  cancel();
  // The final release must also cope with the missing table when it drops the frame.
  EXPECT_EQ(release(view), 0u);
}

// --- the view methods reach the editor

TEST_F(ViewObjectTest, EveryViewMethodForwardsToTheEditor) {
  testhost::FakePlugFrame frame;
  abi::IPlugView* view = createView();
  ASSERT_NE(view, nullptr);
  // Valid because SetUp installed FullEditor and createView has already run the factory.
  auto* full = static_cast<FullEditor*>(editor);
  const abi::IPlugViewVtbl* t = view->vtbl;
  EXPECT_EQ(t->isPlatformTypeSupported(view, kX11), abi::kResultOk);
  EXPECT_EQ(t->isPlatformTypeSupported(view, "HWND"), abi::kResultFalse);
  EXPECT_EQ(t->attached(view, nullptr, kX11), abi::kInvalidArgument);
  EXPECT_EQ(t->attached(view, reinterpret_cast<void*>(kParent), kX11), abi::kResultOk);
  // One entry only: the null parent was refused before it reached the editor.
  EXPECT_EQ(full->attachParents, std::vector<uintptr_t>{kParent});
  EXPECT_EQ(t->onWheel(view, 0.5f), abi::kResultOk);
  EXPECT_EQ(t->onKeyDown(view, u'x', 88, 3), abi::kResultOk);
  EXPECT_EQ(t->onKeyUp(view, u'x', 88, 3), abi::kResultOk);
  ASSERT_EQ(full->keys.size(), 2u);
  EXPECT_TRUE(full->keys[0].down);
  EXPECT_FALSE(full->keys[1].down);
  EXPECT_EQ(full->keys[1].key.Character, u'x');
  EXPECT_EQ(t->onFocus(view, 1), abi::kResultOk);
  EXPECT_EQ(t->canResize(view), abi::kResultOk);
  abi::ViewRect r{0, 0, 500, 400};
  EXPECT_EQ(t->checkSizeConstraint(view, &r), abi::kResultOk);
  // The size set here is the one getSize reports below, right 500 and bottom 400.
  EXPECT_EQ(t->onSize(view, &r), abi::kResultOk);
  abi::ViewRect got{};
  EXPECT_EQ(t->getSize(view, &got), abi::kResultOk);
  EXPECT_EQ(got.right, 500);
  EXPECT_EQ(got.bottom, 400);
  auto* scale = reinterpret_cast<abi::IPlugViewContentScaleSupport*>(reinterpret_cast<unsigned char*>(view) + 8);
  EXPECT_EQ(scale->vtbl->setContentScaleFactor(scale, 1.5f), abi::kResultOk);
  EXPECT_EQ(scale->vtbl->setContentScaleFactor(scale, 0.0f), abi::kInvalidArgument);
  // Only 1.5 arrived; the factor 0 was refused on the way.
  EXPECT_EQ(full->scaleFactors, std::vector<float>{1.5f});
  EXPECT_EQ(t->removed(view), abi::kResultOk);
  EXPECT_EQ(t->removed(view), abi::kResultFalse);
  // The second removed was answered kResultFalse without reaching the editor again.
  EXPECT_EQ(full->removeCalls, 1);
  release(view);
}

}  // namespace
}  // namespace plexa::plugin::cbridge
