/*
 * Compares lengths and dither positions with their contracts and throws on the first violation.
 */
#include "vantor/internal/registry/contract.h"

#include <string>

#include "vantor/internal/registry/op_entry.h"

namespace vantor::registry {

LengthMismatch::LengthMismatch() : std::logic_error("vantor: slice length mismatch") {}

void requireSameLength(std::size_t first, std::initializer_list<std::size_t> others) {
  // An empty list passes; with first = 5 and others = {5, 6}, the second comparison throws.
  for (std::size_t n : others) {
    if (n != first) throw LengthMismatch();
  }
}

void requireDitherIndex(int index) {
  if (index < 0 || index >= kDitherStateWords) {
    throw std::out_of_range("vantor: dither index " + std::to_string(index) +
                            " out of range [0, 64)");
  }
}

}  // namespace vantor::registry
