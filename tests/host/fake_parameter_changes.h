#pragma once
// A host parameter-change list built from vectors: one queue per parameter,
// each with its points. Queues added by the plug-in (addParameterData,
// addPoint) land in the same list.

#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <vector>

#include "plexa/vst3/audio_processor.h"
#include "tests/host/host_object.h"

namespace testhost {

struct FakePoint {
  int32_t sampleOffset = 0;
  double value = 0;
  // getPoint's answer for this point; both cells are written whatever it is.
  abi::tresult result = abi::kResultOk;
};

class FakeParamValueQueue {
 public:
  FakeParamValueQueue(abi::ParamID id, std::vector<FakePoint> points);
  FakeParamValueQueue(const FakeParamValueQueue&) = delete;
  FakeParamValueQueue& operator=(const FakeParamValueQueue&) = delete;

  abi::IParamValueQueue* get() { return &object.iface; }
  static const abi::IParamValueQueueVtbl& table();
  void useTable(const abi::IParamValueQueueVtbl* t) { object.iface.vtbl = t; }

  abi::ParamID id;
  std::vector<FakePoint> points;
  std::optional<int32_t> reportedCount;  // getPointCount's answer instead of the true count
  int getPointCalls = 0;
  RefCounts refs;

 private:
  friend struct FakeParameterChangesOps;
  HostObject<abi::IParamValueQueue, FakeParamValueQueue> object;
};

class FakeParameterChanges {
 public:
  struct Queue {
    abi::ParamID id;
    std::vector<FakePoint> points;
  };

  FakeParameterChanges() = default;
  FakeParameterChanges(std::initializer_list<Queue> queues);
  FakeParameterChanges(const FakeParameterChanges&) = delete;
  FakeParameterChanges& operator=(const FakeParameterChanges&) = delete;

  abi::IParameterChanges* get() { return &object.iface; }
  static const abi::IParameterChangesVtbl& table();
  void useTable(const abi::IParameterChangesVtbl* t) { object.iface.vtbl = t; }

  FakeParamValueQueue& add(abi::ParamID id, std::vector<FakePoint> points);
  FakeParamValueQueue& queue(size_t index) { return queues[index]; }

  std::deque<FakeParamValueQueue> queues;  // a deque: queue addresses stay put
  std::optional<int32_t> reportedCount;    // getParameterCount's answer instead of the true count
  std::set<int32_t> missingQueues;         // indices for which getParameterData answers none
  RefCounts refs;

 private:
  friend struct FakeParameterChangesOps;
  HostObject<abi::IParameterChanges, FakeParameterChanges> object{{&table()}, this};
};

}  // namespace testhost
