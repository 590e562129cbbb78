#include "plexa/plugin/core/published_context.h"

#include <thread>

namespace plexa::plugin {

ContextPublisher::~ContextPublisher() { delete current_.load(std::memory_order_acquire); }

ContextReader ContextPublisher::acquire() {
  // Counted before the load: a writer that sees no reader after its swap
  // knows that nobody loaded the pointer it replaced.
  const int64_t before = readers_.fetch_add(1, std::memory_order_seq_cst);
  if (before >= kWriter) return ContextReader(readers_, nullptr);
  return ContextReader(readers_, current_.load(std::memory_order_seq_cst));
}

void ContextPublisher::lockOutReaders() {
  for (;;) {
    int64_t idle = 0;
    if (readers_.compare_exchange_weak(idle, kWriter, std::memory_order_acquire, std::memory_order_relaxed)) return;
    std::this_thread::yield();
  }
}

void ContextPublisher::publish(std::unique_ptr<SetupContext> next) {
  retired_.reserve(retired_.size() + 1);  // nothing may fail once the swap is done
  SetupContext* old = current_.exchange(next.release(), std::memory_order_seq_cst);
  if (old != nullptr) retired_.emplace_back(old);
  if (readers_.load(std::memory_order_seq_cst) == 0) retired_.clear();
}

}  // namespace plexa::plugin
