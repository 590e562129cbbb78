/*
 * Keeps events sorted as they are inserted; changes take the lock exclusively, while copying
 * shares it.
 */
#include "plexa/midi/event_queue.h"

#include <mutex>

namespace plexa::midi {

EventQueue::EventQueue() { events.reserve(kDefaultQueueRoom); }

void EventQueue::Add(const Event& e) {
  std::unique_lock lock(mu);
  // Searches from the back, so events arriving in order need no shifting: 5 added to 1, 5, 9 goes
  // before 9.
  size_t at = events.size();
  while (at > 0 && events[at - 1].Offset > e.Offset) --at;
  events.insert(events.begin() + static_cast<std::ptrdiff_t>(at), e);
}

void EventQueue::AppendAllEvents(std::vector<Event>& list) const {
  std::shared_lock lock(mu);
  list.insert(list.end(), events.begin(), events.end());
}

void EventQueue::Clear() {
  std::unique_lock lock(mu);
  events.clear();
}

void EventQueue::Reserve(int64_t n) {
  std::unique_lock lock(mu);
  if (n > 0 && static_cast<uint64_t>(n) > events.capacity()) events.reserve(static_cast<size_t>(n));
}

}  // namespace plexa::midi
