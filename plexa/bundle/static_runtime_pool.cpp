// Compiled into a bundle only when it links the C++ runtime statically
// (cmake/Vst3Bundle.cmake). That runtime's emergency pool for exceptions
// thrown when memory runs out is then the bundle's own, allocated as the
// bundle loads; without this, every unload leaves it behind in the host.

namespace __gnu_cxx {
// The runtime's own release of its pool (declared in none of its headers).
void __freeres() noexcept;
}  // namespace __gnu_cxx

namespace {

// The highest destructor priority runs last as the bundle unloads, after the
// static destructors, which may still throw.
[[gnu::destructor(101)]] void releaseRuntimePool() { __gnu_cxx::__freeres(); }

}  // namespace
