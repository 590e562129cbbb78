#pragma once
// The functions a host looks up by name when it loads the bundle.

#include <cstdint>

namespace plexa::plugin::cbridge {

extern "C" {
// Linux: after loading and before anything else / before unloading. Entries
// and exits pair up and may nest. The last exit frees everything the library
// made, unless the host still holds an instance, the factory or a timer
// handler (then it is kept, and a message says so on standard error); a call
// after it, ModuleEntry or any other, builds the library's state anew.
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

// Whether an entry is not yet ended by its exit; nothing else reads it.
bool moduleEntered();

}  // namespace plexa::plugin::cbridge
