#pragma once
// A processor whose edit controller keeps a state of its own, apart from
// the component state. Asked for at the moment of use.

#include "base/error.h"
#include "plexa/framework/state/stream.h"

namespace plexa::plugin {

class EditorStateProvider {
 public:
  virtual ~EditorStateProvider() = default;
  virtual base::Error LoadEditorState(state::Reader& reader) = 0;
  virtual base::Error SaveEditorState(state::Writer& writer) = 0;
};

}  // namespace plexa::plugin
