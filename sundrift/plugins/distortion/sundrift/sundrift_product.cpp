#include "sundrift/plugins/distortion/sundrift/sundrift_product.h"

#include <memory>

#include "sundrift/plugins/distortion/sundrift/shaper_class.h"

namespace sundrift {

product::Product sundriftProduct() {
  return {
      .Name = "Sundrift",
      .Vendor = "Quillon",
      .URL = kVendorURL,
      .Email = "",
      .Plugins = {std::make_shared<shaperClass>(0), std::make_shared<shaperClass>(1), std::make_shared<shaperClass>(2)},
  };
}

}  // namespace sundrift
