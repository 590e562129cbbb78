#include "plexa/plugin/registry/library_init.h"

#include <mutex>

#include "base/format.h"
#include "plexa/plugin/guard/failure_frame.h"
#include "plexa/plugin/registry/class_registry.h"
#include "plexa/plugin/registry/component_table.h"
#include "plexa/plugin/registry/handle_registry.h"
#include "plexa/ui/uitimer/uitimer.h"

namespace plexa::plugin {

namespace detail {

std::atomic<bool> libraryReady{false};

namespace {

std::mutex initMu;
bool initialized = false;  // guarded by initMu

void initialize() noexcept {
  base::Error err = recoverPanic("plexaInitializeModule", [] { return plexaInitializeModule(); });
  if (err.failed()) {
    // A failure here must not take the host down: the factory then simply
    // offers what was registered, which after a failed registration is nothing.
    logError(base::format("plexa: %v\n", err));
  }
  libraryReady.store(true, std::memory_order_release);
}

}  // namespace

void runLibraryInitializer() noexcept {
  std::lock_guard lock(initMu);
  if (initialized) return;
  initialize();
  initialized = true;
}

}  // namespace detail

void releaseLibrary() noexcept {
  std::lock_guard lock(detail::initMu);
  if (!detail::initialized) return;
  detail::libraryReady.store(false, std::memory_order_release);
  // The reverse of the initialisation: the framework's registries hold what
  // the bundle registered last.
  recoverPanic("releaseLibrary", [] {
    uitimer::Release();
    releaseHandleRegistry();
    releaseComponentTable();
    releaseClassRegistry();
  });
  recoverPanic("plexaReleaseModule", [] { plexaReleaseModule(); });
  detail::initialized = false;
}

}  // namespace plexa::plugin
