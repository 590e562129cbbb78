#pragma once
// The input and output event queues of one process context.

#include <cstdint>
#include <vector>

#include "plexa/midi/event_queue.h"

namespace plexa::midi {

class EventBuffer {
 public:
  EventBuffer() = default;  // two empty queues with room for 128 events each
  EventBuffer(const EventBuffer&) = delete;
  EventBuffer& operator=(const EventBuffer&) = delete;

  void AddInputEvent(const Event& e);
  // Appends the output queue's events to `list`.
  void AppendOutputEvents(std::vector<Event>& list) const;
  void ClearInput();
  void ClearOutput();
  void ClearAll();
  // Gives the output queue room for at least n events.
  void ReserveOutputEvents(int64_t n);

  EventQueue& Input() { return inputQueue; }
  EventQueue& Output() { return outputQueue; }
  const EventQueue& Input() const { return inputQueue; }
  const EventQueue& Output() const { return outputQueue; }

 private:
  EventQueue inputQueue;
  EventQueue outputQueue;
};

}  // namespace plexa::midi
