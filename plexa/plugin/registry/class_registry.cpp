#include "plexa/plugin/registry/class_registry.h"

#include <atomic>
#include <mutex>

#include "base/format.h"

namespace plexa::plugin {

namespace {

// Every list and record published stays alive until the module's last
// exit: a reader may still hold one that a later registration replaced.
template <typename T>
class publishedValue {
 public:
  const T* load() const { return current_.load(std::memory_order_acquire); }

  void publish(T value) {
    std::lock_guard lock(mu_);
    if (retained_ == nullptr) retained_ = new std::vector<std::unique_ptr<const T>>();
    retained_->push_back(std::make_unique<const T>(std::move(value)));
    current_.store(retained_->back().get(), std::memory_order_release);
  }

  // Back to nothing published, every value freed.
  void clear() {
    std::lock_guard lock(mu_);
    current_.store(nullptr, std::memory_order_release);
    delete retained_;
    retained_ = nullptr;
  }

 private:
  std::atomic<const T*> current_{nullptr};
  std::mutex mu_;
  // Freed only by clear(), never by a static destructor: a reader on another
  // thread may still hold a value while the process exits.
  std::vector<std::unique_ptr<const T>>* retained_ = nullptr;
};

publishedValue<std::vector<factoryClass>> factoryClasses;
publishedValue<FactoryInfo> factoryInfo;

}  // namespace

base::Error RegisterClasses(const std::vector<std::shared_ptr<Plugin>>& plugins) {
  if (plugins.empty()) return base::Error::message("register classes: at least one plugin is required");
  std::vector<factoryClass> classes;
  classes.reserve(plugins.size());
  for (size_t i = 0; i < plugins.size(); ++i) {
    const std::shared_ptr<Plugin>& plugin = plugins[i];
    if (plugin == nullptr) return base::errorf("register class %d: plugin is nil", i);
    framework::Info info = plugin->GetInfo();
    if (base::Error err = info.ValidateUID(); err.failed()) return base::errorf("register class %d: %w", i, err);
    framework::ClassID cid = info.UID();
    for (const factoryClass& earlier : classes) {
      if (earlier.cid == cid) return base::errorf("register class %d: duplicate class ID for %q", i, info.ID);
    }
    classes.push_back(factoryClass{plugin, cid, info.Name});
  }
  factoryClasses.publish(std::move(classes));
  return {};
}

const std::vector<factoryClass>& registeredClasses() {
  static const std::vector<factoryClass> none;
  const std::vector<factoryClass>* classes = factoryClasses.load();
  return classes != nullptr ? *classes : none;
}

void SetFactoryInfo(FactoryInfo info) { factoryInfo.publish(std::move(info)); }

const FactoryInfo& globalFactoryInfo() {
  static const FactoryInfo framework{"Plexa", "https://plexa-audio.org", "framework@plexa-audio.org"};
  const FactoryInfo* info = factoryInfo.load();
  return info != nullptr ? *info : framework;
}

void releaseClassRegistry() {
  factoryClasses.clear();
  factoryInfo.clear();
}

}  // namespace plexa::plugin
