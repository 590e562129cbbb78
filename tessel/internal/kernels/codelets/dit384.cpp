/*
 * Defines the process-wide buffer pools that dit384.h declares; constinit makes them ready before
 * any dynamic initialiser runs.
 */
#include "tessel/internal/kernels/codelets/dit384.h"

namespace tessel::kernels {

constinit BufferPool<Complex64, 384> dit384OutPoolC64;
constinit BufferPool<Complex64, 128> dit384SubScratchPoolC64;
constinit BufferPool<Complex128, 384> dit384OutPoolC128;
constinit BufferPool<Complex128, 128> dit384SubScratchPoolC128;

}  // namespace tessel::kernels
