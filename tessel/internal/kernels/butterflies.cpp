/*
 * Owns the cosine and sine tables of radix 5, 7 and 11 and fills them at run time. The writable
 * tables stay private here; other code reads them through const references bound to their members.
 * Those references are valid from program start but show zeros until InitializeButterflyTables()
 * has returned.
 */
#include "tessel/internal/kernels/butterflies.h"

#include <mutex>

#include "tessel/internal/math/sincos.h"

namespace tessel::kernels {

namespace {

template <std::size_t H>
struct OddRadixTables {
  std::array<float, H> cos64{};
  std::array<float, H> sin64{};
  std::array<double, H> cos128{};
  std::array<double, H> sin128{};
};

OddRadixTables<2> radix5Tables;
OddRadixTables<3> radix7Tables;
OddRadixTables<5> radix11Tables;

template <std::size_t H>
void fillOddRadixTables(OddRadixTables<H>& tables) {
  constexpr double r = 2 * H + 1;
  for (std::size_t k = 1; k <= H; ++k) {
    // Multiplying before dividing fixes the rounding of the angle: for k = 2 and r = 7 it is
    // 12.566.../7, about 1.795.
    const double angle = (static_cast<double>(k) * 6.283185307179586) / r;
    const math::SinCosValue v = math::SinCos(angle);
    tables.cos128[k - 1] = v.cos;
    tables.sin128[k - 1] = v.sin;
    tables.cos64[k - 1] = static_cast<float>(v.cos);
    tables.sin64[k - 1] = static_cast<float>(v.sin);
  }
}

}  // namespace

const std::array<float, 2>& radix5Cos64 = radix5Tables.cos64;
const std::array<float, 2>& radix5Sin64 = radix5Tables.sin64;
const std::array<double, 2>& radix5Cos128 = radix5Tables.cos128;
const std::array<double, 2>& radix5Sin128 = radix5Tables.sin128;
const std::array<float, 3>& radix7Cos64 = radix7Tables.cos64;
const std::array<float, 3>& radix7Sin64 = radix7Tables.sin64;
const std::array<double, 3>& radix7Cos128 = radix7Tables.cos128;
const std::array<double, 3>& radix7Sin128 = radix7Tables.sin128;
const std::array<float, 5>& radix11Cos64 = radix11Tables.cos64;
const std::array<float, 5>& radix11Sin64 = radix11Tables.sin64;
const std::array<double, 5>& radix11Cos128 = radix11Tables.cos128;
const std::array<double, 5>& radix11Sin128 = radix11Tables.sin128;

void InitializeButterflyTables() {
  // A caller that arrives during the fill waits in call_once, so whoever returns from here sees
  // complete tables.
  static std::once_flag once;
  std::call_once(once, [] {
    fillOddRadixTables(radix5Tables);
    fillOddRadixTables(radix7Tables);
    fillOddRadixTables(radix11Tables);
  });
}

}  // namespace tessel::kernels
