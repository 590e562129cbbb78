/*
 * Supplies the parts of the shared helpers that need no inlining: the logarithm in the error
 * bound, the text of failure messages and the canary for each element type.
 */
#include "tests/support/fft_conformance/detail.h"

#include <bit>
#include <limits>
#include <sstream>

namespace tessel::conformance::detail {

int CeilLog2(std::int64_t n) {
  // Counts doublings until the power reaches n: n = 5 passes 1, 2 and 4, stops at 8 and gives 3.
  int bits = 0;
  while ((std::int64_t{1} << bits) < n) ++bits;
  return bits > 0 ? bits : 1;
}

template <typename C>
std::string Describe(const Subject<C>& s) {
  std::ostringstream out;
  out << s.name << " (n=" << s.n << ", " << (s.inverse ? "inverse" : "forward") << ", "
      << (sizeof(RealOfT<C>) == 4 ? "Complex64" : "Complex128") << ")";
  return out.str();
}

std::string Format(long double v) {
  std::ostringstream out;
  // Seventeen digits tell any two doubles apart.
  out.precision(std::numeric_limits<double>::max_digits10);
  out << v;
  return out.str();
}

std::string Format(LongComplex v) {
  std::ostringstream out;
  out << "(" << Format(v.real()) << ", " << Format(v.imag()) << ")";
  return out.str();
}

template <>
Complex64 Canary<Complex64>() {
  const float v = std::bit_cast<float>(std::uint32_t{0x7FC0A5A5});
  return {v, v};
}

template <>
Complex128 Canary<Complex128>() {
  const double v = std::bit_cast<double>(std::uint64_t{0x7FF8A5A5A5A5A5A5});
  return {v, v};
}

template std::string Describe(const Subject<Complex64>&);
template std::string Describe(const Subject<Complex128>&);

}  // namespace tessel::conformance::detail
