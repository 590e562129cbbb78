#include "plexa/plugin/cbridge/module_entry.h"

#include <mutex>
#include <string>

#include "base/format.h"
#include "plexa/plugin/cbridge/component_object.h"
#include "plexa/plugin/cbridge/factory_object.h"
#include "plexa/plugin/cbridge/timer_object.h"
#include "plexa/plugin/entry/component_object_maker.h"
#include "plexa/plugin/guard/failure_frame.h"
#include "plexa/plugin/registry/component_table.h"
#include "plexa/plugin/registry/library_init.h"
#include "plexa/ui/uitimer/uitimer.h"

namespace plexa::plugin::cbridge {

namespace {

// Entries and exits pair up and may nest; the exit that ends the last entry
// frees the library's state. An exit without an entry counts as the last.
std::mutex entryMu;
int64_t entries = 0;  // guarded by entryMu

// What a host still holds at its last exit (a host at fault): the state
// they use is kept, and freed by a later last exit that finds nothing held.
std::string heldObjects() {
  std::string held;
  auto add = [&held](const std::string& what) { held += (held.empty() ? "" : ", ") + what; };
  if (const uint64_t n = liveComponentCount(); n != 0) add(base::format("%d instance(s)", n));
  if (factoryReferenced()) add("the factory");
  if (const uint64_t n = liveTimerObjects(); n != 0) add(base::format("%d timer handler(s)", n));
  return held;
}

void lastExit() {
  // The fallback run loop's thread must not outlive the library's code.
  uitimer::Shutdown();
  if (const std::string held = heldObjects(); !held.empty()) {
    logError(base::format("plexa: module exit while the host still holds %s: the library's state is kept\n", held));
    return;
  }
  releaseLibrary();
}

}  // namespace

bool moduleEntered() {
  std::lock_guard lock(entryMu);
  return entries != 0;
}

extern "C" {

int32_t plexaModuleEntry() noexcept {
  {
    std::lock_guard lock(entryMu);
    ++entries;
  }
  awaitLibraryInit();
  // Instances the core makes get the host-facing object of this layer from
  // the start; making the factory installs it as well.
  setComponentObjectMaker(createComponent);
  return 1;
}

int32_t plexaModuleExit() noexcept {
  std::lock_guard lock(entryMu);
  if (entries > 0) --entries;
  if (entries == 0) recoverPanic("plexaModuleExit", lastExit);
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
