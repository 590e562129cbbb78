#pragma once
// A function that a loaded library keeps to itself, found through the symbol
// table of the library's file (.symtab, which dlsym does not read) and the
// address the library was loaded at. Only for checks of a bundle's inside
// that no host can make, such as whether an instance id still finds a live
// instance.

namespace testhost {

// None when the library has no function of that name or its file was stripped.
void* localFunction(void* libraryHandle, const char* name);

}  // namespace testhost
