/*
 * Loads three operand vectors from plain arrays, applies the one operation that an Op512 value
 * selects, and stores the result to a plain array. The vector type V fixes width, precision and
 * backend, so one switch serves them all, and calls such as add or permute are resolved by V's
 * types. The code sits in an unnamed namespace, so each source file that includes it gets its own
 * copy.
 */
#pragma once
// The body of the operation runners of vec_avx512_ops.h, written once
// against the 512-bit vector names. Include inside the backend's region,
// after its vector header, and vec_avx512_ops.h before the region.

namespace tessel::amd64::testing {
namespace {

// Returns false, with out left unwritten, when V has no such operation; otherwise out receives a
// full vector and the result is true.
template <typename V, typename Operands>
bool runOp(Op512 op, const Operands& in, typename V::Real* out) {
  using Index = typename V::Index;
  using Mask = typename V::Mask;
  using Complex = typename V::Complex;
  const V a = V::load(in.a);
  const V b = V::load(in.b);
  const V c = V::load(in.c);
  // An op value that matches no case would leave the switch with r still equal to a.
  V r = a;
  switch (op) {
    case Op512::Add:
      r = add(a, b);
      break;
    case Op512::Sub:
      r = sub(a, b);
      break;
    case Op512::Mul:
      r = mul(a, b);
      break;
    case Op512::Fmadd:
      r = fmadd(a, b, c);
      break;
    case Op512::Fmsub:
      r = fmsub(a, b, c);
      break;
    case Op512::Fnmadd:
      r = fnmadd(a, b, c);
      break;
    case Op512::Fmaddsub:
      r = fmaddsub(a, b, c);
      break;
    case Op512::Fmsubadd:
      r = fmsubadd(a, b, c);
      break;
    case Op512::XorBits:
      r = xorBits(a, c);
      break;
    case Op512::SwapReIm:
      r = swapReIm(a);
      break;
    case Op512::DupRe:
      r = dupRe(a);
      break;
    case Op512::DupIm:
      r = dupIm(a);
      break;
    case Op512::UnpackLo:
      r = unpackLo(a, b);
      break;
    case Op512::UnpackHi:
      r = unpackHi(a, b);
      break;
    case Op512::ShuffleBlocks4E:
      r = shuffleBlocks<0x4E>(a, b);
      break;
    case Op512::ShuffleBlocksB1:
      r = shuffleBlocks<0xB1>(a, b);
      break;
    case Op512::ShuffleBlocks1B:
      r = shuffleBlocks<0x1B>(a, b);
      break;
    case Op512::Permute:
      r = permute(Index::load(in.idx), a);
      break;
    case Op512::Permute2:
      r = permute2(Index::load(in.idx), a, b);
      break;
    case Op512::Blend:
      r = blend(Mask{in.mask}, a, b);
      break;
    case Op512::BlocksInserted:
      // Each block number serves once as target and once as source. From block 0 upward the result
      // is c's block 2, c's block 1, b's block 3 and b's block 0, so no block of a should remain.
      r = insertBlock<3>(a, extractBlock<0>(b));
      r = insertBlock<2>(r, extractBlock<3>(b));
      r = insertBlock<1>(r, extractBlock<1>(c));
      r = insertBlock<0>(r, extractBlock<2>(c));
      break;
    case Op512::HalvesCombined:
      r = V::combine(highHalf(a), lowHalf(b));
      break;
    case Op512::BroadcastReal:
      r = V::broadcast(in.a[3]);
      break;
    case Op512::BroadcastComplex:
      r = V::broadcast(Complex{in.a[0], in.a[1]});
      break;
    case Op512::BroadcastBlock:
      r = V::broadcastBlock(extractBlock<2>(a));
      break;
    case Op512::GatherComplex:
    case Op512::MaskGatherComplex:
      // Sixteen floats make 8 complex slots, eight doubles only 4. The constexpr test drops this
      // branch for double precision, where these operations need not exist.
      if constexpr (V::kComplex == 8) {
        std::int32_t slots[8];
        // Masking keeps each index within the 8 complex elements of a: 13 becomes 5 and -1 becomes
        // 7.
        for (int k = 0; k < 8; ++k) slots[k] = in.idx[k] & 7;
        const auto* base = reinterpret_cast<const Complex*>(in.a);
        const I32x8 idx = I32x8::load(slots);
        r = op == Op512::GatherComplex ? gatherComplex(base, idx)
                                       : maskGatherComplex(b, Mask8{static_cast<std::uint8_t>(in.mask)}, base, idx);
        break;
      } else {
        return false;
      }
    case Op512::SwapLanesInBlocks:
    case Op512::PermuteLanes:
    case Op512::PermuteLanes2:
      if constexpr (V::kComplex == 8) {
        std::int64_t lanes[8];
        // The indices are only widened from 32 to 64 bits, not reduced as for the gathers, so an
        // index out of range reaches the operation as it is.
        for (int k = 0; k < 8; ++k) lanes[k] = in.idx[k];
        const I64x8 idx = I64x8::load(lanes);
        r = op == Op512::SwapLanesInBlocks ? swapLanesInBlocks(a)
            : op == Op512::PermuteLanes    ? permuteLanes(idx, a)
                                           : permuteLanes2(idx, a, b);
        break;
      } else {
        return false;
      }
  }
  store(out, r);
  clearUpperState();
  return true;
}

}  // namespace
}  // namespace tessel::amd64::testing
