#pragma once
// Runs one operation of the 512-bit vector layer on plain arrays, so that a
// baseline test can compare a backend slot by slot with a scalar model or
// with the other backend. One runner per backend and precision; each is
// compiled in its backend's target region and needs that backend's sets.

#include <cstdint>

namespace tessel::amd64::testing {

enum class Op512 {
  Add,
  Sub,
  Mul,
  Fmadd,
  Fmsub,
  Fnmadd,
  Fmaddsub,
  Fmsubadd,
  XorBits,
  SwapReIm,
  DupRe,
  DupIm,
  UnpackLo,
  UnpackHi,
  ShuffleBlocks4E,  // shuffleBlocks<0x4E>
  ShuffleBlocksB1,  // shuffleBlocks<0xB1>
  ShuffleBlocks1B,  // shuffleBlocks<0x1B>
  Permute,
  Permute2,
  Blend,
  BlocksInserted,     // insertBlock of extractBlock, every k
  HalvesCombined,     // combine(highHalf(a), lowHalf(b))
  BroadcastReal,      // broadcast(a[3])
  BroadcastComplex,   // broadcast of a's element 0
  BroadcastBlock,     // broadcastBlock(extractBlock<2>(a))
  GatherComplex,      // single precision only: a's elements at idx[k] mod 8
  MaskGatherComplex,  // the same under the low 8 mask bits, b elsewhere
  SwapLanesInBlocks,  // single precision only
  PermuteLanes,       // single precision only, lane indices idx[0..7]
  PermuteLanes2,      // the same over a ++ b
};

inline constexpr Op512 kOps512[] = {
    Op512::Add,
    Op512::Sub,
    Op512::Mul,
    Op512::Fmadd,
    Op512::Fmsub,
    Op512::Fnmadd,
    Op512::Fmaddsub,
    Op512::Fmsubadd,
    Op512::XorBits,
    Op512::SwapReIm,
    Op512::DupRe,
    Op512::DupIm,
    Op512::UnpackLo,
    Op512::UnpackHi,
    Op512::ShuffleBlocks4E,
    Op512::ShuffleBlocksB1,
    Op512::ShuffleBlocks1B,
    Op512::Permute,
    Op512::Permute2,
    Op512::Blend,
    Op512::BlocksInserted,
    Op512::HalvesCombined,
    Op512::BroadcastReal,
    Op512::BroadcastComplex,
    Op512::BroadcastBlock,
    Op512::GatherComplex,
    Op512::MaskGatherComplex,
    Op512::SwapLanesInBlocks,
    Op512::PermuteLanes,
    Op512::PermuteLanes2,
};

const char* Name(Op512 op);

struct Operands32 {
  float a[16];
  float b[16];
  float c[16];  // XorBits uses c's bits as the mask
  std::int32_t idx[16];
  std::uint16_t mask;
};
struct Operands64 {
  double a[8];
  double b[8];
  double c[8];
  std::int64_t idx[8];
  std::uint8_t mask;
};

// False when the backend has no such operation (the single-precision ones in
// double precision).
bool RunEmulated(Op512 op, const Operands32& in, float out[16]);
bool RunEmulated(Op512 op, const Operands64& in, double out[8]);
bool RunNative(Op512 op, const Operands32& in, float out[16]);
bool RunNative(Op512 op, const Operands64& in, double out[8]);

}  // namespace tessel::amd64::testing
