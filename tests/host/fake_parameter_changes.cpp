/*
 * Presents queues of parameter points through two function tables, one for the change list and one
 * for each queue. A caller gets a queue from the list by index or by parameter id, then reads or
 * appends points on it. Additions go into the same containers that serve reads, so they are
 * visible at once. Optional overrides change the reported counts without touching the stored data.
 */
#include "tests/host/fake_parameter_changes.h"

#include <utility>

#include "plexa/vst3/types.h"

namespace testhost {

struct FakeParameterChangesOps {
  static FakeParamValueQueue* q(void* s) { return HostObject<abi::IParamValueQueue, FakeParamValueQueue>::ownerOf(s); }
  static FakeParameterChanges* c(void* s) {
    return HostObject<abi::IParameterChanges, FakeParameterChanges>::ownerOf(s);
  }

  // Shared by both tables: f carries the reference count, self is the pointer handed back, and own
  // is the one id accepted besides FUnknown.
  template <typename Fake>
  static abi::tresult query(Fake* f, void* self, const abi::TUID iid, const abi::InterfaceID& own, void** out) {
    if (out == nullptr) return abi::kInvalidArgument;
    if (abi::sameInterfaceID(iid, abi::IIDFUnknown) || abi::sameInterfaceID(iid, own)) {
      f->refs.addRef();
      *out = self;
      return abi::kResultOk;
    }
    *out = nullptr;
    return abi::kNoInterface;
  }

  static abi::tresult queueQuery(void* s, const abi::TUID iid, void** out) {
    return query(q(s), s, iid, abi::IIDIParamValueQueue, out);
  }
  static uint32_t queueAddRef(void* s) { return q(s)->refs.addRef(); }
  static uint32_t queueRelease(void* s) { return q(s)->refs.release(); }
  static abi::ParamID getParameterId(void* s) { return q(s)->id; }
  static int32_t getPointCount(void* s) {
    FakeParamValueQueue* f = q(s);
    return f->reportedCount ? *f->reportedCount : static_cast<int32_t>(f->points.size());
  }
  static abi::tresult getPoint(void* s, int32_t index, int32_t* sampleOffset, abi::ParamValue* value) {
    FakeParamValueQueue* f = q(s);
    ++f->getPointCalls;
    // Tested against the real number of points, even when reportedCount claims more. Such a call
    // is still counted, but leaves both cells untouched.
    if (index < 0 || static_cast<size_t>(index) >= f->points.size()) return abi::kInvalidArgument;
    const FakePoint& p = f->points[static_cast<size_t>(index)];
    if (sampleOffset != nullptr) *sampleOffset = p.sampleOffset;
    if (value != nullptr) *value = p.value;
    // Returned after the cells are filled, so a point scripted to fail still delivers its offset
    // and value.
    return p.result;
  }
  static abi::tresult addPoint(void* s, int32_t sampleOffset, abi::ParamValue value, int32_t* index) {
    FakeParamValueQueue* f = q(s);
    // Appended without sorting or merging: offsets 10 and then 5 get indices 0 and 1 in an empty
    // queue.
    f->points.push_back({sampleOffset, value, abi::kResultOk});
    if (index != nullptr) *index = static_cast<int32_t>(f->points.size() - 1);
    return abi::kResultOk;
  }

  static abi::tresult changesQuery(void* s, const abi::TUID iid, void** out) {
    return query(c(s), s, iid, abi::IIDIParameterChanges, out);
  }
  static uint32_t changesAddRef(void* s) { return c(s)->refs.addRef(); }
  static uint32_t changesRelease(void* s) { return c(s)->refs.release(); }
  static int32_t getParameterCount(void* s) {
    FakeParameterChanges* f = c(s);
    return f->reportedCount ? *f->reportedCount : static_cast<int32_t>(f->queues.size());
  }
  static abi::IParamValueQueue* getParameterData(void* s, int32_t index) {
    FakeParameterChanges* f = c(s);
    // A queue listed as missing still counts in getParameterCount, so a caller can meet null at an
    // index below the count.
    if (index < 0 || static_cast<size_t>(index) >= f->queues.size() || f->missingQueues.count(index) != 0) {
      return nullptr;
    }
    // No reference is added; the list keeps ownership and the pointer is borrowed.
    return f->queues[static_cast<size_t>(index)].get();
  }
  static abi::IParamValueQueue* addParameterData(void* s, const abi::ParamID* id, int32_t* index) {
    FakeParameterChanges* f = c(s);
    if (id == nullptr) return nullptr;
    // An id already present gets its existing queue, so its new points join the old ones. With
    // duplicate ids the first queue wins.
    for (size_t i = 0; i < f->queues.size(); ++i) {
      if (f->queues[i].id == *id) {
        if (index != nullptr) *index = static_cast<int32_t>(i);
        return f->queues[i].get();
      }
    }
    // The new queue starts empty. Appending to a deque does not move its elements, so queue
    // pointers given out earlier stay valid.
    f->add(*id, {});
    if (index != nullptr) *index = static_cast<int32_t>(f->queues.size() - 1);
    return f->queues.back().get();
  }
};

namespace {
using Ops = FakeParameterChangesOps;
constexpr abi::IParamValueQueueVtbl kQueueTable = {
    {Ops::queueQuery, Ops::queueAddRef, Ops::queueRelease},
    Ops::getParameterId,
    Ops::getPointCount,
    Ops::getPoint,
    Ops::addPoint,
};
constexpr abi::IParameterChangesVtbl kChangesTable = {
    {Ops::changesQuery, Ops::changesAddRef, Ops::changesRelease},
    Ops::getParameterCount,
    Ops::getParameterData,
    Ops::addParameterData,
};
}  // namespace

// The object stores this, so a queue must be built where it will live.
FakeParamValueQueue::FakeParamValueQueue(abi::ParamID id, std::vector<FakePoint> points)
    : id(id), points(std::move(points)), object{{&kQueueTable}, this} {}

const abi::IParamValueQueueVtbl& FakeParamValueQueue::table() { return kQueueTable; }

FakeParameterChanges::FakeParameterChanges(std::initializer_list<Queue> list) {
  // Elements of an initializer list are const, so the points are copied here.
  for (const Queue& q : list) add(q.id, q.points);
}

const abi::IParameterChangesVtbl& FakeParameterChanges::table() { return kChangesTable; }

// Does not look for an existing id: adding the same id twice makes two queues, unlike
// addParameterData.
FakeParamValueQueue& FakeParameterChanges::add(abi::ParamID id, std::vector<FakePoint> points) {
  // Constructs the queue in place, as its copy constructor is deleted.
  return queues.emplace_back(id, std::move(points));
}

}  // namespace testhost
