#pragma once
// The triangular-dither kernels, written once for every vector width D
// (F64x2, F64x4). Include inside the level's target region, after its
// vec_*.h. kLanes values are drawn one after another by the portable step
// (tpdf_step.h), then converted and scaled together; the remaining elements
// one by one. Values and state come out as the portable code leaves them.

namespace vantor::amd64 {
namespace {

template <typename D>
D nextScaled(registry::DitherState& state, int& index, D scale) {
  std::int32_t v[D::kLanes];
  for (std::int32_t& value : v) {
    value = generic::nextTPDF(state, index);
    index = generic::advanceTPDF(index);
  }
  return D::fromInt32(v) * scale;
}

inline double nextScaled(registry::DitherState& state, int& index, double scale) {
  const double value = static_cast<double>(generic::nextTPDF(state, index)) * scale;
  index = generic::advanceTPDF(index);
  return value;
}

// dst[i] = the next scaled dither value (kAdd false) or dst[i] plus it (kAdd
// true) for i < n; answers the index after the last value drawn.
template <typename D, bool kAdd>
int ditherBlock(double* dst, std::size_t n, double scale, registry::DitherState& state, int index) {
  const D vs = D::broadcast(scale);
  std::size_t i = 0;
  for (; i + D::kLanes <= n; i += D::kLanes) {
    const D dither = nextScaled(state, index, vs);
    store(dst + i, kAdd ? D::load(dst + i) + dither : dither);
  }
  for (; i < n; ++i) {
    const double dither = nextScaled(state, index, scale);
    dst[i] = kAdd ? dst[i] + dither : dither;
  }
  return index;
}

template <typename D>
int generateTPDF(double* dst, std::size_t n, double scale, registry::DitherState& state,
                 int index) {
  return ditherBlock<D, false>(dst, n, scale, state, index);
}

template <typename D>
int addDitherTPDF(double* dst, std::size_t n, double scale, registry::DitherState& state,
                  int index) {
  return ditherBlock<D, true>(dst, n, scale, state, index);
}

}  // namespace
}  // namespace vantor::amd64
