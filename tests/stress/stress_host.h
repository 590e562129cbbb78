#pragma once
// A host for stress runs: loads a built bundle with dlopen and drives it only
// through its exported functions and interface tables; whether instances
// are left over is asked of the bundle's inside (tests/host/local_function.h).
// What the tests need to know about a class (buses, parameters, programs) is
// asked of the bundle.
//
// Thread use: a Bundle and a ClassInfo are read-only once made; each
// Instance, BlockBuffers and Rng belongs to one thread unless a test says
// otherwise.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "plexa/vst3/abi.h"

namespace stress {

namespace abi = plexa::vst3::abi;

// The bundles this build made, by name ("PlexaTestGain", "Sundrift").
struct BundlePath {
  std::string name;
  std::string library;
};
std::vector<BundlePath> builtBundles();

struct ParameterSpec {
  abi::ParamID id = 0;
  int32_t stepCount = 0;
  int32_t flags = 0;
  double defaultValue = 0;
  bool isProgram() const { return (flags & abi::kIsProgramChange) != 0; }
};

struct ClassInfo {
  std::string cid;  // 16 bytes
  std::string name;
  int32_t inputChannels = 0;   // of audio input bus 0; 0 without one
  int32_t outputChannels = 0;  // of audio output bus 0
  int32_t eventInputs = 0;
  int32_t eventOutputs = 0;
  std::vector<ParameterSpec> parameters;  // in the controller's order
  int32_t programCount = 0;               // of the one program list; 0 without IUnitInfo
  bool hasProgramParameter() const;
  const ParameterSpec* programParameter() const;
};

// One loaded bundle; loaded and entered once per process, never unloaded.
class Bundle {
 public:
  static Bundle& load(const BundlePath& path);

  const std::string& name() const { return name_; }
  // A fresh factory reference (GetPluginFactory); none when it failed.
  abi::IPluginFactory* acquireFactory() const;
  // The core entry point GoComponentGetBusCount (instance id, media type,
  // direction), which the bundle keeps to itself; null when not found.
  using BusCount = int32_t (*)(uintptr_t, int32_t, int32_t);
  BusCount busCount() const { return busCount_; }
  // Every class of the factory, asked once at load.
  const std::vector<ClassInfo>& classes() const { return classes_; }
  // Parameters that automation may move: the test bundle's "Fail" switch is
  // left alone, it makes the processor throw on purpose.
  bool automatable(const ClassInfo& c, const ParameterSpec& p) const;

  // Ids handed out so far; kept as the highest seen.
  void noteId(uintptr_t id);
  uintptr_t highestId() const { return highestId_.load(); }
  // True when no id from 1 to the highest seen finds a live instance.
  bool tableEmpty() const;
  // The count of a freshly fetched factory, which is 1 when every reference
  // to the shared one was dropped.
  uint32_t freshFactoryCount() const;

 private:
  Bundle(std::string name, void* handle);
  void discover();

  std::string name_;
  void* handle_;
  void* (*getFactory_)() = nullptr;
  BusCount busCount_ = nullptr;
  std::vector<ClassInfo> classes_;
  std::atomic<uintptr_t> highestId_{0};
};

// One instance held through IComponent, IAudioProcessor and IEditController.
class Instance {
 public:
  // Through a factory reference of its own, released before this returns
  // unless `factory` is given.
  Instance(Bundle& bundle, const ClassInfo& cls, abi::IPluginFactory* factory = nullptr);
  ~Instance();
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  bool ok() const { return component != nullptr && audio != nullptr && controller != nullptr; }
  uintptr_t id() const;
  // initialize, arrangements, setup (block size, 48 kHz), activation and
  // processing on; false when any step refused.
  bool start(int32_t maxBlock);
  // processing off, deactivation, terminate; false when any step refused.
  bool stop();
  // Drops every reference (the final release).
  void release();
  // The shared count, read through addRef and release.
  uint32_t count() const;

  const ClassInfo* cls;
  abi::IComponent* component = nullptr;
  abi::IAudioProcessor* audio = nullptr;
  abi::IEditController* controller = nullptr;
};

// A small, fast generator; one per thread.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint64_t next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return s;
  }
  uint32_t below(uint32_t n) { return n == 0 ? 0 : static_cast<uint32_t>(next() % n); }
  // Uniform in [-1, 1).
  float signal() { return static_cast<float>(static_cast<double>(next() >> 11) * 0x1p-52 - 1.0); }

 private:
  uint64_t s;
};

// The normalised values tests write to every parameter; each stays exact
// through the state blob.
const std::vector<double>& writtenValues();

// Buffers and records of one host block, for one class.
struct BlockBuffers {
  BlockBuffers(const ClassInfo& cls, int32_t frames);
  BlockBuffers(const BlockBuffers&) = delete;
  BlockBuffers& operator=(const BlockBuffers&) = delete;

  // Fresh random input, the output set to the sentinel 0.
  void refill(Rng& rng);
  // Every output sample finite and within `bound`.
  bool outputFinite(float bound) const;

  int32_t frames;
  std::vector<std::vector<float>> in, out;
  std::vector<float*> inPtrs, outPtrs;
  abi::AudioBusBuffers inBus{};
  abi::AudioBusBuffers outBus{};
  abi::ProcessData data{};
};

// One block through `instance` with random parameter points (ids and
// values from the automatable parameters and writtenValues) and, when the
// class takes notes, random note events; checks the output and the notes
// that came back. Answers the failure text, empty when all was right.
std::string runRandomBlock(const Bundle& bundle, Instance& instance, BlockBuffers& block, Rng& rng);

// The parameter state blob as the binding writes it.
struct StateBlob {
  bool valid = false;
  std::vector<std::pair<uint32_t, double>> values;
};
StateBlob parseState(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> makeState(const std::vector<std::pair<uint32_t, double>>& values);

// getState / setState through a host stream.
bool saveState(abi::IComponent* component, std::vector<uint8_t>& bytes);
bool loadState(abi::IComponent* component, const std::vector<uint8_t>& bytes);

// The values each parameter of `cls` can show after any of the writes the
// tests make (writtenValues through the controller, automation and state
// loads, the programs, the defaults): found on a fresh instance, one write
// at a time.
std::map<abi::ParamID, std::set<double>> reachableValues(Bundle& bundle, const ClassInfo& cls);

// How many rounds a loop runs: `full` normally, fewer under ThreadSanitizer.
int rounds(int full);
// A deadline that bounds every loop of one test.
std::chrono::steady_clock::time_point deadline(double seconds);

}  // namespace stress
