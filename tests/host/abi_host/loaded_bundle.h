#pragma once
// The test bundle as a host sees it: loaded once with dlopen, entered with
// ModuleEntry, its factory fetched through GetPluginFactory, instances made
// through the factory's table. A test that loads bundles itself passes the
// handle openBundle gave it.

#include <cstdint>
#include <cstring>
#include <string>

#include "plexa/vst3/abi.h"

namespace abihost {

namespace abi = plexa::vst3::abi;

// dlopen and ModuleEntry of the library at `path`; none (and a test
// failure) when either fails. The caller ends it with ModuleExit and dlclose.
void* openBundle(const char* path);

// The loaded library; stays loaded for the whole test program.
void* bundleHandle();
// A symbol of a loaded library, by default the test bundle; fails the test
// (and answers none) when missing.
void* bundleSymbol(const char* name, void* handle = bundleHandle());
// A function the bundle keeps to itself (tests/host/local_function.h), for
// looking at its inside; fails the test (and answers none) when missing.
void* bundleLocalFunction(const char* name);

template <typename Function>
Function* exported(const char* name, void* handle = bundleHandle()) {
  return reinterpret_cast<Function*>(bundleSymbol(name, handle));
}

template <typename Function>
Function* internal(const char* name) {
  return reinterpret_cast<Function*>(bundleLocalFunction(name));
}

// The 16-byte class ID of a class identifier: the MD5 digest with the
// version nibble 4 and the variant bits 10.
std::string classIdOf(const std::string& id);

// The count an object's interfaces share, read through addRef and release.
inline uint32_t countOf(abi::FUnknown* object) {
  object->vtbl->addRef(object);
  return object->vtbl->release(object);
}

template <typename Interface>
uint32_t countOf(Interface* object) {
  return countOf(reinterpret_cast<abi::FUnknown*>(object));
}

// One word of a host-facing object, by byte offset.
inline uintptr_t wordAt(const void* object, size_t offset) {
  uintptr_t w;
  std::memcpy(&w, static_cast<const unsigned char*>(object) + offset, sizeof w);
  return w;
}

// A factory reference of the test's own.
class Factory {
 public:
  explicit Factory(void* handle = bundleHandle());
  ~Factory();
  Factory(const Factory&) = delete;
  Factory& operator=(const Factory&) = delete;

  abi::IPluginFactory* get() const { return factory; }
  const abi::IPluginFactoryVtbl* operator->() const { return factory->vtbl; }

 private:
  abi::IPluginFactory* factory;
};

// One instance, held through its IComponent, IAudioProcessor and
// IEditController references, all dropped at the end.
class Instance {
 public:
  explicit Instance(const char* classIdentifier, void* handle = bundleHandle());
  ~Instance();
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  bool ok() const { return component != nullptr && audio != nullptr && controller != nullptr; }
  uintptr_t id() const { return wordAt(component, 88); }
  // Drops every reference now (the final release); the instance is gone.
  void release();

  abi::IComponent* component = nullptr;
  abi::IAudioProcessor* audio = nullptr;
  abi::IEditController* controller = nullptr;
};

}  // namespace abihost
