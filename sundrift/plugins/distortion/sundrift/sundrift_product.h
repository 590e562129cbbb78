#pragma once
// The effect's product: the vendor record and the three classes, edition 0,
// 1 and 2 in that order, that the library registers while it loads.

#include "sundrift/internal/product/product.h"

namespace sundrift {

inline constexpr const char* kVendorURL = "https://quillon.example";

product::Product sundriftProduct();

}  // namespace sundrift
