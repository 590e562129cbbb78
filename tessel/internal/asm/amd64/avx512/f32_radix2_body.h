#pragma once
// The AVX-512 radix-2 kernel of any power-of-two size from 16 (src's
// length), single precision, given that size's bit-reversal table: a scalar
// permutation pass into the work buffer (dst, or scratch when dst is src),
// then the iterative decimation-in-time stages in place, the stages of
// spans 2, 4 and 8 one butterfly at a time on 128-bit vectors, the others
// eight at a time; a copy out of scratch, and for the inverse a last pass
// scaling dst by 1/n; and its size adapters, which give it the bit-reversal
// table of src's length where they serve that size. Include inside the
// backend's region after codelet_ops.h.

namespace tessel::amd64 {
namespace {

// t = x * w (forward) or x * conj(w) (inverse) for the one element in the
// low half of x and w.
template <bool Forward>
inline F32x4 productOne(F32x4 x, F32x4 w) {
  return twiddleProduct<Forward>(x, split(w));
}

template <bool Forward>
bool radix2Kernel(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                  std::span<Complex64> scratch, std::span<const std::int64_t> bitrev) {
  switch (radix2GenericArguments(dst, src, twiddle, scratch, bitrev)) {
    case Radix2Arguments::Refuse:
      return false;
    case Radix2Arguments::Done:
      return true;
    case Radix2Arguments::CopyOne:
      dst[0] = src[0];
      return true;
    case Radix2Arguments::Run:
      break;
  }
  const std::int64_t n = length(src);
  Complex64* work = workBuffer(dst, src, scratch).data();
  const Complex64* x = src.data();
  const Complex64* tw = twiddle.data();
  const std::int64_t* rev = bitrev.data();

  for (std::int64_t i = 0; i < n; ++i) work[i] = x[rev[i]];

  for (std::int64_t size = 2; size <= 8; size *= 2) {
    const std::int64_t half = size / 2;
    const std::int64_t step = n / size;
    for (std::int64_t b = 0; b < n; b += size) {
      for (std::int64_t j = 0; j < half; ++j) {
        Complex64* p0 = work + b + j;
        Complex64* p1 = p0 + half;
        const F32x4 x0 = F32x4::loadOne(p0);
        const F32x4 t = productOne<Forward>(F32x4::loadOne(p1), F32x4::loadOne(tw + j * step));
        storeOne(p0, add(x0, t));
        storeOne(p1, sub(x0, t));
      }
    }
  }

  for (std::int64_t size = 16; size <= n; size *= 2) {
    const std::int64_t half = size / 2;
    const std::int64_t step = n / size;
    for (std::int64_t j = 0; j < half; j += 8) {
      Split<F32x16> w;
      if (step == 1) {
        w = splitLoad<F32x16>(tw + j);
      } else {
        alignas(64) Complex64 gathered[8];
        for (std::int64_t k = 0; k < 8; ++k) gathered[k] = tw[(j + k) * step];
        w = splitLoad<F32x16>(gathered);
      }
      for (std::int64_t b = 0; b < n; b += size) {
        Complex64* p0 = work + b + j;
        Complex64* p1 = p0 + half;
        const F32x16 x0 = F32x16::load(p0);
        const F32x16 t = twiddleProduct<Forward>(F32x16::load(p1), w);
        store(p0, add(x0, t));
        store(p1, sub(x0, t));
      }
    }
  }

  Complex64* out = dst.data();
  if (work != out) {
    for (std::int64_t i = 0; i < n; ++i) out[i] = work[i];
  }
  if constexpr (!Forward) {
    const F32x16 f = F32x16::broadcast(one32 / static_cast<float>(n));
    for (std::int64_t i = 0; i < n; i += 8) store(out + i, mul(F32x16::load(out + i), f));
  }
  clearUpperState();
  return true;
}

// The bit-reversal table of a served size; empty for any other.
inline std::span<const std::int64_t> radix2TableFor(std::size_t n) {
  switch (n) {
    case 1024:
      return kernels::bitrevSize1024Radix2;
    case 4096:
      return kernels::bitrevSize4096Radix2;
    case 8192:
      return kernels::bitrevSize8192Radix2;
    case 16384:
      return kernels::bitrevSize16384Radix2;
    default:
      return {};
  }
}

template <bool Forward>
bool radix2Adapter(std::span<Complex64> dst, std::span<const Complex64> src, std::span<const Complex64> twiddle,
                   std::span<Complex64> scratch) {
  const std::span<const std::int64_t> table = radix2TableFor(src.size());
  if (table.data() == nullptr) return false;
  return radix2Kernel<Forward>(dst, src, twiddle, scratch, table);
}

}  // namespace
}  // namespace tessel::amd64
