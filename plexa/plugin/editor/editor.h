#pragma once
// What a processor offers to show an editor, and what the editor it makes
// offers the host. The optional interfaces (EditorProvider on the processor;
// ResizableEditor, ScalableEditor and EditorInput on the view) are asked for
// with dynamic_cast at the moment of use.

#include <cstdint>
#include <memory>
#include <string>

#include "base/error.h"
#include "plexa/plugin/editor/editor_context.h"

namespace plexa::plugin {

// The platform type of the parent window as the host passes it
// ("X11EmbedWindowID" on Linux).
using EditorPlatform = std::string;

// A VST 3 key event: the UTF-16 character, the virtual key code and the
// modifier bits.
struct EditorKey {
  uint16_t Character = 0;
  int16_t Code = 0;
  int16_t Modifiers = 0;
};

class EditorView {
 public:
  virtual ~EditorView() = default;
  // Opens the editor inside the host's window `parent`.
  virtual base::Error Attach(const EditorPlatform& platform, uintptr_t parent) = 0;
  // The size the view has when it is made; width and height must be at least 1.
  virtual EditorSize InitialSize() = 0;
  virtual void Remove() = 0;
  // The host gave the view a new size.
  virtual base::Error Resize(EditorSize size) = 0;
  virtual bool SupportsPlatform(const EditorPlatform& platform) = 0;
};

class ResizableEditor {
 public:
  virtual ~ResizableEditor() = default;
  // The nearest size the editor accepts.
  virtual EditorSize ConstrainSize(EditorSize size) = 0;
};

class ScalableEditor {
 public:
  virtual ~ScalableEditor() = default;
  virtual base::Error SetScaleFactor(float factor) = 0;
};

// Keyboard, wheel and focus events; reach the editor only while it is attached.
class EditorInput {
 public:
  virtual ~EditorInput() = default;
  virtual void OnFocus(bool focused) = 0;
  // True when the editor handled the key.
  virtual bool OnKey(EditorKey key, bool down) = 0;
  virtual bool OnWheel(float distance) = 0;
};

class EditorProvider {
 public:
  virtual ~EditorProvider() = default;
  // A new editor that talks back through `context`, or none.
  virtual std::shared_ptr<EditorView> CreateEditor(EditorContext context) = 0;
};

}  // namespace plexa::plugin
