#pragma once
// The operations of a SIMD level over its vectors D (64-bit lanes) and F
// (32-bit lanes), written once for every level: each checks the lengths,
// returns at once for an empty input (0 for the reductions, the unchanged
// index for the dither) and hands the work to the kernel bodies on pointers
// and counts. A level's backend source includes this after closing its
// target region, below the bodies, so these functions stay baseline code and
// no vector value crosses into them; its exported operations call these.

#include <algorithm>
#include <cstddef>
#include <span>

#include "vantor/internal/registry/contract.h"
#include "vantor/internal/registry/op_entry.h"

namespace vantor::amd64 {
namespace {

template <typename D, typename F>
struct CheckedOps {
  static void AddBlock(std::span<double> dst, std::span<const double> a,
                       std::span<const double> b) {
    registry::requireSameLength(dst.size(), {a.size(), b.size()});
    if (dst.empty()) return;
    addBlock<D>(dst.data(), a.data(), b.data(), dst.size());
  }

  static void AddBlockInPlace(std::span<double> dst, std::span<const double> src) {
    registry::requireSameLength(dst.size(), {src.size()});
    if (dst.empty()) return;
    addBlockInPlace<D>(dst.data(), src.data(), dst.size());
  }

  static void MulBlock(std::span<double> dst, std::span<const double> a,
                       std::span<const double> b) {
    registry::requireSameLength(dst.size(), {a.size(), b.size()});
    if (dst.empty()) return;
    mulBlock<D>(dst.data(), a.data(), b.data(), dst.size());
  }

  static void MulBlockInPlace(std::span<double> dst, std::span<const double> src) {
    registry::requireSameLength(dst.size(), {src.size()});
    if (dst.empty()) return;
    mulBlockInPlace<D>(dst.data(), src.data(), dst.size());
  }

  static void ScaleBlock(std::span<double> dst, std::span<const double> src, double s) {
    registry::requireSameLength(dst.size(), {src.size()});
    if (dst.empty()) return;
    scaleBlock<D>(dst.data(), src.data(), s, dst.size());
  }

  static void ScaleBlockInPlace(std::span<double> dst, double s) {
    if (dst.empty()) return;
    scaleBlockInPlace<D>(dst.data(), s, dst.size());
  }

  static void AddMulBlock(std::span<double> dst, std::span<const double> a,
                          std::span<const double> b, double s) {
    registry::requireSameLength(dst.size(), {a.size(), b.size()});
    if (dst.empty()) return;
    addMulBlock<D>(dst.data(), a.data(), b.data(), s, dst.size());
  }

  static void MulAddBlock(std::span<double> dst, std::span<const double> a,
                          std::span<const double> b, std::span<const double> c) {
    registry::requireSameLength(dst.size(), {a.size(), b.size(), c.size()});
    if (dst.empty()) return;
    mulAddBlock<D>(dst.data(), a.data(), b.data(), c.data(), dst.size());
  }

  static void AddScaledBlockInPlace(std::span<double> dst, std::span<const double> src, double s) {
    registry::requireSameLength(dst.size(), {src.size()});
    if (dst.empty()) return;
    addScaledBlockInPlace<D>(dst.data(), src.data(), s, dst.size());
  }

  static double MaxAbs(std::span<const double> x) {
    if (x.empty()) return 0;
    return maxAbs<D>(x.data(), x.size());
  }

  static double Sum(std::span<const double> x) {
    if (x.empty()) return 0;
    return sum<D>(x.data(), x.size());
  }

  static double DotProduct(std::span<const double> a, std::span<const double> b) {
    const std::size_t n = std::min(a.size(), b.size());
    if (n == 0) return 0;
    return dotProduct<D>(a.data(), b.data(), n);
  }

  static void Magnitude(std::span<double> dst, std::span<const double> re,
                        std::span<const double> im) {
    registry::requireSameLength(dst.size(), {re.size(), im.size()});
    if (dst.empty()) return;
    magnitude<D>(dst.data(), re.data(), im.data(), dst.size());
  }

  static void Power(std::span<double> dst, std::span<const double> re, std::span<const double> im) {
    registry::requireSameLength(dst.size(), {re.size(), im.size()});
    if (dst.empty()) return;
    power<D>(dst.data(), re.data(), im.data(), dst.size());
  }

  static int GenerateTPDF(std::span<double> dst, double scale, registry::DitherState& state,
                          int index) {
    if (dst.empty()) return index;
    registry::requireDitherIndex(index);
    return generateTPDF<D>(dst.data(), dst.size(), scale, state, index);
  }

  static int AddDitherTPDF(std::span<double> dst, double scale, registry::DitherState& state,
                           int index) {
    if (dst.empty()) return index;
    registry::requireDitherIndex(index);
    return addDitherTPDF<D>(dst.data(), dst.size(), scale, state, index);
  }

  static void RotateDecayComplexF32(std::span<float> re, std::span<float> im,
                                    std::span<const float> cos, std::span<const float> sin,
                                    std::span<const float> decay) {
    registry::requireSameLength(re.size(), {im.size(), cos.size(), sin.size(), decay.size()});
    if (re.empty()) return;
    rotateDecayComplexF32<F>(re.data(), im.data(), cos.data(), sin.data(), decay.data(), re.size());
  }

  static void RotateDecayAccumulateF32(std::span<float> acc, std::span<float> re,
                                       std::span<float> im, std::span<const float> cos,
                                       std::span<const float> sin, std::span<const float> decay,
                                       std::span<const float> weight) {
    registry::requireSameLength(
        acc.size(), {re.size(), im.size(), cos.size(), sin.size(), decay.size(), weight.size()});
    if (acc.empty()) return;
    rotateDecayAccumulateF32<F>(acc.data(), re.data(), im.data(), cos.data(), sin.data(),
                                decay.data(), weight.data(), acc.size());
  }
};

}  // namespace
}  // namespace vantor::amd64

// An exported operation of the level (an item of op_list.h): the call of the
// level's CheckedOps, which its backend source names `Ops` in its namespace.
#define VANTOR_FORWARD_OP(Name, Result, Params, Args) \
  Result Name Params { return Ops::Name Args; }
