#pragma once
// The portable codelets from 4 to 65536 points (but 16 and 32) by family:
// the table's members of each, with the twiddle entries they never read and
// what they leave in scratch, as the rows the shared checks and each
// family's own tests run.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <type_traits>
#include <vector>

#include "tessel/internal/kernels/permutation_tables.h"
#include "tests/support/fft_models/portable_codelet_test_support.h"

namespace tessel::kernels::portable_test {

enum class Family {
  Dit4,
  Dit8,
  Dit64Radix2,
  Dit64Radix4,
  Radix2,
  Radix4,
  Radix4Then2,
  Dit512Radix8,
  Mixed16x32,
  Mixed32x32,
};

namespace families_detail {

// The two-factor codelets read twiddle[(n/32)k] in the 32-point combines and
// the products of the two digit ranges between the steps.
inline std::vector<std::int64_t> unreadTwoFactor(std::int64_t n, std::int64_t rows, std::int64_t columns) {
  std::set<std::int64_t> read;
  for (std::int64_t k = 0; k < 16; ++k) read.insert((n / 32) * k);
  for (std::int64_t c = 0; c < rows; ++c) {
    for (std::int64_t r = 0; r < columns; ++r) read.insert(c * r);
  }
  return unreadOf(read, n);
}

// 64-point radix 4: stage 2 reads twiddle[0, 4, 8, 12, 16, 24, 36], stage 3
// twiddle[j], [2j], [3j] for j < 16.
inline std::vector<std::int64_t> unreadRadix4Of64() {
  std::set<std::int64_t> read = {0, 4, 8, 12, 16, 24, 36};
  for (std::int64_t j = 0; j < 16; ++j) read.insert({j, 2 * j, 3 * j});
  return unreadOf(read, 64);
}

// 512-point radix 8: the rotation factors twiddle[64], [128], [192];
// twiddle[8*m*j] (j < 8) in stage 2 and twiddle[m*j] (j < 64) in stage 3,
// m = 1 .. 7.
inline std::vector<std::int64_t> unreadRadix8Of512() {
  std::set<std::int64_t> read = {64, 128, 192};
  for (std::int64_t m = 1; m <= 7; ++m) {
    for (std::int64_t j = 0; j < 8; ++j) read.insert(8 * m * j);
    for (std::int64_t j = 0; j < 64; ++j) read.insert(m * j);
  }
  return unreadOf(read, 512);
}

// Radix-4 stages of span 16 .. last, then (radix 4 then 2) the radix-2
// stage reading k < N/2.
inline std::vector<std::int64_t> unreadRadix4(std::int64_t n, bool thenRadix2) {
  std::set<std::int64_t> read;
  addRadix4Reads(read, n, 16, thenRadix2 ? n / 2 : n);
  if (thenRadix2) {
    for (std::int64_t k = 0; k < n / 2; ++k) read.insert(k);
  }
  return unreadOf(read, n);
}

}  // namespace families_detail

template <typename C>
std::vector<Row<C>> familyRows(Family family) {
  namespace d = families_detail;
  constexpr ScratchAfter untouched = ScratchAfter::Untouched, same = ScratchAfter::SameAsDst,
                         unscaled = ScratchAfter::UnscaledDst, written = ScratchAfter::Written;
  std::vector<Row<C>> rows;
  const auto take = [&rows](std::vector<Row<C>> more) { rows.insert(rows.end(), more.begin(), more.end()); };
  switch (family) {
    case Family::Dit4: take(tableRows<C>("radix4", 4, 4)); break;
    case Family::Dit8:
      for (const char* variant : {"radix2", "mixedradix", "radix8"}) take(tableRows<C>(variant, 8, 8));
      break;
    case Family::Dit64Radix2: take(tableRows<C>("radix2", 64, 64)); break;
    case Family::Dit64Radix4: take(tableRows<C>("radix4", 64, 64)); break;
    case Family::Radix2: take(tableRows<C>("radix2", 128)); break;
    case Family::Radix4: take(tableRows<C>("radix4", 256)); break;
    case Family::Radix4Then2: take(tableRows<C>("radix4_then2", 128)); break;
    case Family::Dit512Radix8: take(tableRows<C>("radix8", 512, 512)); break;
    case Family::Mixed16x32: take(tableRows<C>("radix16x32")); break;
    case Family::Mixed32x32: take(tableRows<C>("radix32x32")); break;
  }
  for (Row<C>& row : rows) {
    const std::int64_t n = row.n;
    switch (family) {
      case Family::Dit4:  // no entry read; the table's length is still checked
        row.unreadTwiddles = {0, 1, 2, 3};
        row.inPlace = same;
        break;
      case Family::Dit8:
        row.unreadTwiddles = {0, 4, 5, 6, 7};
        row.inPlace = unscaled;
        break;
      case Family::Dit64Radix2:  // twiddle[1..31] only
        row.unreadTwiddles = unreadAbove(31, 64, {0});
        row.inPlace = same;
        break;
      case Family::Dit64Radix4:
        row.unreadTwiddles = d::unreadRadix4Of64();
        row.inPlace = unscaled;
        break;
      case Family::Radix2:  // twiddle[0 .. N/2) only
        row.unreadTwiddles = unreadAbove(n / 2 - 1, n);
        row.inPlace = unscaled;
        break;
      case Family::Radix4:
        // Up to 4096 points scratch is untouched out of place and holds the
        // unscaled result in place. From 16384 points the inverse scales
        // inside the last stage: in place scratch holds the result itself.
        // The double 16384-point and the 65536-point members run through
        // scratch out of place as well.
        row.unreadTwiddles = d::unreadRadix4(n, false);
        row.outOfPlace = n == 65536 || (n == 16384 && std::is_same_v<C, Complex128>) ? written : untouched;
        row.inPlace = n == 65536 ? written : n == 16384 ? same : unscaled;
        break;
      case Family::Radix4Then2:  // 128 and 32768 points run through scratch on every call
        row.unreadTwiddles = d::unreadRadix4(n, true);
        row.outOfPlace = n == 128 || n == 32768 ? written : untouched;
        row.inPlace = n == 128 || n == 32768 ? written : unscaled;
        break;
      case Family::Dit512Radix8:
        row.unreadTwiddles = d::unreadRadix8Of512();
        row.inPlace = unscaled;
        break;
      case Family::Mixed16x32:  // the inverse's j*i (j < 32, i < 16) is the same set
        row.unreadTwiddles = d::unreadTwoFactor(512, 16, 32);
        row.outOfPlace = row.inPlace = written;
        break;
      case Family::Mixed32x32:  // the inverse ends with the copy of scratch into dst
        row.unreadTwiddles = d::unreadTwoFactor(1024, 32, 32);
        row.outOfPlace = row.inPlace = row.inverse ? same : written;
        break;
    }
  }
  return rows;
}

// The fixture of a family's own typed tests, over both precisions.
template <typename C>
class FamilyTest : public ::testing::Test {
 protected:
  void SetUp() override { InitializePermutationTables(); }
};
using Precisions = ::testing::Types<Complex64, Complex128>;

}  // namespace tessel::kernels::portable_test
