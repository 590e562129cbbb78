#pragma once
// The library's single ordered initialiser. Each bundle defines
// plexaInitializeModule in its entry file: it calls the initialisers of the
// libraries it links in dependency order and then registers its classes.
// It runs once, at the first call from the host (ModuleEntry as a rule), not
// from a load-time constructor, so that every static object of the library
// is constructed by then whatever the link order. Every entry point and
// host-facing method waits for it before doing anything; after start-up
// the wait is a single atomic load.

#include <atomic>

#include "base/error.h"

// Defined by the bundle. An error (or an exception) is written to standard
// error and leaves the factory without the classes it failed to register.
base::Error plexaInitializeModule();

namespace plexa::plugin {

namespace detail {
extern std::atomic<bool> libraryReady;
void runLibraryInitializer() noexcept;
}  // namespace detail

inline void awaitLibraryInit() noexcept {
  if (!detail::libraryReady.load(std::memory_order_acquire)) detail::runLibraryInitializer();
}

}  // namespace plexa::plugin
