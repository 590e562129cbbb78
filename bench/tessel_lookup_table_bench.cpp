// What the library's registries give this processor: for every size from 4
// to 65536 and 384, in both precisions, the forward entry Lookup picks (its
// signature is the run's label), its ns per transform with the twiddle table
// a caller passes it, 5 N log2 N / ns, FFTW's ns (out of place, one thread,
// the same 64-byte aligned buffers) and the ratio (below 1 is faster than
// FFTW). FFTW plans with FFTW_MEASURE, or FFTW_ESTIMATE when
// TESSEL_BENCH_ESTIMATE=1 (CI's short mode).
//
// Also the bundle's load time: dlopen of the built Sundrift.vst3, ModuleEntry
// (which runs the library's initialiser) and GetPluginFactory up to a factory
// that counts three classes, each measured in a fresh child process so that
// every run loads the bundle anew.

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <type_traits>

#include "bench/tessel_bench_support.h"
#include "plexa/vst3/abi.h"
#include "tessel/initialize.h"
#include "tessel/internal/cpu/features.h"
#include "tessel/internal/kernels/prepared_twiddle_cache.h"
#include "tessel/internal/math/twiddle.h"
#include "tessel/internal/memory/aligned.h"
#include "tessel/internal/registry/codelet_registry.h"

namespace {

using tessel::Complex128;
using tessel::Complex64;

template <typename C>
void runLookedUp(benchmark::State& state) {
  tessel::Initialize();
  const std::int64_t n = state.range(0);
  const auto* entry = [&] {
    if constexpr (std::is_same_v<C, Complex64>) {
      return tessel::registry::Registry64.Lookup(n, tessel::cpu::DetectFeatures());
    } else {
      return tessel::registry::Registry128.Lookup(n, tessel::cpu::DetectFeatures());
    }
  }();
  if (entry == nullptr) {
    state.SkipWithError("no entry for this size");
    return;
  }
  state.SetLabel(std::string(entry->Signature));

  const auto standard = tessel::math::ComputeTwiddleFactors<C>(n);
  std::span<const C> twiddle(standard.view());
  if (entry->TwiddleSize != nullptr) {
    if constexpr (std::is_same_v<C, Complex64>) {
      twiddle = tessel::kernels::preparedTwiddleCache64.get(n, false, entry->Signature, entry->TwiddleSize,
                                                            entry->PrepareTwiddle, tessel::memory::AllocAlignedComplex64);
    } else {
      twiddle = tessel::kernels::preparedTwiddleCache128.get(n, false, entry->Signature, entry->TwiddleSize,
                                                             entry->PrepareTwiddle,
                                                             tessel::memory::AllocAlignedComplex128);
    }
  }
  const double fftwNs = tessel::bench::fftwNanoseconds<C>(n, false, 8);
  tessel::bench::CodeletBuffers<C> buffers(n);
  // The first call also makes any pooled work buffers of this size.
  if (!buffers.call(entry->Forward, twiddle)) {
    state.SkipWithError("the entry refused its arguments");
    return;
  }
  const auto ns = tessel::bench::timeCodelet<C>(state, entry->Forward, twiddle, buffers);
  if (!ns) return;
  tessel::bench::setSpeedCounters(state, n, *ns);
  tessel::bench::setFftwCounters(state, *ns, fftwNs);
}

void sizes(benchmark::internal::Benchmark* b) {
  for (std::int64_t n = 4; n <= 65536; n *= 2) b->Arg(n);
  b->Arg(384);
}

BENCHMARK(runLookedUp<Complex64>)->Name("LookupPick/single")->Apply(sizes);
BENCHMARK(runLookedUp<Complex128>)->Name("LookupPick/double")->Apply(sizes);

std::string bundleLibrary() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return (self.parent_path().parent_path() / "Sundrift.vst3" / "Contents" / "x86_64-linux" / "Sundrift.so").string();
}

// In a child process: ns from dlopen to a factory that counts three classes;
// a negative value when a step failed.
std::int64_t loadInChild(const std::string& library) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return -1;
  auto* entry = reinterpret_cast<bool (*)(void*)>(dlsym(handle, "ModuleEntry"));
  auto* get = reinterpret_cast<void* (*)()>(dlsym(handle, "GetPluginFactory"));
  if (entry == nullptr || get == nullptr || !entry(handle)) return -2;
  auto* factory = static_cast<plexa::vst3::abi::IPluginFactory*>(get());
  if (factory == nullptr || factory->vtbl->countClasses(factory) != 3) return -3;
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
}

void BundleLoad(benchmark::State& state) {
  const std::string library = bundleLibrary();
  for (auto _ : state) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
      state.SkipWithError("pipe failed");
      return;
    }
    const pid_t child = fork();
    if (child == 0) {
      close(pipeFds[0]);
      const std::int64_t ns = loadInChild(library);
      const bool written = write(pipeFds[1], &ns, sizeof ns) == static_cast<ssize_t>(sizeof ns);
      _exit(written ? 0 : 1);
    }
    close(pipeFds[1]);
    std::int64_t ns = -4;
    const bool readOk = child > 0 && read(pipeFds[0], &ns, sizeof ns) == static_cast<ssize_t>(sizeof ns);
    close(pipeFds[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    if (!readOk || ns < 0) {
      state.SkipWithError(("cannot load " + library + " to a factory of three classes (step " +
                           std::to_string(readOk ? -ns : 0) + "): build the Sundrift target")
                              .c_str());
      return;
    }
    state.SetIterationTime(static_cast<double>(ns) * 1e-9);
  }
}

BENCHMARK(BundleLoad)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
