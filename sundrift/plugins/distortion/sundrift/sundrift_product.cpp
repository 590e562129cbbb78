/*
 * Fills in the vendor record, then adds one class per entry of the editions table, so a position
 * in that table is at once the edition number and the place in the registration order.
 */
#include "sundrift/plugins/distortion/sundrift/sundrift_product.h"

#include <cstddef>
#include <cstdint>
#include <memory>

#include "sundrift/plugins/distortion/sundrift/editions.h"
#include "sundrift/plugins/distortion/sundrift/shaper_class.h"

namespace sundrift {

product::Product sundriftProduct() {
  product::Product p{
      .Name = "Sundrift",
      .Vendor = "Quillon",
      .URL = kVendorURL,
      .Email = "",
      .Plugins = {},
  };
  for (std::size_t edition = 0; edition < kEditions.size(); ++edition)
    p.Plugins.push_back(std::make_shared<shaperClass>(static_cast<std::uint8_t>(edition)));
  return p;
}

}  // namespace sundrift
