#pragma once
// Events kept in offset order. Each queue has its own reader/writer lock, held
// only for one insertion or copy; within its room a queue never allocates.

#include <cstdint>
#include <shared_mutex>
#include <vector>

#include "plexa/midi/event.h"

namespace plexa::midi {

inline constexpr size_t kDefaultQueueRoom = 128;

class EventQueue {
 public:
  // Empty, with room for 128 events.
  EventQueue();
  EventQueue(const EventQueue&) = delete;
  EventQueue& operator=(const EventQueue&) = delete;

  // Inserts after every event with an offset not larger than e's, so equal
  // offsets keep their order of arrival. Grows only when full.
  void Add(const Event& e);
  // Appends the queue's events, in order, to `list`; the queue is unchanged.
  void AppendAllEvents(std::vector<Event>& list) const;
  // Drops every event (and its payload) keeping the room.
  void Clear();
  // Grows the room to at least n when it is smaller; the events stay.
  void Reserve(int64_t n);

 private:
  std::vector<Event> events;
  mutable std::shared_mutex mu;
};

}  // namespace plexa::midi
