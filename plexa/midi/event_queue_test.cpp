/*
 * Checks that an event queue hands its events back in ascending offset order, with ties in order
 * of arrival, and that an event buffer keeps its input and output queues apart. The helpers read a
 * queue through AppendAllEvents and reduce the resulting list to offsets or tags, so a test
 * compares a whole sequence at once. The tag is what makes the order of events with equal offsets
 * visible.
 */
#include "plexa/midi/event_queue.h"

#include <gtest/gtest.h>

#include <vector>

#include "plexa/midi/event_buffer.h"

namespace plexa::midi {
namespace {

// The tag travels as the note number and so comes back in Data1; channel 0 and velocity 100 are
// fillers that the checks ignore.
Event tagged(int32_t offset, uint8_t tag) { return NewNoteOn(0, tag, 100, offset); }

std::vector<Event> contents(const EventQueue& q) {
  std::vector<Event> list;
  q.AppendAllEvents(list);
  return list;
}

std::vector<int32_t> offsets(const std::vector<Event>& list) {
  std::vector<int32_t> out;
  for (const Event& e : list) out.push_back(e.Offset);
  return out;
}

std::vector<uint8_t> tags(const std::vector<Event>& list) {
  std::vector<uint8_t> out;
  for (const Event& e : list) out.push_back(e.Data1);
  return out;
}

TEST(EventQueue, AddKeepsOffsetOrderAndArrivalOrderOfTies) {
  struct Case {
    std::vector<int32_t> offsets;
    std::vector<int32_t> sortedOffsets;
    std::vector<uint8_t> sortedTags;  // tag = position of arrival
  };
  const Case kCases[] = {
      {{5, 3, 5, 0}, {0, 3, 5, 5}, {3, 1, 0, 2}},
      {{}, {}, {}},
      {{7}, {7}, {0}},
      {{1, 1, 1}, {1, 1, 1}, {0, 1, 2}},
      {{9, 8, 7, 6}, {6, 7, 8, 9}, {3, 2, 1, 0}},
      {{0, -2, 4, -2, 4, 0}, {-2, -2, 0, 0, 4, 4}, {1, 3, 0, 5, 2, 4}},
  };
  // Offsets 5, 3, 5, 0 arrive with tags 0, 1, 2, 3. Sorted they read 0, 3, 5, 5 with tags 3, 1, 0,
  // 2: the two fives keep tag 0 before tag 2.
  for (const Case& c : kCases) {
    EventQueue q;
    for (size_t i = 0; i < c.offsets.size(); ++i) q.Add(tagged(c.offsets[i], uint8_t(i)));
    std::vector<Event> list = contents(q);
    EXPECT_EQ(offsets(list), c.sortedOffsets);
    EXPECT_EQ(tags(list), c.sortedTags);
  }
}

TEST(EventQueue, AppendAllEventsExtendsTheCallersListAndKeepsTheQueue) {
  EventQueue q;
  q.Add(tagged(4, 10));
  q.Add(tagged(2, 11));
  std::vector<Event> list = {tagged(100, 1), tagged(50, 2)};
  q.AppendAllEvents(list);
  // The caller's own 100 and 50 stay in front and unsorted; ordering applies to the appended part,
  // where offset 2 (tag 11) precedes offset 4 (tag 10).
  EXPECT_EQ(tags(list), (std::vector<uint8_t>{1, 2, 11, 10}));
  EXPECT_EQ(offsets(contents(q)), (std::vector<int32_t>{2, 4}));
}

TEST(EventQueue, ClearEmptiesAndReleasesPayloads) {
  EventQueue q;
  auto payload = std::make_shared<const std::vector<uint8_t>>(std::vector<uint8_t>{0xF0, 0xF7});
  Event sysex;
  sysex.Type = EventType::SysEx;
  sysex.SysEx = payload;
  q.Add(sysex);
  // Drops the local event's reference; otherwise the count below would be 3.
  sysex = Event();
  q.Add(tagged(1, 1));
  EXPECT_EQ(payload.use_count(), 2);  // ours and the queue's
  q.Clear();
  EXPECT_TRUE(contents(q).empty());
  EXPECT_EQ(payload.use_count(), 1);
  q.Add(tagged(3, 3));
  EXPECT_EQ(offsets(contents(q)), (std::vector<int32_t>{3}));
}

TEST(EventQueue, GrowsPastItsRoom) {
  EventQueue q;
  // Descending offsets make each new event the smallest so far, so it belongs at the front. Tags
  // wrap above 255, which is why the check below uses offsets.
  for (int i = 299; i >= 0; --i) q.Add(tagged(i, uint8_t(i)));
  std::vector<Event> list = contents(q);
  ASSERT_EQ(list.size(), 300u);
  for (int i = 0; i < 300; ++i) EXPECT_EQ(list[i].Offset, i);
}

TEST(EventBuffer, PassThroughsReachTheRightQueue) {
  EventBuffer buffer;
  buffer.AddInputEvent(tagged(5, 1));
  buffer.AddInputEvent(tagged(2, 2));
  buffer.Output().Add(tagged(9, 3));
  EXPECT_EQ(tags(contents(buffer.Input())), (std::vector<uint8_t>{2, 1}));

  std::vector<Event> out;
  buffer.AppendOutputEvents(out);
  EXPECT_EQ(tags(out), (std::vector<uint8_t>{3}));

  // From here on, clearing one side must leave the other side's events in place.
  buffer.ClearOutput();
  EXPECT_TRUE(contents(buffer.Output()).empty());
  EXPECT_EQ(contents(buffer.Input()).size(), 2u);
  buffer.Output().Add(tagged(1, 4));
  buffer.ClearInput();
  EXPECT_TRUE(contents(buffer.Input()).empty());
  EXPECT_EQ(contents(buffer.Output()).size(), 1u);

  buffer.AddInputEvent(tagged(1, 5));
  buffer.ClearAll();
  EXPECT_TRUE(contents(buffer.Input()).empty());
  EXPECT_TRUE(contents(buffer.Output()).empty());
}

TEST(EventBuffer, ReserveOutputEventsKeepsTheEvents) {
  // Covers a negative, a zero and two generous requests against a queue of two events; none may
  // drop or reorder them.
  for (int64_t n : {int64_t{-1}, int64_t{0}, int64_t{50}, int64_t{200}}) {
    EventBuffer buffer;
    buffer.Output().Add(tagged(3, 1));
    buffer.Output().Add(tagged(1, 2));
    buffer.ReserveOutputEvents(n);
    EXPECT_EQ(tags(contents(buffer.Output())), (std::vector<uint8_t>{2, 1})) << n;
  }
}

}  // namespace
}  // namespace plexa::midi
