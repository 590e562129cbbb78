/*
 * Runs a fixed stereo ramp through one plug-in instance and checks the output bit for bit against
 * a function stored with each bundle. The ramp feeds both the session and the check, so the two
 * sides always speak of the same input. A refused step yields an empty result, which the check
 * then rejects by its size. The memory-map and heap probes look at the whole process and need no
 * bundle.
 */
#include "tests/host/unload_host/bundle_cycle.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "tests/host/abi_host/process_block.h"
#include "tests/host/sundrift_host/reference_curves.h"
#include "tests/host/test_bundle/test_gain_ids.h"

namespace unloadhost {

namespace abi = plexa::vst3::abi;

namespace {

constexpr int32_t kSamples = 256;

// "Sundrift" at its defaults: Tanh (Math) at 6 dB, no oversampling.
float sundriftDefault(float x) {
  // The product and tanh are computed in double and rounded to float once, at the end; the check
  // is for equality, so rounding earlier could fail it.
  return static_cast<float>(std::tanh(sundrifthost::gainOf(6) * static_cast<double>(x)));
}

// The test gain at its default gain of 0.5 plays at unity.
float unity(float x) { return x; }

}  // namespace

const std::vector<BundleUnderTest>& bundles() {
  static const std::vector<BundleUnderTest> all{
      {"Sundrift", SUNDRIFT_BUNDLE, "com.quillon.sundrift", 3, sundriftDefault},
      {"PlexaTestGain", PLEXA_TEST_BUNDLE, testbundle::kFullClassID, 2, unity},
  };
  return all;
}

// GoogleTest finds this by argument-dependent lookup and prints the name where it would otherwise
// dump the struct's bytes.
void PrintTo(const BundleUnderTest& b, std::ostream* os) { *os << b.name; }

namespace {

// Made at start-up, so that it is never among what a test's heap counts see.
const std::vector<float> kRamp = [] {
  std::vector<float> x(kSamples);
  // The ends are exact: i = 0 gives -1 and i = 255 gives -1 + 510/255 = 1.
  for (int32_t i = 0; i < kSamples; ++i) x[i] = static_cast<float>(-1.0 + 2.0 * i / (kSamples - 1));
  return x;
}();

}  // namespace

const std::vector<float>& testInput() { return kRamp; }

std::vector<float> runSession(abihost::Instance& instance, const BundleUnderTest& b) {
  if (!instance.ok()) {
    ADD_FAILURE() << b.name << ": no instance";
    return {};
  }
  abi::IComponent* c = instance.component;
  abi::IAudioProcessor* a = instance.audio;
  abi::ProcessSetup setup{abi::kRealtime, abi::kSample32, kSamples, 48000.0};
  // The chain stops at the first refused call, so no later step runs on an instance that isn't
  // ready for it.
  const bool started = c->vtbl->initialize(c, nullptr) == abi::kResultOk &&
                       a->vtbl->setupProcessing(a, &setup) == abi::kResultOk &&
                       c->vtbl->setActive(c, 1) == abi::kResultOk && a->vtbl->setProcessing(a, 1) == abi::kResultOk;
  abihost::ProcessBlock block(2, 2, kSamples, 0.5f);
  block.in = {testInput(), testInput()};
  const bool processed = started && a->vtbl->process(a, block.bind()) == abi::kResultOk;
  // Shut-down mirrors set-up in reverse and is attempted even when the start or the block was
  // refused.
  const bool stopped = a->vtbl->setProcessing(a, 0) == abi::kResultOk && c->vtbl->setActive(c, 0) == abi::kResultOk &&
                       c->vtbl->terminate(c) == abi::kResultOk;
  if (!processed || !stopped) {
    ADD_FAILURE() << b.name << ": the session was refused";
    return {};
  }
  std::vector<float> out = block.out[0];
  out.insert(out.end(), block.out[1].begin(), block.out[1].end());
  return out;
}

std::vector<float> processOneBlock(void* handle, const BundleUnderTest& b) {
  abihost::Instance instance(b.classIdentifier, handle);
  // The instance is a local, destroyed on return, so it is gone before the caller can exit the
  // module or close the library.
  return runSession(instance, b);
}

void expectShaped(const BundleUnderTest& b, const std::vector<float>& out) {
  const std::vector<float>& in = testInput();
  ASSERT_EQ(out.size(), 2 * in.size()) << b.name;
  for (size_t i = 0; i < out.size(); ++i) {
    // The second channel follows the first, so output 300 is checked against input 300 - 256 = 44.
    const float x = in[i % in.size()];
    ASSERT_EQ(out[i], b.expected(x)) << b.name << ": sample " << i << ", input " << x;
  }
}

bool mapped(const char* path) {
  char resolved[PATH_MAX];
  // The kernel lists resolved paths, so links and relative parts must go first; a path that can't
  // be resolved is searched for as given.
  const std::string wanted = realpath(path, resolved) != nullptr ? resolved : path;
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    // The path ends its line, hence the suffix match; the size test keeps the unsigned subtraction
    // from wrapping on lines shorter than the path.
    if (line.size() >= wanted.size() && line.compare(line.size() - wanted.size(), wanted.size(), wanted) == 0)
      return true;
  }
  return false;
}

HeapInUse heapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return {m.uordblks, m.hblkhd};
}

}  // namespace unloadhost
