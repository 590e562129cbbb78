#pragma once
// The own arrays of the larger codelets: Count arrays of N elements each, one
// set per thread, element type and size, made on the thread's first call of
// that size and kept until the thread ends (never on the stack, which a
// host's thread may keep small; never shared, since codelets take no lock).
// Members with the same element type, size and count share a set (forward
// and inverse, and at 512 points the radix-8 and radix-4-then-2 ones): a
// thread runs one call at a time.

#include <cstddef>
#include <memory>

namespace tessel::kernels {

template <typename C, std::size_t N, std::size_t Count>
inline C* threadWorkArrays() {
  thread_local std::unique_ptr<C[]> arrays;
  if (!arrays) arrays.reset(new C[N * Count]);
  return arrays.get();
}

}  // namespace tessel::kernels
