// The editor test bundle's load-time initialiser.

#include "plexa/plugin/registry/class_registry.h"
#include "plexa/plugin/registry/library_init.h"
#include "tests/host/editor_bundle/test_editor.h"

base::Error plexaInitializeModule() {
  return plexa::plugin::RegisterClasses(
      {std::make_shared<testeditor::EditorClass>(true), std::make_shared<testeditor::EditorClass>(false)});
}

// It initialises no library of its own: the framework frees its classes.
void plexaReleaseModule() {}
