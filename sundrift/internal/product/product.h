#pragma once
// A product: the vendor record reported to hosts and the plug-in classes it
// registers with the binding while the library loads.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/error.h"
#include "plexa/plugin/registry/class_registry.h"

namespace sundrift::product {

struct Product {
  std::string Name;  // used in error messages
  std::string Vendor;
  std::string URL;
  std::string Email;
  std::vector<std::shared_ptr<plexa::plugin::Plugin>> Plugins;

  // Without plug-ins: nothing happens. Otherwise a vendor record with any
  // field set replaces the one reported to hosts (also when the
  // registration then fails), and the classes replace the registered ones,
  // all or nothing. A failure is "<Name>: <registry's error>", wrapping it.
  base::Error Register() const;
  // Register, with a failure thrown as RegistrationFailure.
  void MustRegister() const;
};

// What MustRegister throws: the library can't offer its classes.
class RegistrationFailure : public std::runtime_error {
 public:
  explicit RegistrationFailure(base::Error err) : std::runtime_error(err.text()), err(std::move(err)) {}
  const base::Error& error() const { return err; }

 private:
  base::Error err;
};

}  // namespace sundrift::product
