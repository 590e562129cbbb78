#pragma once
// Test-only: a scriptable editor, a processor that offers it, a fake of the
// host-facing view object's side of the bridge, and an instance in the
// component table to open views on.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "plexa/plugin/core/component_impl.h"
#include "plexa/plugin/core/test_processor.h"
#include "plexa/plugin/editor/editor.h"
#include "plexa/plugin/editor/native_view.h"
#include "plexa/plugin/editor/view_entry_points.h"
#include "plexa/plugin/registry/component_table.h"
#include "plexa/plugin/registry/handle_registry.h"
#include "plexa/plugin/registry/library_init.h"

// The view entry points wait for the library's initialiser, which a bundle
// defines with its release; these tests have nothing to initialise. Weak, so
// that a test binary that brings its own keeps them.
[[gnu::weak]] base::Error plexaInitializeModule() { return {}; }
[[gnu::weak]] void plexaReleaseModule() {}

namespace plexa::plugin::testing {

namespace abi = vst3::abi;

inline constexpr char kX11[] = "X11EmbedWindowID";

// An editor with only the required operations.
class PlainEditor : public EditorView {
 public:
  explicit PlainEditor(EditorContext context) : context(std::move(context)) {}

  // --- script
  EditorSize initialSize{400, 300};
  base::Error attachResult;
  base::Error resizeResult;
  bool throwInAttach = false;
  bool throwInRemove = false;
  // Runs inside Attach before it answers (to start timers, for instance).
  std::function<void(PlainEditor&)> onAttach;

  // --- record
  EditorContext context;
  std::vector<std::string> attachPlatforms;
  std::vector<uintptr_t> attachParents;
  std::vector<std::string> supportQueries;
  std::vector<EditorSize> resizes;
  int removeCalls = 0;

  base::Error Attach(const EditorPlatform& platform, uintptr_t parent) override {
    attachPlatforms.push_back(platform);
    attachParents.push_back(parent);
    if (onAttach) onAttach(*this);
    if (throwInAttach) throw std::runtime_error("editor: attach exploded");
    return attachResult;
  }
  EditorSize InitialSize() override { return initialSize; }
  void Remove() override {
    ++removeCalls;
    if (throwInRemove) throw std::runtime_error("editor: remove exploded");
  }
  base::Error Resize(EditorSize size) override {
    resizes.push_back(size);
    return resizeResult;
  }
  bool SupportsPlatform(const EditorPlatform& platform) override {
    supportQueries.push_back(platform);
    return platform == kX11;
  }
};

// An editor with every optional interface.
class FullEditor final : public PlainEditor, public ResizableEditor, public ScalableEditor, public EditorInput {
 public:
  using PlainEditor::PlainEditor;

  // --- script
  std::function<EditorSize(EditorSize)> constrain = [](EditorSize s) { return s; };
  base::Error scaleResult;
  bool handleKeys = true;
  bool handleWheel = true;

  // --- record
  std::vector<EditorSize> constrainCalls;
  std::vector<float> scaleFactors;
  std::vector<bool> focusChanges;
  struct KeyCall {
    EditorKey key;
    bool down;
  };
  std::vector<KeyCall> keys;
  std::vector<float> wheels;

  EditorSize ConstrainSize(EditorSize size) override {
    constrainCalls.push_back(size);
    return constrain(size);
  }
  base::Error SetScaleFactor(float factor) override {
    scaleFactors.push_back(factor);
    return scaleResult;
  }
  void OnFocus(bool focused) override { focusChanges.push_back(focused); }
  bool OnKey(EditorKey key, bool down) override {
    keys.push_back({key, down});
    return handleKeys;
  }
  bool OnWheel(float distance) override {
    wheels.push_back(distance);
    return handleWheel;
  }
};

// A processor that offers an editor made by `make` (none when it is empty)
// and records the host calls it sees.
class EditorProcessor final : public TestProcessor, public EditorProvider, public framework::HostCallObserver {
 public:
  std::function<std::shared_ptr<EditorView>(EditorContext)> make;
  std::vector<ObservedCall> calls;
  int createEditorCalls = 0;

  std::shared_ptr<EditorView> CreateEditor(EditorContext context) override {
    ++createEditorCalls;
    return make ? make(std::move(context)) : nullptr;
  }
  void ObserveHostCall(const framework::HostCall& call) override {
    calls.push_back({std::string(call.Method), call.Int, call.Float});
  }
  int callCount(std::string_view method) const {
    int n = 0;
    for (const ObservedCall& c : calls) n += c.Method == method ? 1 : 0;
    return n;
  }
};

// The host-facing view object's side, scripted. Timers it accepts are kept
// until stopped; `tick` runs one through the tick entry point as the host's
// run loop would.
class FakeNativeView {
 public:
  struct Timer {
    uintptr_t tickHandle;
    uint64_t milliseconds;
    int stops = 0;
  };

  FakeNativeView() { current() = this; }
  ~FakeNativeView() { current() = nullptr; }
  FakeNativeView(const FakeNativeView&) = delete;
  FakeNativeView& operator=(const FakeNativeView&) = delete;

  // Installs these fakes for the views made from now on.
  static void install() { setNativeViewOps(&kOps); }
  void* native() { return this; }

  // --- script
  abi::tresult resizeResult = abi::kResultOk;
  bool offerTimers = true;  // false: as a host without a run loop

  // --- record
  std::vector<abi::ViewRect> resizeRequests;
  std::vector<std::unique_ptr<Timer>> timers;  // every timer ever made
  int startRequests = 0;

  // Ticks every timer not yet stopped, in the order they were made; a tick
  // may start or stop timers.
  void tickAll() {
    std::vector<uintptr_t> live;
    for (const auto& t : timers)
      if (t->stops == 0) live.push_back(t->tickHandle);
    for (uintptr_t h : live) GoPlugViewTimerTick(h);
  }
  int liveTimers() const {
    int n = 0;
    for (const auto& t : timers) n += t->stops == 0 ? 1 : 0;
    return n;
  }

 private:
  static FakeNativeView*& current() {
    static FakeNativeView* instance = nullptr;
    return instance;
  }
  static FakeNativeView* of(void* native) {
    EXPECT_EQ(native, current()) << "the bridge called with another view object";
    return static_cast<FakeNativeView*>(native);
  }
  static abi::tresult requestResize(void* native, abi::ViewRect* rect) noexcept {
    FakeNativeView* v = of(native);
    v->resizeRequests.push_back(*rect);
    return v->resizeResult;
  }
  static void* startTimer(void* native, uintptr_t tickHandle, uint64_t ms) noexcept {
    FakeNativeView* v = of(native);
    ++v->startRequests;
    if (!v->offerTimers) return nullptr;
    v->timers.push_back(std::make_unique<Timer>(Timer{tickHandle, ms}));
    return v->timers.back().get();
  }
  static void stopTimer(void* timer) noexcept { ++static_cast<Timer*>(timer)->stops; }

  static constexpr nativeViewOps kOps{requestResize, startTimer, stopTimer};
};

// One instance of an EditorProcessor in the component table; released at
// the end of the test.
class EditorInstance {
 public:
  EditorInstance() {
    auto owned = std::make_unique<EditorProcessor>();
    processor = owned.get();
    auto core = std::make_unique<componentImpl>(std::move(owned));
    impl = core.get();
    auto wrapper = std::make_unique<componentWrapper>(std::move(core));
    record = wrapper.get();
    impl->wrapper = record;
    id = registerComponent(std::move(wrapper));
  }
  ~EditorInstance() { (void)unregisterComponent(id); }
  EditorInstance(const EditorInstance&) = delete;
  EditorInstance& operator=(const EditorInstance&) = delete;

  // A view on `native` whose editor is made by `make`; 0 when none was made.
  template <typename Editor = FullEditor>
  uintptr_t openView(void* native, Editor** editor = nullptr, uint8_t* scaleFlag = nullptr,
                     std::function<void(Editor&)> script = nullptr) {
    processor->make = [editor, script](EditorContext context) -> std::shared_ptr<EditorView> {
      auto made = std::make_shared<Editor>(std::move(context));
      if (script) script(*made);
      if (editor != nullptr) *editor = made.get();
      return made;
    };
    uint8_t ignored = 0;
    return GoEditControllerCreateView(id, native, scaleFlag != nullptr ? scaleFlag : &ignored);
  }

  EditorProcessor* processor;
  componentImpl* impl;
  componentWrapper* record;
  uintptr_t id;
};

}  // namespace plexa::plugin::testing
