#include "plexa/plugin/library_init.h"

#include <mutex>

#include "base/format.h"
#include "plexa/plugin/failure_frame.h"

namespace plexa::plugin::detail {

std::atomic<bool> libraryReady{false};

namespace {

std::once_flag initOnce;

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

void runLibraryInitializer() noexcept { std::call_once(initOnce, initialize); }

}  // namespace plexa::plugin::detail
