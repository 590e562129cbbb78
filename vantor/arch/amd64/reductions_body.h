#pragma once
// The reductions on 64-bit floats, written once for every vector width D
// (F64x2, F64x4). Include inside the level's target region, after its
// vec_*.h. Each takes n >= 1 elements. The lanes keep partial results over
// the whole vectors and are folded once, lane 0 first, before the remaining
// 0 to kLanes - 1 elements; fewer elements than lanes go one by one.

namespace vantor::amd64 {
namespace {

// Keeps the running value only when it is greater, the rule of the vector
// maximum with the running value first: a NaN running value is dropped, a new
// NaN is taken.
inline double keepGreater(double running, double next) { return running > next ? running : next; }

template <typename D>
double maxAbs(const double* x, std::size_t n) {
  constexpr std::size_t kLanes = D::kLanes;
  double m = std::fabs(x[0]);
  std::size_t i = 1;
  if (n >= kLanes) {
    D lanes = absolute(D::load(x));
    for (i = kLanes; i + kLanes <= n; i += kLanes) {
      lanes = keepGreater(lanes, absolute(D::load(x + i)));
    }
    double lane[kLanes];
    store(lane, lanes);
    m = lane[0];
    for (std::size_t k = 1; k < kLanes; ++k) m = keepGreater(m, lane[k]);
  }
  for (; i < n; ++i) m = keepGreater(m, std::fabs(x[i]));
  return m;
}

// The sum of term(sources[i]...) over i < n, from +0; term is one generic
// expression, given vectors or scalars.
template <typename D, typename Term, typename... Sources>
double sumOf(std::size_t n, Term term, const Sources*... sources) {
  constexpr std::size_t kLanes = D::kLanes;
  std::size_t i = 0;
  double s = +0.0;
  if (n >= kLanes) {
    D lanes = D::zero();
    for (; i + kLanes <= n; i += kLanes) lanes = lanes + term(D::load(sources + i)...);
    double lane[kLanes];
    store(lane, lanes);
    s = lane[0];
    for (std::size_t k = 1; k < kLanes; ++k) s = s + lane[k];
  }
  for (; i < n; ++i) s += term(sources[i]...);
  return s;
}

template <typename D>
double sum(const double* x, std::size_t n) {
  return sumOf<D>(n, [](auto v) { return v; }, x);
}

template <typename D>
double dotProduct(const double* a, const double* b, std::size_t n) {
  return sumOf<D>(n, [](auto x, auto y) { return x * y; }, a, b);
}

}  // namespace
}  // namespace vantor::amd64
