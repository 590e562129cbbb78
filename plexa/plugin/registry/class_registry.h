#pragma once
// The plug-in classes that the factory offers and the vendor record it
// reports. Both are written while the library loads and read lock-free until
// the module's last exit.

#include <memory>
#include <string>
#include <vector>

#include "base/error.h"
#include "plexa/framework/plugin/info.h"
#include "plexa/framework/plugin/processor.h"

namespace plexa::plugin {

// One class a host can instantiate.
class Plugin {
 public:
  virtual ~Plugin() = default;
  // A new processor for one instance, or none.
  virtual std::unique_ptr<framework::Processor> CreateProcessor() = 0;
  virtual framework::Info GetInfo() = 0;
};

struct factoryClass {
  std::shared_ptr<Plugin> plugin;
  framework::ClassID cid;
  std::string name;  // the class's Name at registration
};

struct FactoryInfo {
  std::string Vendor;
  std::string URL;
  std::string Email;
};

// Replaces the class list, all or nothing: on error the list in force stays.
base::Error RegisterClasses(const std::vector<std::shared_ptr<Plugin>>& plugins);

// The registered classes in registration order; an empty list before the
// first successful registration. The list stays valid until
// releaseClassRegistry().
const std::vector<factoryClass>& registeredClasses();

// Replaces the vendor record reported to hosts.
void SetFactoryInfo(FactoryInfo info);
// "Plexa" and the framework's own address until a product sets its own.
const FactoryInfo& globalFactoryInfo();

// Forgets the classes and the vendor record and frees every list and record
// published, as at the module's last exit; the next registration starts
// afresh. Nothing may still read them (no instance, no call in progress).
void releaseClassRegistry();

}  // namespace plexa::plugin
