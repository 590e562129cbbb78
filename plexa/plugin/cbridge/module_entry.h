#pragma once
// The functions a host looks up by name when it loads the bundle.

#include <cstdint>

namespace plexa::plugin::cbridge {

extern "C" {
// Linux: after loading and before anything else / before unloading.
bool ModuleEntry(void* sharedLibraryHandle) noexcept;
bool ModuleExit() noexcept;
// macOS counterparts, also offered here.
bool bundleEntry(void* bundleRef) noexcept;
bool bundleExit() noexcept;
void* GetPluginFactory() noexcept;

int32_t plexaModuleEntry() noexcept;
int32_t plexaModuleExit() noexcept;
void* plexaGetPluginFactory() noexcept;
}

// Set by the entry functions, cleared by the exit functions; nothing else reads it.
bool moduleEntered();

}  // namespace plexa::plugin::cbridge
