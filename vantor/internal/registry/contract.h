#pragma once
// The contract checks every vector-math operation makes before it touches an
// element. A broken contract is a programming error and throws.

#include <cstddef>
#include <initializer_list>
#include <stdexcept>

namespace vantor::registry {

// The arrays of one operation differ in length.
class LengthMismatch : public std::logic_error {
 public:
  LengthMismatch();
};

// Throws LengthMismatch unless every length equals `first`.
void requireSameLength(std::size_t first, std::initializer_list<std::size_t> others);

// Throws std::out_of_range unless `index` is a valid dither position (0..63).
void requireDitherIndex(int index);

}  // namespace vantor::registry
