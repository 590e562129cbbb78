// Counts heap allocations made while the audio-thread operations of a sized
// context run: filling, sorting, reading and applying a full change buffer,
// and filling, reading and clearing the event queues.

#include <gtest/gtest.h>

#include <vector>

#include "plexa/framework/param/builder.h"
#include "plexa/framework/process/context.h"
#include "tests/support/allocation_counter.h"

namespace plexa::process {
namespace {

using testsupport::CountAllocations;

TEST(NoAllocation, TheCounterSeesAllocations) {
  long seen;
  {
    CountAllocations counter;
    // Through a volatile pointer, so the pair can't be optimised away.
    std::vector<int>* volatile v = new std::vector<int>(100);
    delete v;
    seen = counter.count();
  }
  EXPECT_EQ(seen, 2);
}

TEST(NoAllocation, FullChangeBufferRoundTrip) {
  auto registry = param::NewRegistry();
  std::vector<std::shared_ptr<param::Parameter>> params;
  for (uint32_t id = 0; id < 16; ++id) params.push_back(param::New(id, "P").Build());
  ASSERT_TRUE(registry->Add(params).ok());
  Context ctx = NewContext(16384, registry);
  ASSERT_EQ(ctx.ParameterChangeCapacity(), 16384);

  double checksum = 0;
  long allocations;
  {
    CountAllocations counter;
    for (int pass = 0; pass < 2; ++pass) {
      ctx.ResetParameterChanges();
      uint64_t x = 88172645463325252ull;
      for (int i = 0; i < 16384 + 500; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        // Ids 0..31: half registered, half not, so the overflow both
        // coalesces and drops.
        ctx.AddParameterChange(uint32_t(x % 32), double(x % 1000) / 1000, int64_t(x % 4096) - 8);
      }
      ctx.SortParameterChanges();
      for (const ParameterChange& change : ctx.GetParameterChanges()) {
        checksum += double(change.SampleOffset);
        ctx.ApplyParameterChange(change);
      }
    }
    allocations = counter.count();
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_GT(ctx.CoalescedParameterChanges(), 0);
  EXPECT_GE(ctx.CoalescedParameterChanges() + ctx.DroppedParameterChanges(), 500);
  EXPECT_NE(checksum, 0);
}

TEST(NoAllocation, EventQueuesWithinTheirRoom) {
  Context ctx = NewContext(512, nullptr);
  ctx.ReserveOutputEvents(200);
  std::vector<midi::Event> drained;
  drained.reserve(200);
  size_t inputSeen = 0, outputSeen = 0;
  long allocations;
  {
    CountAllocations counter;
    for (int block = 0; block < 3; ++block) {
      ctx.ClearAllEvents();
      // Descending offsets make every Add insert at the front.
      for (int i = 0; i < 128; ++i) ctx.AddInputEvent(midi::NewNoteOn(0, uint8_t(i), 100, 127 - i));
      for (int i = 0; i < 200; ++i) ctx.Events().Output().Add(midi::NewNoteOn(1, 60, 90, i % 7));
      drained.clear();
      ctx.Events().Input().AppendAllEvents(drained);
      inputSeen = drained.size();
      drained.clear();
      ctx.AppendOutputEvents(drained);
      outputSeen = drained.size();
      ctx.ClearOutputEvents();
      ctx.ClearInputEvents();
    }
    allocations = counter.count();
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(inputSeen, 128u);
  EXPECT_EQ(outputSeen, 200u);
}

// Room is kept across Clear, and a reserve below the room changes nothing.
TEST(NoAllocation, QueueRoomSurvivesClearAndSmallReserves) {
  midi::EventQueue q;
  for (int i = 0; i < 128; ++i) q.Add(midi::NewNoteOn(0, 0, 0, i));
  midi::EventBuffer buffer;
  long allocations;
  {
    CountAllocations counter;
    q.Clear();
    for (int i = 0; i < 128; ++i) q.Add(midi::NewNoteOn(0, 0, 0, i));
    buffer.ReserveOutputEvents(50);
    buffer.ReserveOutputEvents(128);
    for (int i = 0; i < 128; ++i) buffer.Output().Add(midi::NewNoteOn(0, 0, 0, i));
    allocations = counter.count();
  }
  EXPECT_EQ(allocations, 0);
  {
    CountAllocations counter;
    buffer.Output().Add(midi::NewNoteOn(0, 0, 0, 0));  // the 129th grows the queue
    allocations = counter.count();
  }
  EXPECT_EQ(allocations, 1);
}

}  // namespace
}  // namespace plexa::process
