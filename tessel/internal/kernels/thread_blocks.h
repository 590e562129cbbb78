#pragma once
// Work memory owned by one thread: threadBlock<T>() gives the calling thread
// its own T, made on the heap (value-initialised) on the thread's first call
// for T, and after that the same object without a lock or an allocation.
// Codelets and the driver keep their work arrays this way: never on the
// stack, which a host's thread may keep small, and never shared, since a call
// takes no lock. A thread runs one call at a time, so calls that use a block
// only while they run may share its type. T's constructor must not ask for
// a block itself.
//
// A thread's blocks are destroyed when the thread exits (by a pthread key's
// destructor), or all at once by ReleaseThreadBlocks. The per-thread handle
// is a plain pointer: a C++ thread_local with a destructor would keep a
// dlopen'ed module loaded until every thread that touched it has exited.

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace tessel::kernels {

// Destroys every thread's blocks; a thread's next threadBlock call makes new
// ones. For the library's shutdown: no thread may be using a block then.
void ReleaseThreadBlocks();

namespace threadblocks {

struct Slot {
  void* block = nullptr;
  void (*destroy)(void*) = nullptr;
};

// One thread's blocks, slot k holding the block of the type numbered k + 1.
struct Record {
  Slot* slots = nullptr;
  std::size_t count = 0;
  Record* previous = nullptr;  // the list of every live record
  Record* next = nullptr;
};

// The calling thread's record, valid while its generation is the current one.
struct Current {
  Record* record = nullptr;
  std::uint64_t generation = 0;
};
inline constinit thread_local Current current{};

// Starts at 1; each ReleaseThreadBlocks adds one, so every handle made before
// it stops matching.
extern constinit std::atomic<std::uint64_t> generation;

struct Kind {
  void* (*make)();
  void (*destroy)(void*);
  std::atomic<std::size_t> number{0};  // 0 until the first block of the type
};

template <typename T>
void* make() {
  return new T();
}
template <typename T>
void destroy(void* block) {
  delete static_cast<T*>(block);
}
template <typename T>
inline constinit Kind kindOf{&make<T>, &destroy<T>};

// The calling thread's block of the kind, made (and the kind numbered) when
// it has none; takes the registry's lock.
void* makeBlock(Kind& kind);

}  // namespace threadblocks

template <typename T>
T& threadBlock() {
  using namespace threadblocks;
  const std::size_t number = kindOf<T>.number.load(std::memory_order_relaxed);
  const Current handle = current;
  if (number != 0 && handle.record != nullptr && handle.generation == generation.load(std::memory_order_acquire) &&
      number <= handle.record->count) {
    if (void* block = handle.record->slots[number - 1].block) return *static_cast<T*>(block);
  }
  return *static_cast<T*>(makeBlock(kindOf<T>));
}

}  // namespace tessel::kernels
