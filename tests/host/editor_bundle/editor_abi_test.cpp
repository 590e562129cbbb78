// Opens the editor test bundle's view the way a Linux host does: only
// through the bundle's exported functions and the interface tables.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>

#include "base/md5.h"
#include "plexa/vst3/abi.h"
#include "tests/host/fake_component_handler.h"
#include "tests/host/fake_plug_frame.h"
#include "tests/host/host_object.h"

namespace {

namespace abi = plexa::vst3::abi;
using namespace std::chrono_literals;

// Loads the editor bundle once, creates instances through its factory and drives their views
// through the interface tables, with fakes in the host's place. One test plays a host that offers
// a run loop and fires the editor's timers by hand, so each tick can be checked in turn. Another
// offers no run loop, so the ticks come by themselves and the test has to wait for them with a
// handler that can be called from any thread. Reference counts are compared before and after,
// because view, frame, handler and instance hold on to one another.
constexpr char kX11[] = "X11EmbedWindowID";
constexpr char kEditorClass[] = "org.plexa-audio.test.editor";
constexpr char kNoEditorClass[] = "org.plexa-audio.test.editor-none";
// X11 embedding passes the window's ID in the pointer itself. This one is just a number; the test
// creates no window for it.
void* const kParent = reinterpret_cast<void*>(uintptr_t{0x4400012});

// The static loads and enters the bundle on first use and keeps it for the life of the process. A
// failed load is remembered as null too, so each test that needs the bundle reports it through its
// own assertion.
void* bundle() {
  static void* handle = [] {
    // RTLD_NOW makes an unresolved symbol fail here and not in the middle of a test. RTLD_LOCAL
    // keeps the bundle's names out of the global scope, so they are reached through the handle.
    void* h = dlopen(PLEXA_TEST_EDITOR_BUNDLE, RTLD_NOW | RTLD_LOCAL);
    if (h == nullptr) {
      ADD_FAILURE() << "dlopen: " << dlerror();
      return h;
    }
    auto* entry = reinterpret_cast<bool (*)(void*)>(dlsym(h, "ModuleEntry"));
    if (entry == nullptr || !entry(h)) ADD_FAILURE() << "ModuleEntry missing or refused";
    return h;
  }();
  return handle;
}

// Hashes the text ID with MD5 and stamps the version and variant bits of a UUID onto it: a byte 6
// of 0xAB becomes 0x4B, a byte 8 of 0xFF becomes 0xBF. The bundle has to derive its IDs in the
// same way, or the factory will not find the class.
std::string classIdOf(const std::string& id) {
  auto digest = base::md5(id);
  digest[6] = static_cast<uint8_t>((digest[6] & 0x0F) | 0x40);
  digest[8] = static_cast<uint8_t>((digest[8] & 0x3F) | 0x80);
  return std::string(reinterpret_cast<const char*>(digest.data()), digest.size());
}

// Reads the count by adding a reference and returning what release reports. It works for each
// interface used here because their tables begin with the FUnknown functions.
template <typename Interface>
uint32_t countOf(Interface* object) {
  auto* unknown = reinterpret_cast<abi::FUnknown*>(object);
  unknown->vtbl->addRef(unknown);
  return unknown->vtbl->release(unknown);
}

bool sameRect(const abi::ViewRect& a, const abi::ViewRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// One instance with its controller interface.
class Instance {
 public:
  explicit Instance(const char* classId) { open(classId); }
  ~Instance() {
    // The controller came from a query with a reference of its own, so it goes first. The
    // component's release must then reach 0, which fails if a view or anything else still holds
    // the instance. Both may be null when open stopped early.
    if (controller != nullptr) controller->vtbl->unknown.release(controller);
    if (component != nullptr) {
      EXPECT_EQ(component->vtbl->unknown.release(component), 0u);
    }
  }
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  abi::IPlugView* createView(const char* name = "editor") { return controller->vtbl->createView(controller, name); }

  abi::IComponent* component = nullptr;
  abi::IEditController* controller = nullptr;

 private:
  // A separate method because the ASSERT macros return from the function they stand in, which a
  // constructor does not allow. Tests therefore check controller for null before they use it.
  void open(const char* classId) {
    ASSERT_NE(bundle(), nullptr);
    auto* getFactory = reinterpret_cast<void* (*)()>(dlsym(bundle(), "GetPluginFactory"));
    ASSERT_NE(getFactory, nullptr);
    auto* factory = static_cast<abi::IPluginFactory*>(getFactory());
    ASSERT_NE(factory, nullptr);
    std::string cid = classIdOf(classId);
    void* obj = nullptr;
    abi::tresult r = factory->vtbl->createInstance(factory, cid.data(), abi::IIDIComponent.data(), &obj);
    // Released before the result is checked, so a failed creation does not leak the factory. The
    // instance has to live on without this reference.
    factory->vtbl->unknown.release(factory);
    ASSERT_EQ(r, abi::kResultOk);
    component = static_cast<abi::IComponent*>(obj);
    ASSERT_EQ(component->vtbl->unknown.queryInterface(component, abi::IIDIEditController.data(), &obj),
              abi::kResultOk);
    controller = static_cast<abi::IEditController*>(obj);
  }
};

// A component handler whose calls may come from any thread: it counts Gain
// edits and keeps the last value. It offers no IComponentHandler2.
class CountingHandler {
 public:
  // Stores a pointer to this handler beside the interface, which is how the static functions get
  // from the bare interface pointer back to the counters.
  CountingHandler() : object{{&kTable}, this} {}
  abi::IComponentHandler* get() { return &object.iface; }

  std::atomic<int> performEdits{0};
  // Starts at -1, outside the normalized range of 0 to 1, so it cannot be mistaken for an edit.
  std::atomic<double> lastValue{-1};
  // The 1 stands for the test's own reference. Reaching 0 would free nothing, since the handler
  // lives on the test's stack.
  std::atomic<int> refs{1};

 private:
  using Object = testhost::HostObject<abi::IComponentHandler, CountingHandler>;
  static abi::tresult query(void* self, const abi::TUID iid, void** out) {
    if (out == nullptr) return abi::kInvalidArgument;
    *out = nullptr;
    if (!abi::sameInterfaceID(iid, abi::IIDFUnknown) && !abi::sameInterfaceID(iid, abi::IIDIComponentHandler)) {
      return abi::kNoInterface;
    }
    Object::ownerOf(self)->refs.fetch_add(1);
    *out = self;
    return abi::kResultOk;
  }
  // fetch_add returns the value before the addition, so 1 is added to report the new count;
  // release mirrors this with a subtraction.
  static uint32_t addRef(void* self) { return static_cast<uint32_t>(Object::ownerOf(self)->refs.fetch_add(1) + 1); }
  static uint32_t release(void* self) { return static_cast<uint32_t>(Object::ownerOf(self)->refs.fetch_sub(1) - 1); }
  static abi::tresult edit(void*, abi::ParamID) { return abi::kResultOk; }
  static abi::tresult perform(void* self, abi::ParamID, abi::ParamValue value) {
    CountingHandler* h = Object::ownerOf(self);
    // The value is stored before the edit is counted, so a thread that sees the new count also
    // sees this value or a later one.
    h->lastValue.store(value);
    h->performEdits.fetch_add(1);
    return abi::kResultOk;
  }
  static abi::tresult restart(void*, int32_t) { return abi::kResultOk; }
  // The entries follow the interface's order: the FUnknown functions, begin, perform, end,
  // restart. Begin and end share one function because neither is recorded.
  static constexpr abi::IComponentHandlerVtbl kTable = {{query, addRef, release}, edit, perform, edit, restart};

  Object object;
};

TEST(EditorAbi, AnInstanceWithoutAnEditorOffersNoView) {
  Instance instance(kNoEditorClass);
  ASSERT_NE(instance.controller, nullptr);
  uint32_t before = countOf(instance.controller);
  EXPECT_EQ(instance.createView(), nullptr);
  EXPECT_EQ(instance.createView("other"), nullptr);
  // A refused view must not keep the reference to the instance that a real view would hold.
  EXPECT_EQ(countOf(instance.controller), before);
}

TEST(EditorAbi, TheHostOpensTheEditorWithItsRunLoopAndClosesItAgain) {
  Instance instance(kEditorClass);
  ASSERT_NE(instance.controller, nullptr);
  testhost::FakeComponentHandler handler;
  ASSERT_EQ(instance.controller->vtbl->setComponentHandler(instance.controller, handler.get()), abi::kResultOk);
  // Taken after the handler is set, so that the later differences come from the view alone.
  uint32_t countBefore = countOf(instance.controller);

  EXPECT_EQ(instance.createView(nullptr), nullptr);
  abi::IPlugView* view = instance.createView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(countOf(instance.controller), countBefore + 1) << "the view holds the instance";
  EXPECT_EQ(countOf(view), 1u);
  const abi::IPlugViewVtbl* t = view->vtbl;

  void* scaleOut = nullptr;
  ASSERT_EQ(t->unknown.queryInterface(view, abi::IIDIPlugViewContentScaleSupport.data(), &scaleOut), abi::kResultOk);
  // The second interface sits one 64-bit pointer behind the first within the same object.
  EXPECT_EQ(scaleOut, reinterpret_cast<unsigned char*>(view) + 8);
  auto* scale = static_cast<abi::IPlugViewContentScaleSupport*>(scaleOut);
  EXPECT_EQ(countOf(view), 2u) << "one count for both interfaces";

  EXPECT_EQ(t->isPlatformTypeSupported(view, kX11), abi::kResultOk);
  EXPECT_EQ(t->isPlatformTypeSupported(view, "HWND"), abi::kResultFalse);
  EXPECT_EQ(t->isPlatformTypeSupported(view, nullptr), abi::kResultFalse);
  abi::ViewRect size{};
  ASSERT_EQ(t->getSize(view, &size), abi::kResultOk);
  EXPECT_TRUE(sameRect(size, {0, 0, 480, 320}));

  testhost::FakeRunLoop loop;
  testhost::FakePlugFrame frame(&loop);
  // The frame has to be there before attaching, because the view gets the host's run loop through
  // it and registers its timer during attached.
  ASSERT_EQ(t->setFrame(view, frame.get()), abi::kResultOk);
  // The refused calls come before the successful one and must leave the view unattached. A missing
  // parent is an invalid argument, while an unknown platform type is only answered with false.
  EXPECT_EQ(t->attached(view, nullptr, kX11), abi::kInvalidArgument);
  EXPECT_EQ(t->attached(view, kParent, "HWND"), abi::kResultFalse);
  ASSERT_EQ(t->attached(view, kParent, kX11), abi::kResultOk);
  EXPECT_EQ(t->attached(view, kParent, kX11), abi::kResultFalse) << "attached twice";
  ASSERT_EQ(loop.timers.size(), 1u);
  EXPECT_EQ(loop.timers[0].milliseconds, 17u) << "16.5 ms rounded up";

  // First tick: an edit. Second: a resize request, which the host grants.
  loop.fireTimers();
  ASSERT_EQ(handler.callCount("performEdit"), 1);
  // An edit arrives as begin, perform and end, so the value is in the second recorded call.
  EXPECT_EQ(handler.calls[1].value, 0.1);
  loop.fireTimers();
  ASSERT_EQ(frame.resizes.size(), 1u);
  EXPECT_EQ(frame.resizes[0].view, view);
  EXPECT_TRUE(sameRect(frame.resizes[0].rect, {0, 0, 640, 400}));
  ASSERT_EQ(t->getSize(view, &size), abi::kResultOk);
  EXPECT_TRUE(sameRect(size, {0, 0, 480, 320})) << "unchanged until the host's onSize";
  // A copy, because onSize takes a pointer it may write through and the recorded request should
  // stay as it was.
  abi::ViewRect granted = frame.resizes[0].rect;
  ASSERT_EQ(t->onSize(view, &granted), abi::kResultOk);
  ASSERT_EQ(t->getSize(view, &size), abi::kResultOk);
  EXPECT_TRUE(sameRect(size, {0, 0, 640, 400}));

  // Third: dirty, and the timer replaces itself with a 1 ms one.
  loop.fireTimers();
  EXPECT_EQ(handler.callCount("setDirty"), 1);
  EXPECT_EQ(loop.unregisterCalls, 1);
  ASSERT_EQ(loop.timers.size(), 1u);
  EXPECT_EQ(loop.timers[0].milliseconds, 1u);
  loop.fireTimers();
  // Four ticks so far, three of the first timer and one of its replacement, have brought four
  // edits.
  EXPECT_EQ(handler.callCount("performEdit"), 4);
  EXPECT_EQ(handler.calls.back().method, "endEdit");

  // A well-formed size beyond the editor's limits is answered with false, whereas a rectangle
  // whose right edge lies left of its left edge is an invalid argument.
  abi::ViewRect wide{0, 0, 5000, 100};
  EXPECT_EQ(t->onSize(view, &wide), abi::kResultFalse);
  abi::ViewRect inverted{100, 0, 0, 100};
  EXPECT_EQ(t->onSize(view, &inverted), abi::kInvalidArgument);
  EXPECT_EQ(t->onSize(view, nullptr), abi::kInvalidArgument);
  EXPECT_EQ(t->canResize(view), abi::kResultOk);
  // The width of 100 is raised to 200 and the height of 5000 cut to 2000, while the corner stays
  // at 10, 10. That gives 10 + 200 = 210 and 10 + 2000 = 2010.
  abi::ViewRect constrained{10, 10, 110, 5010};
  EXPECT_EQ(t->checkSizeConstraint(view, &constrained), abi::kResultOk);
  EXPECT_TRUE(sameRect(constrained, {10, 10, 210, 2010}));

  EXPECT_EQ(scale->vtbl->setContentScaleFactor(scale, 2.0f), abi::kResultOk);
  EXPECT_EQ(scale->vtbl->setContentScaleFactor(scale, 8.0f), abi::kResultFalse);
  EXPECT_EQ(scale->vtbl->setContentScaleFactor(scale, 0.0f), abi::kInvalidArgument);
  // NaN compares false with everything, so a plain check for values at or below zero would let it
  // through.
  EXPECT_EQ(scale->vtbl->setContentScaleFactor(scale, std::nanf("")), abi::kInvalidArgument);
  // Releasing through the scale interface lowers the view's shared count from 2 to 1, and scale
  // must not be used afterwards.
  EXPECT_EQ(scale->vtbl->unknown.release(scale), 1u);

  EXPECT_EQ(t->onKeyDown(view, u'q', 0, 0), abi::kResultOk);
  EXPECT_EQ(t->onKeyUp(view, u'1', 0, 0), abi::kResultFalse);
  EXPECT_EQ(t->onWheel(view, -1.0f), abi::kResultOk);
  EXPECT_EQ(t->onFocus(view, 1), abi::kResultOk);

  ASSERT_EQ(t->removed(view), abi::kResultOk);
  EXPECT_TRUE(loop.timers.empty());
  // The first call came when the timer replaced itself, the second from this removal.
  EXPECT_EQ(loop.unregisterCalls, 2);
  EXPECT_TRUE(loop.refs.balanced()) << "every timer gave the run loop back";
  EXPECT_EQ(t->removed(view), abi::kResultFalse);
  EXPECT_EQ(t->onWheel(view, -1.0f), abi::kResultFalse) << "no input once removed";

  EXPECT_EQ(t->unknown.release(view), 0u);
  EXPECT_TRUE(frame.refs.balanced()) << "the final release drops the frame";
  EXPECT_EQ(countOf(instance.controller), countBefore);
  // The handler was declared after the instance and is destroyed before it, so the instance has to
  // let go of it here.
  ASSERT_EQ(instance.controller->vtbl->setComponentHandler(instance.controller, nullptr), abi::kResultOk);
  EXPECT_TRUE(handler.refs.balanced());
}

TEST(EditorAbi, WithoutAHostRunLoopTheEditorsTimersTickOnTheirOwn) {
  Instance instance(kEditorClass);
  ASSERT_NE(instance.controller, nullptr);
  // The ticks may come from another thread, which the counters of this handler allow for.
  CountingHandler handler;
  ASSERT_EQ(instance.controller->vtbl->setComponentHandler(instance.controller, handler.get()), abi::kResultOk);
  abi::IPlugView* view = instance.createView();
  ASSERT_NE(view, nullptr);
  testhost::FakePlugFrame frame;  // offers no IRunLoop
  ASSERT_EQ(view->vtbl->setFrame(view, frame.get()), abi::kResultOk);
  ASSERT_EQ(view->vtbl->attached(view, kParent, kX11), abi::kResultOk);

  // Three ticks of the first timer, then the 1 ms one, which edits to 1.0.
  for (int i = 0; i < 2000 && !(handler.performEdits.load() >= 5 && handler.lastValue.load() == 1.0); ++i) {
    // Waits up to 2000 times 5 ms, about 10 seconds, but stops as soon as both conditions hold. A
    // slow machine gets time and a fast one loses none.
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_GE(handler.performEdits.load(), 5);
  EXPECT_EQ(handler.lastValue.load(), 1.0);

  ASSERT_EQ(view->vtbl->removed(view), abi::kResultOk);
  int atRemoval = handler.performEdits.load();
  // Twenty periods of the 1 ms timer, enough for a timer that is still running to show itself with
  // another edit.
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(handler.performEdits.load(), atRemoval) << "removal stopped the timers";
  // Read only after the removal, when no tick can be adding to the frame's plain vector at the
  // same time.
  ASSERT_EQ(frame.resizes.size(), 1u) << "the second tick asked for a resize";
  EXPECT_TRUE(sameRect(frame.resizes[0].rect, {0, 0, 640, 400}));

  EXPECT_EQ(view->vtbl->unknown.release(view), 0u);
  EXPECT_TRUE(frame.refs.balanced());
  ASSERT_EQ(instance.controller->vtbl->setComponentHandler(instance.controller, nullptr), abi::kResultOk);
  // Only the test's own reference is left, so the handler can go out of scope.
  EXPECT_EQ(handler.refs.load(), 1);
}

}  // namespace
