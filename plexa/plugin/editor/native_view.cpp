/*
 * Keeps one shared pointer to the view operations, null until installed; the release store and
 * acquire load make a table filled in before installation visible to the reading thread.
 */
#include "plexa/plugin/editor/native_view.h"

#include <atomic>

namespace plexa::plugin {

namespace {
std::atomic<const nativeViewOps*> installed{nullptr};
}

void setNativeViewOps(const nativeViewOps* ops) { installed.store(ops, std::memory_order_release); }

const nativeViewOps* currentNativeViewOps() { return installed.load(std::memory_order_acquire); }

}  // namespace plexa::plugin
