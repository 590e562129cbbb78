/*
 * Hands a product's vendor record and plug-in classes to the binding, reporting failure as a value
 * or an exception.
 */
#include "sundrift/internal/product/product.h"

#include "base/format.h"

namespace sundrift::product {

base::Error Product::Register() const {
  if (Plugins.empty()) return {};
  if (!Vendor.empty() || !URL.empty() || !Email.empty()) {
    // All three fields are passed even if only one is set.
    plexa::plugin::SetFactoryInfo({.Vendor = Vendor, .URL = URL, .Email = Email});
  }
  if (base::Error err = plexa::plugin::RegisterClasses(Plugins); err.failed()) {
    return base::errorf("%s: %w", Name, err);
  }
  return {};
}

void Product::MustRegister() const {
  if (base::Error err = Register(); err.failed()) throw RegistrationFailure(std::move(err));
}

}  // namespace sundrift::product
