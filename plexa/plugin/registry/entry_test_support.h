#pragma once
// Test-only helpers for the class registry, component table and entry
// points: plug-in classes made from a function, and a stand-in for the
// host-facing object layer.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "plexa/framework/plugin/info.h"
#include "plexa/framework/plugin/processor.h"
#include "plexa/plugin/core/component_impl.h"
#include "plexa/plugin/core/test_processor.h"
#include "plexa/plugin/registry/class_registry.h"
#include "plexa/plugin/registry/component_table.h"

namespace plexa::plugin::testing {

class FunctionPlugin final : public Plugin {
 public:
  FunctionPlugin(framework::Info info, std::function<std::unique_ptr<framework::Processor>()> make)
      : info(std::move(info)), make(std::move(make)) {}

  std::unique_ptr<framework::Processor> CreateProcessor() override { return make ? make() : nullptr; }
  framework::Info GetInfo() override { return info; }

 private:
  framework::Info info;
  std::function<std::unique_ptr<framework::Processor>()> make;
};

inline std::shared_ptr<Plugin> pluginWithId(const std::string& id, const std::string& name = "Test") {
  return std::make_shared<FunctionPlugin>(framework::Info{id, name, "1.0.0", "Plexa", "Fx"},
                                          [] { return std::make_unique<TestProcessor>(); });
}

// A processor that tells a flag when it is destroyed.
class WatchedProcessor final : public TestProcessor {
 public:
  explicit WatchedProcessor(std::shared_ptr<std::atomic<bool>> destroyed) : destroyed(std::move(destroyed)) {}
  ~WatchedProcessor() override { destroyed->store(true); }

 private:
  std::shared_ptr<std::atomic<bool>> destroyed;
};

inline std::unique_ptr<componentWrapper> newWrapper(std::unique_ptr<framework::Processor> processor = nullptr) {
  if (processor == nullptr) processor = std::make_unique<TestProcessor>();
  return std::make_unique<componentWrapper>(std::make_unique<componentImpl>(std::move(processor)));
}

}  // namespace plexa::plugin::testing
