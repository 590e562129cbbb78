#pragma once
// Input layout of the state-blob target.
//
//   u8  custom loader (mod 3): kNoLoader, kLoaderReads, kLoaderFails
//   u8  bytes the custom loader reads
//   u8  most bytes one read delivers (0: no limit)
//   u16 position from which every read fails (0: never)
//   u8  road (mod kRoadCount): the manager itself or a host-facing setState;
//       divided by kRoadCount, the hosted class (mod count)
//   8 × u8 starting values of the parameters (n / 255), in turn
//   the blob: the rest
//
// On the host-facing roads a most-bytes of 0 reads a seekable memory
// stream; any other value a host stream with reads that short, unseekable
// when odd, and with a position other than 0 failing one of its first
// eight calls.

#include <array>
#include <cstdint>

namespace sundrift::fuzz::stateinput {

enum Loader : uint8_t { kNoLoader, kLoaderReads, kLoaderFails, kLoaderCount };
enum Road : uint8_t { kManager, kComponentSetState, kControllerSetState, kRoadCount };

using StartValues = std::array<uint8_t, 8>;

}  // namespace sundrift::fuzz::stateinput
