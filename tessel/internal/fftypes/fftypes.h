#pragma once
// The vocabulary every part of the FFT library shares: complex element types,
// the codelet function shape, kernel kinds and instruction-set levels, and
// the one way an internal contract violation ends the process.

#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

namespace tessel {

// Complex elements, real part first. Products are written out by hand
// ((ac - bd) + i(ad + bc)); std::complex's operators give other Inf/NaN
// results and are never used on these.
struct Complex64 {
  float re;
  float im;
  friend bool operator==(const Complex64&, const Complex64&) = default;
};
struct Complex128 {
  double re;
  double im;
  friend bool operator==(const Complex128&, const Complex128&) = default;
};
static_assert(sizeof(Complex64) == 8 && alignof(Complex64) == 4);
static_assert(sizeof(Complex128) == 16 && alignof(Complex128) == 8);
static_assert(std::is_standard_layout_v<Complex64> && std::is_trivially_copyable_v<Complex64>);
static_assert(std::is_standard_layout_v<Complex128> && std::is_trivially_copyable_v<Complex128>);

// The real type of a complex element type.
template <typename C>
struct RealOf;
template <>
struct RealOf<Complex64> {
  using type = float;
};
template <>
struct RealOf<Complex128> {
  using type = double;
};
template <typename C>
using RealOfT = typename RealOf<C>::type;

// The complex element type of a real type.
template <typename T>
struct ComplexOf;
template <>
struct ComplexOf<float> {
  using type = Complex64;
};
template <>
struct ComplexOf<double> {
  using type = Complex128;
};
template <typename T>
using ComplexOfT = typename ComplexOf<T>::type;

// A codelet: transforms src into dst (views dst, src, twiddle, scratch) and
// answers whether it did. False means nothing was written to dst.
template <typename C>
using CodeletFunc = bool (*)(std::span<C> dst, std::span<const C> src, std::span<const C> twiddle,
                             std::span<C> scratch);
using CodeletFunc64 = CodeletFunc<Complex64>;
using CodeletFunc128 = CodeletFunc<Complex128>;

// The kind of a codelet.
enum class KernelType : std::int32_t { Core = 0, DIT = 1 };
std::string_view String(KernelType type);

// The instruction-set level a codelet needs; a higher value ranks higher.
enum class SIMDLevel : std::uint8_t { Generic = 0, SSE2 = 1, SSE3 = 2, AVX2 = 3, AVX512 = 4, NEON = 5 };
std::string_view String(SIMDLevel level);

// The algorithm tag of a registry entry.
using KernelStrategy = std::uint32_t;
inline constexpr KernelStrategy KernelDITFallback = 1;
inline constexpr KernelStrategy KernelStockham = 2;
inline constexpr KernelStrategy KernelSixStep = 3;
inline constexpr KernelStrategy KernelBluestein = 5;
inline constexpr KernelStrategy KernelRecursive = 6;
inline constexpr KernelStrategy KernelSplitRadix = 7;
inline constexpr KernelStrategy KernelFourStep = 8;
inline constexpr KernelStrategy KernelMixedRadix = 9;

// An internal contract violation: writes "tessel: <message>" and a newline to
// standard error and aborts. Never returns.
[[noreturn]] void fatal(std::string_view message);

}  // namespace tessel
