#pragma once
// The own arrays of the larger codelets: Count arrays of N elements each, one
// set per thread, element type and size (a block of thread_blocks.h), made on
// the thread's first call of that size. Members with the same element type,
// size and count share a set (forward and inverse, and at 512 points the
// radix-8 and radix-4-then-2 ones): a thread runs one call at a time.

#include <cstddef>

#include "tessel/internal/kernels/thread_blocks.h"

namespace tessel::kernels {

template <typename C, std::size_t N, std::size_t Count>
struct CodeletWorkArrays {
  alignas(64) C elements[N * Count];
};

template <typename C, std::size_t N, std::size_t Count>
inline C* threadWorkArrays() {
  return threadBlock<CodeletWorkArrays<C, N, Count>>().elements;
}

}  // namespace tessel::kernels
