#pragma once
// Instance creation makes the host-facing component object through this
// maker, which the host-facing object layer installs when the module is
// entered and when it makes the factory (tests install their own).

#include <cstdint>

namespace plexa::plugin {

// The object for instance `id`, holding one reference; none when memory runs out.
using componentObjectMaker = void* (*)(uintptr_t id);

void setComponentObjectMaker(componentObjectMaker make);
componentObjectMaker currentComponentObjectMaker();

}  // namespace plexa::plugin
