#pragma once
// The editor test bundle: a processor that offers an editor whose
// behaviour a host test can follow from outside.
//
// The editor supports "X11EmbedWindowID" only and starts at 480 x 320. On
// attach it starts a timer of 16.5 ms (the host is asked for 17 ms). Each
// tick of that timer hands the host an edit of Gain (id 0) to tick / 10;
// the second tick asks the host to resize the view to 640 x 400; the third
// marks the state dirty, cancels its own timer and starts a 1 ns one (the
// host is asked for 1 ms), whose ticks hand the host Gain edits to 1.0.
// Sizes are constrained to 200..2000 in each direction and a host size
// wider than 4000 is refused; scale factors up to 4 are taken; keys 'a' to
// 'z' and every non-zero wheel distance are handled.
//
// A second class offers no editor.

#include <cstdint>
#include <memory>

#include "plexa/plugin/registry/class_registry.h"

namespace testeditor {

inline constexpr uint32_t kGainParam = 0;

inline constexpr char kEditorClassID[] = "org.plexa-audio.test.editor";
inline constexpr char kEditorClassName[] = "Plexa Test Editor";
inline constexpr char kPlainClassID[] = "org.plexa-audio.test.editor-none";
inline constexpr char kPlainClassName[] = "Plexa Test Editor None";

class EditorClass final : public plexa::plugin::Plugin {
 public:
  explicit EditorClass(bool withEditor) : withEditor(withEditor) {}
  std::unique_ptr<plexa::framework::Processor> CreateProcessor() override;
  plexa::framework::Info GetInfo() override;

 private:
  bool withEditor;
};

}  // namespace testeditor
