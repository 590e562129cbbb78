/*
 * Keeps the installed maker in one atomic function pointer, which reads as null until
 * setComponentObjectMaker has stored one.
 */
#include "plexa/plugin/entry/component_object_maker.h"

#include <atomic>

namespace plexa::plugin {

namespace {
std::atomic<componentObjectMaker> maker{nullptr};
}

void setComponentObjectMaker(componentObjectMaker make) { maker.store(make, std::memory_order_release); }

componentObjectMaker currentComponentObjectMaker() { return maker.load(std::memory_order_acquire); }

}  // namespace plexa::plugin
