#pragma once
// The library's single ordered initialiser. Each bundle defines
// plexaInitializeModule in its entry file: it calls the initialisers of the
// libraries it links in dependency order and then registers its classes.
// It runs at the first call from the host (ModuleEntry as a rule), not from
// a load-time constructor, so that every static object of the library is
// constructed by then whatever the link order. Every exported function and
// host-facing method waits for it before doing anything; after start-up the
// wait is a single atomic load.
//
// The module's last exit undoes it (releaseLibrary); the next call from the
// host then runs it again.

#include <atomic>

#include "base/error.h"

// Defined by the bundle. An error (or an exception) is written to standard
// error and leaves the factory without the classes it failed to register.
base::Error plexaInitializeModule();

// Defined by the bundle beside plexaInitializeModule: frees what the
// initialisers of its libraries built and what those libraries made since,
// in the reverse order. Its classes are already freed when it runs.
void plexaReleaseModule();

namespace plexa::plugin {

namespace detail {
extern std::atomic<bool> libraryReady;
void runLibraryInitializer() noexcept;
}  // namespace detail

inline void awaitLibraryInit() noexcept {
  if (!detail::libraryReady.load(std::memory_order_acquire)) detail::runLibraryInitializer();
}

// Frees everything the initialiser built and the framework and the bundle's
// libraries made since (the timers' run loop, the handle registry, the
// instance table and the registered classes, then plexaReleaseModule), so
// that the next awaitLibraryInit builds it anew. Waits for an initialisation in
// progress; does nothing when the initialiser has not run. Only for the
// module's last exit, when no instance, factory or other host-facing object
// is left and no call is in progress.
void releaseLibrary() noexcept;

}  // namespace plexa::plugin
