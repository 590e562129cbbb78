// The test bundle's load-time initialiser.

#include "plexa/plugin/registry/class_registry.h"
#include "plexa/plugin/registry/library_init.h"
#include "tests/host/test_bundle/test_gain.h"

base::Error plexaInitializeModule() {
  plexa::plugin::SetFactoryInfo({"Plexa Test", "https://plexa-audio.org/test", "test@plexa-audio.org"});
  return plexa::plugin::RegisterClasses(
      {std::make_shared<testbundle::GainClass>(true), std::make_shared<testbundle::GainClass>(false)});
}

// It initialises no library of its own: the framework frees its classes.
void plexaReleaseModule() {}
