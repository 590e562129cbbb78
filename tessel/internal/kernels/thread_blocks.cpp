#include "tessel/internal/kernels/thread_blocks.h"

#include <pthread.h>

#include <algorithm>
#include <mutex>

namespace tessel::kernels {
namespace threadblocks {

constinit std::atomic<std::uint64_t> generation{1};

namespace {

constinit std::mutex mutex;
constinit Record* records = nullptr;  // every live record, under the mutex
constinit std::size_t kindCount = 0;
constinit pthread_key_t exitKey{};
constinit bool exitKeyMade = false;
constinit bool unloading = false;

void link(Record* record) {
  record->next = records;
  if (records != nullptr) records->previous = record;
  records = record;
}

void unlink(Record* record) {
  if (record->previous != nullptr) record->previous->next = record->next;
  if (record->next != nullptr) record->next->previous = record->previous;
  if (records == record) records = record->next;
}

void destroyRecord(Record* record) {
  for (std::size_t k = 0; k < record->count; ++k) {
    if (record->slots[k].block != nullptr) record->slots[k].destroy(record->slots[k].block);
  }
  delete[] record->slots;
  delete record;
}

// Runs on an exiting thread that made blocks. A release since the record was
// made has destroyed it already (and deleted the key, though a destructor may
// be under way by then): the thread's own handle tells, without touching the
// record.
void threadExit(void* value) {
  const std::lock_guard lock(mutex);
  const Current handle = current;
  current = Current{};
  if (handle.record != value || handle.generation != generation.load(std::memory_order_relaxed)) return;
  unlink(handle.record);
  destroyRecord(handle.record);
}

void deleteExitKey() {
  if (exitKeyMade) pthread_key_delete(exitKey);
  exitKeyMade = false;
}

// When the module is unloaded (or the process ends) without a release, the
// key must not outlive the code of its destructor; the blocks are left.
struct ExitKeyGuard {
  ExitKeyGuard() = default;
  ExitKeyGuard(const ExitKeyGuard&) = delete;
  ExitKeyGuard& operator=(const ExitKeyGuard&) = delete;
  ~ExitKeyGuard() {
    const std::lock_guard lock(mutex);
    unloading = true;
    deleteExitKey();
  }
};
constinit ExitKeyGuard exitKeyGuard;

Record* newRecord() {
  auto* record = new Record();
  link(record);
  if (!exitKeyMade && !unloading) exitKeyMade = pthread_key_create(&exitKey, &threadExit) == 0;
  // Without the key the blocks stay until the next release.
  if (exitKeyMade) pthread_setspecific(exitKey, record);
  return record;
}

void growTo(Record& record, std::size_t count) {
  const std::size_t grown = std::max(count, 2 * record.count);
  auto* slots = new Slot[grown]();
  std::copy_n(record.slots, record.count, slots);
  delete[] record.slots;
  record.slots = slots;
  record.count = grown;
}

}  // namespace

void* makeBlock(Kind& kind) {
  const std::lock_guard lock(mutex);
  std::size_t number = kind.number.load(std::memory_order_relaxed);
  if (number == 0) {
    number = ++kindCount;
    kind.number.store(number, std::memory_order_relaxed);
  }
  const std::uint64_t now = generation.load(std::memory_order_relaxed);
  Current& handle = current;
  if (handle.record == nullptr || handle.generation != now) handle = Current{newRecord(), now};
  Record& record = *handle.record;
  if (number > record.count) growTo(record, number);
  Slot& slot = record.slots[number - 1];
  if (slot.block == nullptr) slot = Slot{kind.make(), kind.destroy};
  return slot.block;
}

}  // namespace threadblocks

void ReleaseThreadBlocks() {
  using namespace threadblocks;
  const std::lock_guard lock(mutex);
  while (records != nullptr) {
    Record* record = records;
    unlink(record);
    destroyRecord(record);
  }
  generation.fetch_add(1, std::memory_order_release);
  deleteExitKey();
  current = Current{};
}

}  // namespace tessel::kernels
