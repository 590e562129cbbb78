#pragma once
// A host event list built from a vector. As input it serves `events`; as
// output it keeps what the plug-in adds in `added`.

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "plexa/vst3/events.h"
#include "tests/host/host_object.h"

namespace testhost {

// Event records as a host fills them (bus 0, no flags, note id -1).
abi::Event noteOnEvent(int32_t sampleOffset, int16_t channel, int16_t pitch, float velocity);
abi::Event noteOffEvent(int32_t sampleOffset, int16_t channel, int16_t pitch, float velocity);

class FakeEventList {
 public:
  FakeEventList() = default;
  explicit FakeEventList(std::vector<abi::Event> events) : events(std::move(events)) {}
  FakeEventList(const FakeEventList&) = delete;
  FakeEventList& operator=(const FakeEventList&) = delete;

  abi::IEventList* get() { return &object.iface; }
  static const abi::IEventListVtbl& table();
  void useTable(const abi::IEventListVtbl* t) { object.iface.vtbl = t; }

  // --- input
  std::vector<abi::Event> events;
  std::optional<int32_t> reportedCount;      // getEventCount's answer instead of the true count
  std::map<int32_t, abi::tresult> failEvent;  // getEvent of these indices answers the code, record untouched
  int getEventCalls = 0;

  // --- output
  abi::tresult addResult = abi::kResultOk;  // addEvent's answer; refused events are not kept
  std::vector<abi::Event> added;
  int addEventCalls = 0;

  RefCounts refs;

 private:
  friend struct FakeEventListOps;
  HostObject<abi::IEventList, FakeEventList> object{{&table()}, this};
};

}  // namespace testhost
