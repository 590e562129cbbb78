#pragma once
// The per-setup state that the audio thread reads without a lock: the
// process context and every scratch object the block path uses. Setup builds
// a new one completely and publishes it whole, so a block that loaded the
// old one keeps using the old, consistent scratch. An old one is freed only
// once no block can still hold it.

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "plexa/framework/bus/info.h"
#include "plexa/framework/process/context.h"
#include "plexa/midi/event.h"

namespace plexa::plugin {

struct SetupContext {
  explicit SetupContext(process::Context context) : ctx(std::move(context)) {}

  process::Context ctx;
  // Channel views of one chunk; room for the direction's total channel count.
  std::vector<std::span<float>> chunkInput;
  std::vector<std::span<float>> chunkOutput;
  // Per-bus views of one chunk; one entry per audio bus of the direction.
  std::vector<process::BusBuffers> chunkInputBuses;
  std::vector<process::BusBuffers> chunkOutputBuses;
  // For draining the output event queue; room for the output event capacity.
  std::vector<midi::Event> outputEvents;
  // The first event output bus, sharing the bus's live active flag; null
  // when the processor declares none.
  std::shared_ptr<const bus::Info> noteOutputBus;
};

// Holds a published context for one block; the context stays alive until
// the reader is gone. Audio thread: taking and dropping one never waits or
// allocates.
class ContextReader {
 public:
  ContextReader(const ContextReader&) = delete;
  ContextReader& operator=(const ContextReader&) = delete;
  ~ContextReader() { readers_.fetch_sub(1, std::memory_order_release); }

  SetupContext* get() const { return context_; }
  SetupContext* operator->() const { return context_; }
  explicit operator bool() const { return context_ != nullptr; }

 private:
  friend class ContextPublisher;
  ContextReader(std::atomic<int64_t>& readers, SetupContext* context) : readers_(readers), context_(context) {}

  std::atomic<int64_t>& readers_;
  SetupContext* context_;
};

class ContextPublisher {
 public:
  ContextPublisher() = default;
  ContextPublisher(const ContextPublisher&) = delete;
  ContextPublisher& operator=(const ContextPublisher&) = delete;
  ~ContextPublisher();

  // Any thread; never waits. The reader holds no context while a writer
  // has the current one to itself (see withExclusive).
  ContextReader acquire();

  // Writers, serialised by the caller (the component's mutex).
  // Publishes `next` and frees every replaced context that no reader can
  // still hold; the others are kept until a later publish or destruction.
  void publish(std::unique_ptr<SetupContext> next);
  // The context last published, for the writer's own use while it holds the
  // caller's lock.
  SetupContext* current() const { return current_.load(std::memory_order_acquire); }
  // Runs `change` on the current context once no reader holds it, waiting
  // (on the writer's thread) for blocks that hold it now; readers that come
  // meanwhile get no context. Nothing runs when nothing was published.
  template <typename Change>
  void withExclusive(Change&& change) {
    SetupContext* ctx = current();
    if (ctx == nullptr) return;
    lockOutReaders();
    change(*ctx);
    readers_.fetch_sub(kWriter, std::memory_order_release);
  }
  // Replaced contexts not yet freed.
  size_t retiredCount() const { return retired_.size(); }

 private:
  // Added to the reader count while a writer has the context to itself.
  static constexpr int64_t kWriter = int64_t{1} << 40;

  void lockOutReaders();

  std::atomic<SetupContext*> current_{nullptr};
  std::atomic<int64_t> readers_{0};
  std::vector<std::unique_ptr<SetupContext>> retired_;
};

}  // namespace plexa::plugin
