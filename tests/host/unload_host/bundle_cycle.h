#pragma once
// What the unload tests share: the bundles they load, one host session of an
// instance (set up, one block processed, shut down, released), the check of
// its output against the bundle's documented arithmetic, and what the
// process can tell from outside: whether a library is still mapped and how
// many heap bytes are in use.

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/host/abi_host/loaded_bundle.h"

namespace unloadhost {

struct BundleUnderTest {
  const char* name;
  const char* path;
  const char* classIdentifier;  // a stereo class of the bundle
  int32_t classCount;
  // The output sample of the class at its defaults for input x.
  float (*expected)(float x);
};

// Sundrift (its "Sundrift" edition) and the framework's test bundle.
const std::vector<BundleUnderTest>& bundles();
void PrintTo(const BundleUnderTest& b, std::ostream* os);

// The block every session processes: a ramp over [-1, 1].
const std::vector<float>& testInput();

// The instance set up at 48 kHz and processing, one stereo block of
// testInput, then processing off, deactivated and terminated. Answers the
// outputs of both channels one after the other; fails the test and answers
// none when a step is refused.
std::vector<float> runSession(abihost::Instance& instance, const BundleUnderTest& b);

// runSession on an instance of the class made through the loaded library's
// factory, every reference released afterwards.
std::vector<float> processOneBlock(void* handle, const BundleUnderTest& b);

// Every output sample is the expected one for its input, exactly.
void expectShaped(const BundleUnderTest& b, const std::vector<float>& out);

// Whether /proc/self/maps lists the file at `path`.
bool mapped(const char* path);

// Heap bytes in use: in chunks of the main heap and in mapped chunks.
struct HeapInUse {
  std::size_t chunks;
  std::size_t mapped;
};
HeapInUse heapInUse();

}  // namespace unloadhost
