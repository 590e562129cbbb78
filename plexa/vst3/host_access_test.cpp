/*
 * Checks the host accessors against fake host objects that record calls, count references and can
 * be told to misbehave. For the groups of accessors there is a test of normal forwarding and one
 * where the object, its table or a slot is absent. Slots are named by number, counted from 0
 * across the whole table, so 0 to 2 are the FUnknown entries and 3 is the first of the interface's
 * own. A fake hands out the raw interface pointer with get(), and useTable swaps in a table with
 * holes.
 */
#include "plexa/vst3/host_access.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "tests/host/host_kit.h"

namespace plexa::vst3 {
namespace {

using testhost::FakeComponentHandler;
using testhost::FakeEventList;
using testhost::FakeParameterChanges;
using testhost::FakePlugFrame;
using testhost::FakePoint;
using testhost::FakeRunLoop;
using testhost::FakeStream;
using testhost::TableWithout;

// Each accessor against an absent object, an object without a table and an
// object whose slot is missing: the fallback, and the host is never reached.
template <typename Interface, typename Fake, typename Vtbl, typename Result>
void expectFallbacks(int slot, Result fallback, const std::function<Result(Interface*)>& call) {
  // The helper runs several times within one test, so the slot number is added to its failure
  // messages.
  SCOPED_TRACE(testing::Message() << "slot " << slot);
  EXPECT_EQ(call(nullptr), fallback) << "null object";
  Interface tableless{nullptr};
  EXPECT_EQ(call(&tableless), fallback) << "null table";
  // The fake is default-constructed, so a type used with this helper needs a constructor without
  // arguments.
  Fake fake;
  // Only the tested slot is empty, which shows that the accessor looks at the slot it calls and
  // not just at the table.
  TableWithout<Vtbl> holed(Fake::table(), {slot});
  fake.useTable(holed.get());
  EXPECT_EQ(call(fake.get()), fallback) << "null slot";
}

TEST(ParameterChangesAccess, ReadsQueuesAndPoints) {
  // Two queues: parameter 7 with points at samples 0 and 64, and parameter 9 with one point at
  // sample 10.
  FakeParameterChanges changes{{7, {{0, 0.25}, {64, 0.5}}}, {9, {{10, 1.0}}}};
  // Asserted, not just expected, because the lines below index into what was counted.
  ASSERT_EQ(getParameterChangeCount(changes.get()), 2);
  abi::IParamValueQueue* q = getParameterData(changes.get(), 0);
  ASSERT_EQ(q, changes.queue(0).get());
  EXPECT_EQ(getParameterId(q), 7u);
  ASSERT_EQ(getPointCount(q), 2);
  // Neither cell starts with a value the fake could deliver, so a call that wrote nothing would be
  // noticed.
  int32_t offset = -1;
  double value = -1;
  EXPECT_EQ(getPoint(q, 1, &offset, &value), abi::kResultOk);
  EXPECT_EQ(offset, 64);
  EXPECT_EQ(value, 0.5);
  EXPECT_EQ(getParameterId(getParameterData(changes.get(), 1)), 9u);
  // Index 2 is one past the last queue; the null comes from the fake and is passed through.
  EXPECT_EQ(getParameterData(changes.get(), 2), nullptr);
}

TEST(ParameterChangesAccess, HostLiesAndGaps) {
  FakeParameterChanges changes{{1, {{0, 0.1}}}, {2, {{0, 0.2}}}};
  // Queue 0 exists but is answered as null, while queue 1 must stay reachable: a gap does not end
  // the list.
  changes.missingQueues = {0};
  EXPECT_EQ(getParameterData(changes.get(), 0), nullptr);
  EXPECT_NE(getParameterData(changes.get(), 1), nullptr);

  // The fake claims a negative count although it holds two queues, and the accessor must turn -3
  // into 0.
  changes.reportedCount = -3;
  EXPECT_EQ(getParameterChangeCount(changes.get()), 0);
  changes.queue(1).reportedCount = -1;
  EXPECT_EQ(getPointCount(changes.queue(1).get()), 0);
}

TEST(ParameterChangesAccess, FailedPointLeavesTheValueCell) {
  // The third member of the point is the answer the host gives for it, here a failure even though
  // offset and value are filled in.
  FakeParameterChanges changes{{1, {{33, 0.9, abi::kResultFalse}}}};
  abi::IParamValueQueue* q = changes.queue(0).get();
  int32_t offset = -1;
  double value = -7;
  EXPECT_EQ(getPoint(q, 0, &offset, &value), abi::kResultFalse);
  // -7 is the starting value, so the 0.9 held by the fake was not copied out.
  EXPECT_EQ(value, -7);
  EXPECT_EQ(offset, 33) << "the host wrote the offset cell itself";
  // Index 5 is past the single point. The fake's kInvalidArgument comes through unchanged, unlike
  // the accessor's own kResultFalse.
  EXPECT_EQ(getPoint(q, 5, &offset, &value), abi::kInvalidArgument);
  EXPECT_EQ(value, -7);
}

TEST(ParameterChangesAccess, MissingCellsAnswerFalseWithoutCallingTheHost) {
  FakeParameterChanges changes{{1, {{0, 0.5}}}};
  abi::IParamValueQueue* q = changes.queue(0).get();
  int32_t offset = 0;
  double value = 0;
  EXPECT_EQ(getPoint(q, 0, &offset, nullptr), abi::kResultFalse);
  EXPECT_EQ(getPoint(q, 0, nullptr, &value), abi::kResultFalse);
  // The call counter separates a refusal by the accessor from one by the host, which would look
  // the same in the result.
  EXPECT_EQ(changes.queue(0).getPointCalls, 0);
}

TEST(ParameterChangesAccess, Fallbacks) {
  using Changes = abi::IParameterChanges;
  using Queue = abi::IParamValueQueue;
  // The default-built fake has no changes, so for the count the two null cases carry the weight:
  // calling through them would crash, not return 0.
  expectFallbacks<Changes, FakeParameterChanges, abi::IParameterChangesVtbl, int32_t>(
      3, 0, [](Changes* c) { return getParameterChangeCount(c); });
  expectFallbacks<Changes, FakeParameterChanges, abi::IParameterChangesVtbl, Queue*>(
      4, nullptr, [](Changes* c) { return getParameterData(c, 0); });

  // Gives the queue a default constructor for expectFallbacks. Its id 5 and single point make the
  // true answers 5 and 1, so a fallback of 0 cannot come from the fake.
  struct QueueFake : testhost::FakeParamValueQueue {
    QueueFake() : FakeParamValueQueue(5, {{1, 0.5}}) {}
  };
  expectFallbacks<Queue, QueueFake, abi::IParamValueQueueVtbl, abi::ParamID>(
      3, 0u, [](Queue* q) { return getParameterId(q); });
  expectFallbacks<Queue, QueueFake, abi::IParamValueQueueVtbl, int32_t>(
      4, 0, [](Queue* q) { return getPointCount(q); });
  // Both cells are supplied, so the kResultFalse stems from the missing object, table or slot and
  // not from the null-cell check.
  expectFallbacks<Queue, QueueFake, abi::IParamValueQueueVtbl, abi::tresult>(5, abi::kResultFalse, [](Queue* q) {
    int32_t offset = 0;
    double value = 0;
    return getPoint(q, 0, &offset, &value);
  });
}

TEST(EventListAccess, ReadsEvents) {
  FakeEventList list({testhost::noteOnEvent(5, 1, 60, 0.5f), testhost::noteOffEvent(9, 2, 61, 0.25f)});
  ASSERT_EQ(getEventCount(list.get()), 2);
  // One record serves both reads. The later event is fetched first, and the second read has to
  // replace its type and payload.
  abi::Event e{};
  ASSERT_EQ(getEvent(list.get(), 1, &e), abi::kResultOk);
  EXPECT_EQ(getEventType(e), abi::kNoteOffEvent);
  EXPECT_EQ(e.sampleOffset, 9);
  abi::NoteOffEvent* off = getNoteOffEvent(e);
  // The accessor must return an address inside the record, at payload offset 24, not that of a
  // copy.
  EXPECT_EQ(reinterpret_cast<unsigned char*>(off) - reinterpret_cast<unsigned char*>(&e), 24);
  EXPECT_EQ(off->pitch, 61);
  // 0.25 and 0.5 are exact in binary, so plain equality works on these floats.
  EXPECT_EQ(off->velocity, 0.25f);
  ASSERT_EQ(getEvent(list.get(), 0, &e), abi::kResultOk);
  EXPECT_EQ(getEventType(e), abi::kNoteOnEvent);
  EXPECT_EQ(static_cast<void*>(getNoteOnEvent(e)), static_cast<void*>(reinterpret_cast<unsigned char*>(&e) + 24));
  EXPECT_EQ(getNoteOnEvent(e)->velocity, 0.5f);
}

TEST(EventListAccess, HostFailuresAndLies) {
  FakeEventList list({testhost::noteOnEvent(5, 1, 60, 0.5f)});
  // Makes the fake fail for event 0, with a code the accessor does not produce itself.
  list.failEvent[0] = abi::kInternalError;
  abi::Event e{};
  EXPECT_EQ(getEvent(list.get(), 0, &e), abi::kInternalError);
  EXPECT_EQ(getEvent(list.get(), 0, nullptr), abi::kResultFalse);
  // One call from the failing read above; the null record added none.
  EXPECT_EQ(list.getEventCalls, 1) << "a missing record never reaches the host";
  list.reportedCount = -5;
  EXPECT_EQ(getEventCount(list.get()), 0);
}

TEST(EventListAccess, Fallbacks) {
  using List = abi::IEventList;
  expectFallbacks<List, FakeEventList, abi::IEventListVtbl, int32_t>(3, 0, [](List* l) { return getEventCount(l); });
  // The record is valid here, so the result is not due to the null-record check.
  expectFallbacks<List, FakeEventList, abi::IEventListVtbl, abi::tresult>(4, abi::kResultFalse, [](List* l) {
    abi::Event e{};
    return getEvent(l, 0, &e);
  });
}

TEST(BusBuffersAccess, ChannelPointers) {
  float left[4] = {}, right[4] = {};
  float* channels[2] = {left, right};
  abi::AudioBusBuffers bus{};
  // Set for a plausible record; the accessor does not read the channel count.
  bus.numChannels = 2;
  bus.channelBuffers32 = channels;
  EXPECT_EQ(getChannelBuffers32(&bus), channels);
  EXPECT_EQ(getChannelBuffers32(nullptr), nullptr);
}

// The 48 bytes of a note as the host must see them, written out by offset.
std::vector<unsigned char> expectedNote(int32_t offset, uint16_t type, int16_t channel, int16_t pitch, float velocity) {
  // Starting from zeros sets the expectation for what is not written below: bus index, position,
  // flags, reserved bytes and the payload tail.
  std::vector<unsigned char> b(48, 0);
  // Copies raw bytes in the machine's own byte order, so the offsets stand on their own and do not
  // depend on the Event struct under test.
  auto put = [&](size_t at, const void* v, size_t n) { std::memcpy(b.data() + at, v, n); };
  put(4, &offset, 4);
  // The type is at 18 because the flags take bytes 16 and 17.
  put(18, &type, 2);
  put(24, &channel, 2);
  put(26, &pitch, 2);
  const int32_t noteId = -1;
  if (type == abi::kNoteOnEvent) {
    put(32, &velocity, 4);  // tuning at 28 and length at 36 stay 0
    put(40, &noteId, 4);
  } else {
    // In a note-off the velocity comes first after the pitch, at 24 + 4 = 28, where a note-on has
    // its tuning.
    put(28, &velocity, 4);
    put(32, &noteId, 4);  // tuning at 36 stays 0
  }
  return b;
}

TEST(OutputNotes, RecordsAreExact) {
  struct Case {
    int32_t offset;
    uint8_t channel, pitch, velocity;
    int noteOn;
    float expectedVelocity;
  };
  // The rows cover both ends of the velocity range, a note-on with velocity 0 that must stay a
  // note-on, and an offset of -1 that must arrive unchanged. The fractions are worked out in long
  // double and rounded once to float.
  const Case cases[] = {
      {0, 0, 60, 127, 1, 1.0f},
      {110, 15, 127, 0, 1, 0.0f},
      {7, 3, 64, 64, 0, static_cast<float>(64.0L / 127.0L)},
      {-1, 0, 0, 1, 2, static_cast<float>(1.0L / 127.0L)},  // any non-zero flag is a note-on
  };
  for (const Case& c : cases) {
    // A new list for each row, so the record looked at is always element 0.
    FakeEventList list;
    addOutputNote(list.get(), c.offset, c.channel, c.pitch, c.velocity, c.noteOn);
    ASSERT_EQ(list.added.size(), 1u);
    const uint16_t type = c.noteOn != 0 ? abi::kNoteOnEvent : abi::kNoteOffEvent;
    std::vector<unsigned char> want = expectedNote(c.offset, type, c.channel, c.pitch, c.expectedVelocity);
    // Comparing all 48 bytes also catches leftovers in the reserved bytes and the payload tail,
    // which field-by-field checks would miss.
    EXPECT_EQ(std::memcmp(&list.added[0], want.data(), 48), 0) << "offset " << c.offset << " pitch " << int(c.pitch);
  }
}

TEST(OutputNotes, RefusedOrUnavailableListsAreHarmless) {
  FakeEventList refusing;
  refusing.addResult = abi::kResultFalse;
  addOutputNote(refusing.get(), 0, 0, 60, 100, 1);
  // The note was offered exactly once: a refusal is neither retried nor reported.
  EXPECT_EQ(refusing.addEventCalls, 1);
  EXPECT_TRUE(refusing.added.empty());

  addOutputNote(nullptr, 0, 0, 60, 100, 1);
  abi::IEventList tableless{nullptr};
  addOutputNote(&tableless, 0, 0, 60, 100, 1);
  FakeEventList holedList;
  // Slot 5 is addEvent, after the count and getEvent entries.
  TableWithout<abi::IEventListVtbl> holed(FakeEventList::table(), {5});
  holedList.useTable(holed.get());
  addOutputNote(holedList.get(), 0, 0, 60, 100, 1);
  // The null and tableless calls above have no counter; getting past them without a crash is their
  // check.
  EXPECT_EQ(holedList.addEventCalls, 0);
}

TEST(HandlerNotifications, EditsReachTheHost) {
  FakeComponentHandler h;
  // One call is told to fail, so its answer must differ from its neighbours' and cannot be a
  // constant from the accessor.
  h.performEditResult = abi::kInvalidArgument;
  EXPECT_EQ(componentHandler_beginEdit(h.get(), 4), abi::kResultOk);
  EXPECT_EQ(componentHandler_performEdit(h.get(), 4, 0.75), abi::kInvalidArgument);
  EXPECT_EQ(componentHandler_endEdit(h.get(), 4), abi::kResultOk);
  componentHandler_latencyChanged(h.get());
  // The latency call returns nothing, so the fake's log is the place where it shows.
  ASSERT_EQ(h.calls.size(), 4u);
  EXPECT_EQ(h.calls[0].method, "beginEdit");
  EXPECT_EQ(h.calls[0].id, 4u);
  EXPECT_EQ(h.calls[1].method, "performEdit");
  EXPECT_EQ(h.calls[1].value, 0.75);
  EXPECT_EQ(h.calls[2].method, "endEdit");
  EXPECT_EQ(h.calls[3].method, "restartComponent");
  // 8 is kLatencyChanged, 1 << 3, written as a number so that a changed constant would fail here.
  EXPECT_EQ(h.calls[3].flags, 8);
  // Forwarding an edit must take no reference to the handler.
  EXPECT_TRUE(h.refs.balanced());
}

TEST(HandlerNotifications, Fallbacks) {
  using H = abi::IComponentHandler;
  using Vtbl = abi::IComponentHandlerVtbl;
  expectFallbacks<H, FakeComponentHandler, Vtbl, abi::tresult>(
      3, abi::kResultFalse, [](H* h) { return componentHandler_beginEdit(h, 1); });
  expectFallbacks<H, FakeComponentHandler, Vtbl, abi::tresult>(
      4, abi::kResultFalse, [](H* h) { return componentHandler_performEdit(h, 1, 0.5); });
  expectFallbacks<H, FakeComponentHandler, Vtbl, abi::tresult>(
      5, abi::kResultFalse, [](H* h) { return componentHandler_endEdit(h, 1); });
  // The accessor returns void, so the lambda answers a constant 0 to fit the helper. That part can
  // only show that nothing crashes; the block below looks at the call log.
  expectFallbacks<H, FakeComponentHandler, Vtbl, int>(6, 0, [](H* h) {
    componentHandler_latencyChanged(h);
    return 0;
  });
  FakeComponentHandler h;
  TableWithout<Vtbl> holed(FakeComponentHandler::table(), {6});
  h.useTable(holed.get());
  componentHandler_latencyChanged(h.get());
  EXPECT_TRUE(h.calls.empty());
}

TEST(HandlerNotifications, SetDirtyThroughHandler2) {
  FakeComponentHandler h;
  // A code that setDirty's own fallback never uses, so it must have come from the host.
  h.setDirtyResult = abi::kInternalError;
  EXPECT_EQ(componentHandler_setDirty(h.get()), abi::kInternalError) << "the host's answer is passed on";
  ASSERT_EQ(h.calls.size(), 1u);
  EXPECT_EQ(h.calls[0].method, "setDirty");
  EXPECT_EQ(h.calls[0].flags, 1);
  EXPECT_EQ(h.handler2Queries, 1);
  // The one addRef is the reference handed out by the query, and the one release gives it back.
  EXPECT_EQ(h.refs.addRefCalls, 1);
  EXPECT_EQ(h.refs.releaseCalls, 1);
  EXPECT_TRUE(h.refs.balanced());
}

// Covers the ways setDirty can be unavailable. They must all give kNotImplemented, record no call
// and leave the reference count even.
TEST(HandlerNotifications, SetDirtyWithoutHandler2) {
  struct Case {
    const char* name;
    std::function<void(FakeComponentHandler&)> setup;
  };
  // Both tables are built before the cases, because the last two lambdas capture them by reference
  // and the loop's fakes use them.
  TableWithout<abi::IComponentHandlerVtbl> noQuery(FakeComponentHandler::table(), {0});
  // Slot 3 of the second table is setDirty. The query itself succeeds in this case, so a reference
  // is taken and has to be released although nothing was called.
  TableWithout<abi::IComponentHandler2Vtbl> noSetDirty(FakeComponentHandler::table2(), {3});
  const Case cases[] = {
      {"refused", [](FakeComponentHandler& h) { h.handler2Query = FakeComponentHandler::Handler2Query::Refuse; }},
      {"answered 0 with none",
       [](FakeComponentHandler& h) { h.handler2Query = FakeComponentHandler::Handler2Query::SucceedWithNone; }},
      {"no queryInterface slot", [&](FakeComponentHandler& h) { h.useTable(noQuery.get()); }},
      {"no setDirty slot", [&](FakeComponentHandler& h) { h.useTable2(noSetDirty.get()); }},
  };
  for (const Case& c : cases) {
    FakeComponentHandler h;
    c.setup(h);
    EXPECT_EQ(componentHandler_setDirty(h.get()), abi::kNotImplemented) << c.name;
    EXPECT_TRUE(h.calls.empty()) << c.name;
    // Prints both counters, since a lost release and an extra one would otherwise fail alike.
    EXPECT_TRUE(h.refs.balanced()) << c.name << ": " << h.refs.addRefCalls << " addRef, " << h.refs.releaseCalls
                                   << " release";
  }
  // A null handler gives kNotImplemented here, where the edit calls give kResultFalse.
  EXPECT_EQ(componentHandler_setDirty(nullptr), abi::kNotImplemented);
  abi::IComponentHandler tableless{nullptr};
  EXPECT_EQ(componentHandler_setDirty(&tableless), abi::kNotImplemented);
}

TEST(ReferenceCounting, AddRefAndReleaseWhenAvailable) {
  FakeComponentHandler h;
  funknown_addRef(h.get());
  // The fake starts with a count of 1, its owner's reference.
  EXPECT_EQ(h.refs.count, 2);
  funknown_release(h.get());
  EXPECT_EQ(h.refs.count, 1);

  // Typed, because the templates deduce the interface from the argument and a bare nullptr gives
  // them none.
  abi::IComponentHandler* none = nullptr;
  funknown_addRef(none);
  funknown_release(none);
  abi::IComponentHandler tableless{nullptr};
  funknown_addRef(&tableless);
  funknown_release(&tableless);
  // Slots 1 and 2 are addRef and release.
  TableWithout<abi::IComponentHandlerVtbl> holed(FakeComponentHandler::table(), {1, 2});
  h.useTable(holed.get());
  funknown_addRef(h.get());
  funknown_release(h.get());
  // Still 1 from the pair at the top of the test: the holed table was never called through.
  EXPECT_EQ(h.refs.addRefCalls, 1);
  EXPECT_EQ(h.refs.releaseCalls, 1);
}

TEST(ReferenceCounting, QueryInterface) {
  FakePlugFrame frame;
  // Starts out non-null so that the clearing on refusal can be seen.
  void* out = &frame;
  // This frame was built without a run loop, so the fake refuses the interface.
  EXPECT_EQ(funknown_queryInterface(frame.get(), abi::IIDIRunLoop, &out), abi::kNoInterface);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(funknown_queryInterface(frame.get(), abi::IIDIPlugFrame, nullptr), abi::kInvalidArgument);
  EXPECT_EQ(funknown_queryInterface(frame.get(), abi::IIDFUnknown, &out), abi::kResultOk);
  EXPECT_EQ(out, frame.get());
  // The successful query added a reference; it is dropped here to make the count even.
  funknown_release(frame.get());
  EXPECT_TRUE(frame.refs.balanced());

  TableWithout<abi::IPlugFrameVtbl> holed(FakePlugFrame::table(), {0});
  frame.useTable(holed.get());
  // Filled again, since out must also be cleared when the host cannot be asked at all.
  out = &frame;
  EXPECT_EQ(funknown_queryInterface(frame.get(), abi::IIDFUnknown, &out), abi::kNoInterface);
  EXPECT_EQ(out, nullptr);
}

TEST(StreamAccess, ForwardsToTheHost) {
  // Five bytes are enough to follow the position: reading 3 leaves it at 3, and seeking to -1 from
  // the end gives 5 - 1 = 4.
  FakeStream s({1, 2, 3, 4, 5});
  unsigned char buf[3] = {};
  int32_t n = 0;
  EXPECT_EQ(stream_read(s.get(), buf, 3, &n), abi::kResultOk);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(buf[2], 3);
  int64_t pos = 0;
  EXPECT_EQ(stream_tell(s.get(), &pos), abi::kResultOk);
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(stream_seek(s.get(), -1, abi::kIBSeekEnd, &pos), abi::kResultOk);
  EXPECT_EQ(pos, 4);
  unsigned char w[2] = {9, 9};
  EXPECT_EQ(stream_write(s.get(), w, 2, &n), abi::kResultOk);
  // Writing two bytes at position 4 replaces the 5 and extends the stream by one, to six bytes.
  EXPECT_EQ(s.data, (std::vector<uint8_t>{1, 2, 3, 4, 9, 9}));
  s.readResult = abi::kInternalError;
  EXPECT_EQ(stream_read(s.get(), buf, 1, &n), abi::kInternalError);
}

TEST(StreamAccess, Fallbacks) {
  using S = abi::IBStream;
  using Vtbl = abi::IBStreamVtbl;
  // Stream calls answer a null object and a missing table differently, which expectFallbacks with
  // its single fallback cannot express, hence this loop of its own.
  struct Op {
    int slot;
    std::function<abi::tresult(S*)> call;
  };
  // Slots 3 to 6 are read, write, seek and tell. All other arguments are valid, so the slot
  // decides the result.
  const Op ops[] = {
      {3, [](S* s) { unsigned char b[1]; int32_t n = 0; return stream_read(s, b, 1, &n); }},
      {4, [](S* s) { unsigned char b[1] = {}; int32_t n = 0; return stream_write(s, b, 1, &n); }},
      {5, [](S* s) { int64_t p = 0; return stream_seek(s, 0, abi::kIBSeekSet, &p); }},
      {6, [](S* s) { int64_t p = 0; return stream_tell(s, &p); }},
  };
  for (const Op& op : ops) {
    SCOPED_TRACE(testing::Message() << "slot " << op.slot);
    EXPECT_EQ(op.call(nullptr), abi::kInvalidArgument);
    S tableless{nullptr};
    EXPECT_EQ(op.call(&tableless), abi::kNotImplemented);
    FakeStream fake;
    TableWithout<Vtbl> holed(FakeStream::table(), {op.slot});
    fake.useTable(holed.get());
    EXPECT_EQ(op.call(fake.get()), abi::kNotImplemented);
    // The log stays empty: with a hole at the tested slot, no other stream call is made in its
    // place.
    EXPECT_TRUE(fake.calls.empty());
  }
}

TEST(EditorHostAccess, FrameAndRunLoop) {
  FakeRunLoop loop;
  // Passing the loop in lets the frame answer the run loop query below.
  FakePlugFrame frame(&loop);
  abi::ViewRect rect{0, 0, 300, 200};
  auto* view = reinterpret_cast<abi::IPlugView*>(&rect);  // never dereferenced by the fake
  // A refusal by the host, which must come back as it is and differs from the accessor's own 2 and
  // 3.
  frame.resizeResult = abi::kResultFalse;
  EXPECT_EQ(plugFrame_resizeView(frame.get(), view, &rect), abi::kResultFalse);
  ASSERT_EQ(frame.resizes.size(), 1u);
  EXPECT_EQ(frame.resizes[0].view, view);
  EXPECT_EQ(frame.resizes[0].rect.right, 300);

  void* obtained = nullptr;
  // The run loop is found through the frame by query, and the reference this takes is released at
  // the end of the test.
  ASSERT_EQ(funknown_queryInterface(frame.get(), abi::IIDIRunLoop, &obtained), abi::kResultOk);
  auto* runLoop = static_cast<abi::IRunLoop*>(obtained);
  EXPECT_EQ(runLoop, loop.get());
  // Just an address to register and unregister; there is no handler object behind it, so nothing
  // may call it.
  auto* timer = reinterpret_cast<abi::ITimerHandler*>(&rect);
  EXPECT_EQ(runLoop_registerTimer(runLoop, timer, 16), abi::kResultOk);
  ASSERT_EQ(loop.timers.size(), 1u);
  EXPECT_EQ(loop.timers[0].milliseconds, 16u);
  EXPECT_EQ(runLoop_unregisterTimer(runLoop, timer), abi::kResultOk);
  // Unregistering with the same pointer removes the entry, so the handler address is what
  // identifies a timer.
  EXPECT_TRUE(loop.timers.empty());
  funknown_release(runLoop);
  EXPECT_TRUE(loop.refs.balanced());
}

TEST(EditorHostAccess, Fallbacks) {
  abi::ViewRect rect{};
  EXPECT_EQ(plugFrame_resizeView(nullptr, nullptr, &rect), abi::kInvalidArgument);
  abi::IPlugFrame tablelessFrame{nullptr};
  EXPECT_EQ(plugFrame_resizeView(&tablelessFrame, nullptr, &rect), abi::kNotImplemented);
  FakePlugFrame frame;
  // Slot 3 is resizeView, the first entry after FUnknown.
  TableWithout<abi::IPlugFrameVtbl> holedFrame(FakePlugFrame::table(), {3});
  frame.useTable(holedFrame.get());
  EXPECT_EQ(plugFrame_resizeView(frame.get(), nullptr, &rect), abi::kNotImplemented);
  EXPECT_TRUE(frame.resizes.empty());

  // A null run loop gives kInvalidArgument before the handler matters, which is null here too.
  EXPECT_EQ(runLoop_registerTimer(nullptr, nullptr, 10), abi::kInvalidArgument);
  EXPECT_EQ(runLoop_unregisterTimer(nullptr, nullptr), abi::kInvalidArgument);
  abi::IRunLoop tablelessLoop{nullptr};
  EXPECT_EQ(runLoop_registerTimer(&tablelessLoop, nullptr, 10), abi::kNotImplemented);
  FakeRunLoop loop;
  // Slots 5 and 6 are registerTimer and unregisterTimer; emptying both lets one fake serve the two
  // checks.
  TableWithout<abi::IRunLoopVtbl> holedLoop(FakeRunLoop::table(), {5, 6});
  loop.useTable(holedLoop.get());
  EXPECT_EQ(runLoop_registerTimer(loop.get(), nullptr, 10), abi::kNotImplemented);
  EXPECT_EQ(runLoop_unregisterTimer(loop.get(), nullptr), abi::kNotImplemented);
  // The sum is 0 only if neither call reached the host, as counters do not go negative.
  EXPECT_EQ(loop.registerCalls + loop.unregisterCalls, 0);
}

}  // namespace
}  // namespace plexa::vst3
