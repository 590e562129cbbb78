/*
 * Drives the linked plug-in module through its factory and interface tables. The factory is
 * fetched once, on first use, and shared by all instances; each instance is created, initialised
 * and then asked for its other two interfaces. Any refusal aborts through fail(), so a constructed
 * object holds three usable pointers.
 */
#include "fuzz/hosted_plugin.h"

#include <cstdio>
#include <cstdlib>

#include "plexa/plugin/cbridge/module_entry.h"

namespace sundrift::fuzz {

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "hosted plug-in: %s\n", what);
  std::abort();
}

abi::IPluginFactory* factory() {
  static abi::IPluginFactory* f = [] {
    // ModuleEntry has to succeed before the factory is requested.
    if (!plexa::plugin::cbridge::ModuleEntry(nullptr)) fail("ModuleEntry refused");
    auto* made = static_cast<abi::IPluginFactory*>(plexa::plugin::cbridge::GetPluginFactory());
    if (made == nullptr) fail("no factory");
    return made;
  }();
  return f;
}

// Interface must be the type that iid names, since the cast from void* checks nothing. The
// reference obtained is released in the destructor.
template <typename Interface>
Interface* query(abi::IComponent* component, const abi::InterfaceID& iid) {
  void* obj = nullptr;
  if (component->vtbl->unknown.queryInterface(component, iid.data(), &obj) != abi::kResultOk || obj == nullptr)
    fail("interface missing");
  return static_cast<Interface*>(obj);
}

}  // namespace

int32_t HostedPlugin::classCount() { return factory()->vtbl->countClasses(factory()); }

HostedPlugin::HostedPlugin(int32_t classIndex) {
  abi::IPluginFactory* f = factory();
  abi::PClassInfo info{};
  if (f->vtbl->getClassInfo(f, classIndex, &info) != abi::kResultOk) fail("no such class");
  void* obj = nullptr;
  if (f->vtbl->createInstance(f, reinterpret_cast<const char*>(info.cid), abi::IIDIComponent.data(), &obj) !=
          abi::kResultOk ||
      obj == nullptr)
    fail("createInstance failed");
  component = static_cast<abi::IComponent*>(obj);
  if (component->vtbl->initialize(component, nullptr) != abi::kResultOk) fail("initialize failed");
  processor = query<abi::IAudioProcessor>(component, abi::IIDIAudioProcessor);
  controller = query<abi::IEditController>(component, abi::IIDIEditController);
  const int32_t count = controller->vtbl->getParameterCount(controller);
  for (int32_t i = 0; i < count; ++i) {
    abi::ParameterInfo p{};
    if (controller->vtbl->getParameterInfo(controller, i, &p) != abi::kResultOk) fail("getParameterInfo failed");
    ids.push_back(p.id);
  }
}

// The two queried interfaces are released before terminate, and the component's own reference goes
// last because terminate is still called through it.
HostedPlugin::~HostedPlugin() {
  controller->vtbl->unknown.release(controller);
  processor->vtbl->unknown.release(processor);
  component->vtbl->terminate(component);
  component->vtbl->unknown.release(component);
}

}  // namespace sundrift::fuzz
