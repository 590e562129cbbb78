/*
 * Supplies a gain processor, with or without an editor, and an editor that drives its host from
 * timer ticks. EditorClass picks the processor by its flag, and the editor variant hands the
 * context it receives to a new TestEditor. Attach starts the timer; the ticks then call back
 * through that context. Attach and the ticks share the count and the cancel function under one
 * mutex.
 */
#include "tests/host/editor_bundle/test_editor.h"

#include <algorithm>
#include <chrono>
#include <mutex>

#include "base/format.h"
#include "plexa/framework/param/builder.h"
#include "plexa/framework/plugin/base_processor.h"
#include "plexa/plugin/editor/editor.h"

namespace testeditor {

namespace {

using namespace plexa;
using namespace std::chrono_literals;

constexpr char kX11[] = "X11EmbedWindowID";

class TestEditor final : public plugin::EditorView,
                         public plugin::ResizableEditor,
                         public plugin::ScalableEditor,
                         public plugin::EditorInput {
 public:
  explicit TestEditor(plugin::EditorContext context) : context(std::move(context)) {}

  base::Error Attach(const plugin::EditorPlatform&, uintptr_t) override {
    // Held until cancelFirst is stored, so a tick arriving early on another thread waits here and
    // cannot find the function unset.
    std::lock_guard lock(mu);
    ticks = 0;
    base::Result<plugin::CancelFunction> cancel = context.StartTimer(16500us, [this] { firstTimerTick(); });
    if (cancel.failed()) return cancel.error();
    cancelFirst = std::move(cancel.value());
    return {};
  }
  plugin::EditorSize InitialSize() override { return {480, 320}; }
  void Remove() override {}
  base::Error Resize(plugin::EditorSize size) override {
    // A width of exactly 4000 still passes, and the height is not checked.
    if (size.Width > 4000) return base::errorf("test editor: %d is too wide", size.Width);
    return {};
  }
  bool SupportsPlatform(const plugin::EditorPlatform& platform) override { return platform == kX11; }

  plugin::EditorSize ConstrainSize(plugin::EditorSize size) override {
    // Each side is clamped on its own: 100 x 3000 becomes 200 x 2000.
    return {std::clamp(size.Width, 200, 2000), std::clamp(size.Height, 200, 2000)};
  }
  base::Error SetScaleFactor(float factor) override {
    if (factor > 4) return base::Error::message("test editor: scale beyond 4");
    return {};
  }
  void OnFocus(bool) override {}
  bool OnKey(plugin::EditorKey key, bool) override { return key.Character >= u'a' && key.Character <= u'z'; }
  bool OnWheel(float distance) override { return distance != 0; }

 private:
  // Without a host run loop the ticks come from another thread.
  void firstTimerTick() {
    std::lock_guard lock(mu);
    // Counting comes before the edit, so the first edits are 0.1, 0.2 and 0.3 rather than starting
    // at 0.
    ++ticks;
    (void)context.Parameters.PerformEdit(kGainParam, ticks / 10.0);
    if (ticks == 2) (void)context.RequestResize({640, 400});
    // The count only grows between attaches, so this branch runs once per Attach. The new timer's
    // callback uses neither ticks nor mu.
    if (ticks == 3) {
      (void)context.MarkDirty();
      cancelFirst();
      (void)context.StartTimer(1ns, [this] { (void)context.Parameters.PerformEdit(kGainParam, 1.0); });
    }
  }

  plugin::EditorContext context;
  std::mutex mu;
  plugin::CancelFunction cancelFirst;  // guarded by mu
  int ticks = 0;                       // guarded by mu
};

class GainProcessor : public framework::BaseProcessor {
 public:
  GainProcessor() {
    gain = param::New(kGainParam, "Gain").Default(0.5).Build();
    (void)GetParameters()->Add({gain});
  }
  void ProcessAudio(process::Context& ctx) override {
    // Read once per block, so all its samples share one factor: normalized 0.5 gives 1.0
    // (unchanged level) and 1.0 gives 2.0.
    const float g = static_cast<float>(2.0 * gain->GetNormalized());
    const size_t n = static_cast<size_t>(ctx.NumSamples());
    for (size_t c = 0; c < ctx.Output.size(); ++c) {
      std::span<float> out = ctx.Output[c];
      // An output channel without a matching input gets an empty span, which makes the loop below
      // write silence instead of indexing past ctx.Input.
      std::span<float> in = c < ctx.Input.size() ? ctx.Input[c] : std::span<float>();
      for (size_t i = 0; i < n && i < out.size(); ++i) out[i] = i < in.size() ? in[i] * g : 0.0f;
    }
  }

 private:
  std::shared_ptr<param::Parameter> gain;
};

// Inherits the audio path unchanged; the added EditorProvider base is the sole difference from the
// plain processor.
class EditorGainProcessor final : public GainProcessor, public plugin::EditorProvider {
 public:
  std::shared_ptr<plugin::EditorView> CreateEditor(plugin::EditorContext context) override {
    return std::make_shared<TestEditor>(std::move(context));
  }
};

}  // namespace

std::unique_ptr<framework::Processor> EditorClass::CreateProcessor() {
  if (withEditor) return std::make_unique<EditorGainProcessor>();
  return std::make_unique<GainProcessor>();
}

framework::Info EditorClass::GetInfo() {
  return withEditor ? framework::Info{kEditorClassID, kEditorClassName, "1.0.0", "Plexa", "Fx"}
                    : framework::Info{kPlainClassID, kPlainClassName, "1.0.0", "Plexa", "Fx"};
}

}  // namespace testeditor
