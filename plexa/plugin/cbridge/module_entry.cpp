#include "plexa/plugin/cbridge/module_entry.h"

#include <atomic>

#include "plexa/plugin/cbridge/component_object.h"
#include "plexa/plugin/cbridge/factory_object.h"
#include "plexa/plugin/component_object_maker.h"
#include "plexa/plugin/library_init.h"
#include "plexa/ui/uitimer/uitimer.h"

namespace plexa::plugin::cbridge {

namespace {

std::atomic<uint8_t> moduleInitialized{0};

}  // namespace

bool moduleEntered() { return moduleInitialized.load() != 0; }

extern "C" {

int32_t plexaModuleEntry() noexcept {
  awaitLibraryInit();
  // Instances the core makes get the host-facing object of this layer from
  // the start; making the factory installs it as well.
  setComponentObjectMaker(createComponent);
  moduleInitialized.store(1);
  return 1;
}

int32_t plexaModuleExit() noexcept {
  awaitLibraryInit();
  moduleInitialized.store(0);
  // The fallback run loop's thread must not outlive the library's code.
  try {
    uitimer::Shutdown();
  } catch (...) {
  }
  return 1;
}

void* plexaGetPluginFactory() noexcept {
  awaitLibraryInit();
  return acquireFactory();
}

bool ModuleEntry(void*) noexcept { return plexaModuleEntry() != 0; }
bool ModuleExit() noexcept { return plexaModuleExit() != 0; }
bool bundleEntry(void*) noexcept { return plexaModuleEntry() != 0; }
bool bundleExit() noexcept { return plexaModuleExit() != 0; }
void* GetPluginFactory() noexcept { return plexaGetPluginFactory(); }

}  // extern "C"

}  // namespace plexa::plugin::cbridge
