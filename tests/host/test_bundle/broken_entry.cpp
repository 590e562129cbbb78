// A bundle whose registration fails while it loads: the same class twice.

#include "plexa/plugin/registry/class_registry.h"
#include "plexa/plugin/registry/library_init.h"
#include "tests/host/test_bundle/test_gain.h"

base::Error plexaInitializeModule() {
  return plexa::plugin::RegisterClasses(
      {std::make_shared<testbundle::GainClass>(true), std::make_shared<testbundle::GainClass>(true)});
}

// It initialises no library of its own: the framework frees its classes.
void plexaReleaseModule() {}
