/*
 * Computes the sines and cosines the codelets multiply by and keeps them in one file-local struct,
 * which other code reads through a const reference. InitializeAVX512CodeletTables runs buildTables
 * under a once flag, which fills the single-precision and then the double-precision part. Each
 * value starts as a double from root; narrow rounds it for the float tables, and setLane writes
 * both parts twice for the split rows. The initialiser must have returned before a codelet reads
 * the tables.
 */
#include "tessel/internal/asm/amd64/avx512/codelet_tables.h"

#include <cstdint>
#include <mutex>

#include "tessel/internal/asm/amd64/constant_pools.h"
#include "tessel/internal/math/sincos.h"

namespace tessel::amd64 {
namespace {

AVX512CodeletTables storage;

// w_s^e by the standard twiddle table's angle.
Complex128 root(std::int64_t e, std::int64_t s) {
  // The product comes before the division: dividing first could round differently and lose the
  // bitwise match with the standard table.
  const double angle = (static_cast<double>(e) * -6.283185307179586) / static_cast<double>(s);
  const math::SinCosValue v = math::SinCos(angle);
  return {v.cos, v.sin};
}

Complex64 narrow(Complex128 w) { return {static_cast<float>(w.re), static_cast<float>(w.im)}; }

void setLane(SplitRow32& row, int lane, Complex64 w) {
  row.re[2 * lane] = row.re[2 * lane + 1] = w.re;
  row.im[2 * lane] = row.im[2 * lane + 1] = w.im;
}

void setLane(SplitRow64& row, int lane, Complex128 w) {
  row.re[2 * lane] = row.re[2 * lane + 1] = w.re;
  row.im[2 * lane] = row.im[2 * lane + 1] = w.im;
}

SplitRow64 scaled(const SplitRow64& row, double factor) {
  SplitRow64 out;
  for (int i = 0; i < 8; ++i) {
    out.re[i] = row.re[i] * factor;
    out.im[i] = row.im[i] * factor;
  }
  return out;
}

void buildSinglePrecision(AVX512CodeletTables& t) {
  for (int j = 0; j < 8; ++j) {
    setLane(t.avx512c64s16_w1, j, narrow(root(j, 16)));
    setLane(t.avx512c64s16_w2, j, narrow(root(j % 4, 8)));
    setLane(t.avx512c64s16_w3, j, narrow(root(j % 2, 4)));
    for (int r = 1; r <= 7; ++r) setLane(t.avx512F32Size64CrossTw[r - 1], j, narrow(root(r * j, 64)));
  }
  // The four leading ones are literals because root(0, 8) would give an imaginary part of -0
  // instead of +0.
  for (int l = 0; l < 8; ++l) t.avx512f32Radix8W8[l] = l < 4 ? Complex64{1.0f, 0.0f} : narrow(root(l - 4, 8));
  for (int j = 0; j < 8; ++j) t.avx512f32Radix8W16[j] = narrow(root(j, 16));
  for (int j = 0; j < 16; ++j) t.avx512f32Radix8W32[j] = narrow(root(j, 32));
  for (int j = 0; j < 32; ++j) t.avx512f32Radix8W64[j] = narrow(root(j, 64));
  for (int j = 0; j < 64; ++j) t.avx512f32Radix8W128[j] = narrow(root(j, 128));
}

void buildDoublePrecision(AVX512CodeletTables& t) {
  for (int c = 1; c <= 3; ++c) {
    for (int b = 1; b <= 3; ++b) {
      for (int l = 0; l < 4; ++l) setLane(t.s2c[c - 1][b - 1], l, root(b * c, 16));
      t.p128_s2c[c - 1][b - 1] = t.s2c[c - 1][b - 1];
    }
  }
  for (int b = 0; b < 4; ++b) {
    for (int a = 1; a <= 3; ++a) {
      // For example, b = 1, a = 3, l = 2 gives 3 * (4 + 2) = 18, so the lane holds w_64^18.
      for (int l = 0; l < 4; ++l) setLane(t.s3b[b][a - 1], l, root(a * (4 * b + l), 64));
      t.s3b_inv[b][a - 1] = scaled(t.s3b[b][a - 1], sixtyFourth64);
      t.p128_s3b[b][a - 1] = t.s3b[b][a - 1];
      // Reads the row copied just above, so the copy has to come first.
      t.p128_s3b_inv[b][a - 1] = scaled(t.p128_s3b[b][a - 1], oneTwentyEighth64);
    }
  }
  for (int r = 0; r < 16; ++r) {
    for (int l = 0; l < 4; ++l) setLane(t.p128_s4k[r], l, root(4 * r + l, 128));
  }
}

void buildTables() {
  buildSinglePrecision(storage);
  buildDoublePrecision(storage);
}

}  // namespace

// Binding needs only the address of storage, so the reference is valid before any dynamic
// initialiser runs, even while the entries are still 0.
constinit const AVX512CodeletTables& avx512CodeletTables = storage;

void InitializeAVX512CodeletTables() {
  static std::once_flag once;
  std::call_once(once, buildTables);
}

}  // namespace tessel::amd64
