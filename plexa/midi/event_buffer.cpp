/*
 * Passes each call on to the input or the output queue, which do their own locking.
 */
#include "plexa/midi/event_buffer.h"

namespace plexa::midi {

void EventBuffer::AddInputEvent(const Event& e) { inputQueue.Add(e); }

void EventBuffer::AppendOutputEvents(std::vector<Event>& list) const { outputQueue.AppendAllEvents(list); }

void EventBuffer::ClearInput() { inputQueue.Clear(); }

void EventBuffer::ClearOutput() { outputQueue.Clear(); }

// Takes two separate locks, so the two queues are not emptied as one step.
void EventBuffer::ClearAll() {
  inputQueue.Clear();
  outputQueue.Clear();
}

void EventBuffer::ReserveOutputEvents(int64_t n) { outputQueue.Reserve(n); }

}  // namespace plexa::midi
