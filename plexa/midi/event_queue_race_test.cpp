/*
 * Runs one writer thread against a copying reader to check the queue's locking.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "plexa/midi/event_queue.h"

namespace plexa::midi {
namespace {

// A reader copying the queue while a writer inserts always sees a sorted
// prefix of whole events.
TEST(EventQueueRace, ReadersSeeConsistentQueuesWhileAWriterAdds) {
  EventQueue q;
  constexpr int kEvents = 2000;
  std::atomic<bool> done{false};
  std::thread writer([&] {
    // The offsets jump about (0, 919, 838, ...), so most insertions land in the middle, and each
    // offset occurs twice. 2000 events also outgrow the initial room, so storage moves while the
    // reader copies.
    for (int i = 0; i < kEvents; ++i) q.Add(NewNoteOn(uint8_t(i % 16), uint8_t(i % 128), 100, (i * 7919) % 1000));
    done = true;
  });
  std::vector<Event> seen;
  size_t last = 0;
  bool sorted = true, whole = true;
  while (!done) {
    seen.clear();
    q.AppendAllEvents(seen);
    // The writer only adds, so a later copy can never be shorter.
    EXPECT_GE(seen.size(), last);
    last = seen.size();
    for (size_t i = 1; i < seen.size(); ++i) sorted = sorted && seen[i - 1].Offset <= seen[i].Offset;
    for (const Event& e : seen) whole = whole && e.Type == EventType::NoteOn && e.Data2 == 100;
  }
  writer.join();
  EXPECT_TRUE(sorted);
  EXPECT_TRUE(whole);
  // The loop may miss the last events, or not run at all, so the total is checked after the join.
  seen.clear();
  q.AppendAllEvents(seen);
  EXPECT_EQ(seen.size(), size_t(kEvents));
}

}  // namespace
}  // namespace plexa::midi
