#pragma once
// The radix-r transform of one column of a combine stage, written back into
// the column's array: radix 2 as x0 + x1, x0 - x1, every other radix by its
// butterfly (forward, or inverse when Forward is false; none scales).

#include <array>
#include <cstdint>

#include "tessel/internal/kernels/butterflies.h"
#include "tessel/internal/kernels/complex_arith.h"

namespace tessel::fft {

// The radices a combine stage can execute.
inline constexpr bool isCombineRadix(std::int64_t r) {
  return r == 2 || r == 3 || r == 4 || r == 5 || r == 7 || r == 8 || r == 11;
}

template <bool Forward, int R, typename C>
inline void columnButterfly(std::array<C, R>& x) {
  if constexpr (R == 2) {
    x = {kernels::add(x[0], x[1]), kernels::sub(x[0], x[1])};
  } else if constexpr (R == 3) {
    x = kernels::radix3Butterfly<Forward>(x[0], x[1], x[2]);
  } else if constexpr (R == 4) {
    x = kernels::radix4Butterfly<Forward>(x[0], x[1], x[2], x[3]);
  } else if constexpr (R == 8) {
    x = kernels::radix8Butterfly<Forward>(x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7]);
  } else {
    static_assert(R == 5 || R == 7 || R == 11);
    x = kernels::oddRadixRecombine<Forward, R>(kernels::oddRadixCore<R>(x));
  }
}

// Calls f.template operator()<R>() for the stage radix r, one instantiation
// per radix; answers false, calling nothing, for a radix no stage executes.
template <typename F>
inline bool withCombineRadix(std::int64_t r, F&& f) {
  switch (r) {
    case 2: f.template operator()<2>(); return true;
    case 3: f.template operator()<3>(); return true;
    case 4: f.template operator()<4>(); return true;
    case 5: f.template operator()<5>(); return true;
    case 7: f.template operator()<7>(); return true;
    case 8: f.template operator()<8>(); return true;
    case 11: f.template operator()<11>(); return true;
    default: return false;
  }
}

}  // namespace tessel::fft
