/*
 * Loads a plug-in library with dlopen and gives tests the factory and instances a host would get
 * from it. The test bundle is opened on first use and its handle shared by later calls. Symbol
 * lookups record a test failure when a name is missing. Instance creates its object through a
 * temporary Factory, then queries it for the other two interfaces, and its three references are
 * given back together.
 */
#include "tests/host/abi_host/loaded_bundle.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "base/md5.h"
#include "tests/host/local_function.h"

namespace abihost {

void* openBundle(const char* path) {
  void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    ADD_FAILURE() << "dlopen " << path << ": " << dlerror();
    return nullptr;
  }
  auto* entry = reinterpret_cast<bool (*)(void*)>(dlsym(handle, "ModuleEntry"));
  if (entry == nullptr || !entry(handle)) ADD_FAILURE() << "ModuleEntry missing or refused";
  return handle;
}

void* bundleHandle() {
  // Opened once; a failed load is remembered as null and not tried again.
  static void* handle = openBundle(PLEXA_TEST_BUNDLE);
  return handle;
}

void* bundleSymbol(const char* name, void* handle) {
  // The null check matters because on Linux dlsym treats a null handle as a search of the whole
  // process.
  void* symbol = handle != nullptr ? dlsym(handle, name) : nullptr;
  if (symbol == nullptr) ADD_FAILURE() << "bundle does not export " << name;
  return symbol;
}

void* bundleLocalFunction(const char* name) {
  void* function = testhost::localFunction(bundleHandle(), name);
  if (function == nullptr) ADD_FAILURE() << "bundle has no function " << name;
  return function;
}

std::string classIdOf(const std::string& id) {
  auto digest = base::md5(id);
  // Keeps the low four bits and sets the high ones to 4: 0xC7 becomes 0x47.
  digest[6] = static_cast<uint8_t>((digest[6] & 0x0F) | 0x40);
  // Keeps the low six bits and sets the top two to 10: 0xFF becomes 0xBF.
  digest[8] = static_cast<uint8_t>((digest[8] & 0x3F) | 0x80);
  // The length is passed because the digest may contain zero bytes.
  return std::string(reinterpret_cast<const char*>(digest.data()), digest.size());
}

Factory::Factory(void* handle)
    : factory(static_cast<abi::IPluginFactory*>(exported<void*()>("GetPluginFactory", handle)())) {
  if (factory == nullptr) ADD_FAILURE() << "GetPluginFactory gave none";
}

Factory::~Factory() {
  if (factory != nullptr) factory->vtbl->unknown.release(factory);
}

Instance::Instance(const char* classIdentifier, void* handle) {
  Factory factory(handle);
  if (factory.get() == nullptr) return;
  std::string cid = classIdOf(classIdentifier);
  void* obj = nullptr;
  if (factory->createInstance(factory.get(), cid.data(), abi::IIDIComponent.data(), &obj) != abi::kResultOk) {
    ADD_FAILURE() << "createInstance refused " << classIdentifier;
    return;
  }
  component = static_cast<abi::IComponent*>(obj);
  if (component->vtbl->unknown.queryInterface(component, abi::IIDIAudioProcessor.data(), &obj) == abi::kResultOk) {
    audio = static_cast<abi::IAudioProcessor*>(obj);
  }
  if (component->vtbl->unknown.queryInterface(component, abi::IIDIEditController.data(), &obj) == abi::kResultOk) {
    controller = static_cast<abi::IEditController*>(obj);
  }
}

// Clearing the pointers lets the destructor run after an explicit release without dropping
// references twice.
void Instance::release() {
  if (controller != nullptr) controller->vtbl->unknown.release(controller);
  if (audio != nullptr) audio->vtbl->unknown.release(audio);
  if (component != nullptr) component->vtbl->unknown.release(component);
  controller = nullptr;
  audio = nullptr;
  component = nullptr;
}

Instance::~Instance() { release(); }

}  // namespace abihost
