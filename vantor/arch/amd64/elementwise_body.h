#pragma once
// The element-wise kernels on 64-bit floats, written once for every vector
// width D (F64x2, F64x4). Include inside the level's target region, after
// its vec_*.h. Each takes n >= 0 elements; in-place kernels read and write
// dst.

namespace vantor::amd64 {
namespace {

// dst[i] = op(s, sources[i]...) for i < n: whole vectors from the start, then
// the remaining 0 to kLanes - 1 elements one by one. op is one generic
// expression, given vectors (s broadcast) or scalars, so every element
// rounds exactly as the portable code rounds it.
template <typename D, typename Op, typename... Sources>
void mapScaled(double* dst, std::size_t n, double s, Op op, const Sources*... sources) {
  const D vs = D::broadcast(s);
  std::size_t i = 0;
  for (; i + D::kLanes <= n; i += D::kLanes) store(dst + i, op(vs, D::load(sources + i)...));
  for (; i < n; ++i) dst[i] = op(s, sources[i]...);
}

// dst[i] = op(sources[i]...), in the same way.
template <typename D, typename Op, typename... Sources>
void map(double* dst, std::size_t n, Op op, const Sources*... sources) {
  mapScaled<D>(dst, n, 0.0, [op](auto, auto... x) { return op(x...); }, sources...);
}

template <typename D>
void addBlock(double* dst, const double* a, const double* b, std::size_t n) {
  map<D>(dst, n, [](auto x, auto y) { return x + y; }, a, b);
}

template <typename D>
void addBlockInPlace(double* dst, const double* src, std::size_t n) {
  addBlock<D>(dst, dst, src, n);
}

template <typename D>
void mulBlock(double* dst, const double* a, const double* b, std::size_t n) {
  map<D>(dst, n, [](auto x, auto y) { return x * y; }, a, b);
}

template <typename D>
void mulBlockInPlace(double* dst, const double* src, std::size_t n) {
  mulBlock<D>(dst, dst, src, n);
}

template <typename D>
void scaleBlock(double* dst, const double* src, double s, std::size_t n) {
  mapScaled<D>(dst, n, s, [](auto scale, auto x) { return x * scale; }, src);
}

template <typename D>
void scaleBlockInPlace(double* dst, double s, std::size_t n) {
  scaleBlock<D>(dst, dst, s, n);
}

template <typename D>
void addMulBlock(double* dst, const double* a, const double* b, double s, std::size_t n) {
  mapScaled<D>(dst, n, s, [](auto scale, auto x, auto y) { return (x + y) * scale; }, a, b);
}

template <typename D>
void mulAddBlock(double* dst, const double* a, const double* b, const double* c, std::size_t n) {
  map<D>(dst, n, [](auto x, auto y, auto z) { return x * y + z; }, a, b, c);
}

template <typename D>
void addScaledBlockInPlace(double* dst, const double* src, double s, std::size_t n) {
  mapScaled<D>(dst, n, s, [](auto scale, auto x, auto d) { return x * scale + d; }, src, dst);
}

template <typename D>
void magnitude(double* dst, const double* re, const double* im, std::size_t n) {
  map<D>(
      dst, n,
      [](auto r, auto m) {
        using std::sqrt;  // the vector overload is found by its argument type
        return sqrt(r * r + m * m);
      },
      re, im);
}

template <typename D>
void power(double* dst, const double* re, const double* im, std::size_t n) {
  map<D>(dst, n, [](auto r, auto m) { return r * r + m * m; }, re, im);
}

}  // namespace
}  // namespace vantor::amd64
