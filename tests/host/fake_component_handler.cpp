/*
 * Lets one FakeComponentHandler answer as two host interfaces through two static function tables.
 * Each entry receives a raw interface pointer, finds the owning fake from it and works on that
 * shared object. Edit, restart, dirty, open-editor and group calls are appended to the record,
 * then answered with a scripted result or plain success. Queries and reference counting bypass
 * that record.
 */
#include "tests/host/fake_component_handler.h"

#include <algorithm>
#include <utility>

#include "plexa/vst3/types.h"

namespace testhost {

struct FakeComponentHandlerOps {
  // Entries of the first table must use h1 and those of the second h2, because each looks up the
  // owner through a different HostObject type.
  static FakeComponentHandler* h1(void* s) {
    return HostObject<abi::IComponentHandler, FakeComponentHandler>::ownerOf(s);
  }
  static FakeComponentHandler* h2(void* s) {
    return HostObject<abi::IComponentHandler2, FakeComponentHandler>::ownerOf(s);
  }

  // Serves both tables. The out cell is cleared first, so each path that grants nothing leaves it
  // null.
  static abi::tresult query(FakeComponentHandler* h, const abi::TUID iid, void** out) {
    if (out == nullptr) return abi::kInvalidArgument;
    *out = nullptr;
    // FUnknown yields the first interface whichever pointer was asked, so both give the same
    // identity pointer, as COM requires.
    if (abi::sameInterfaceID(iid, abi::IIDFUnknown) || abi::sameInterfaceID(iid, abi::IIDIComponentHandler)) {
      h->refs.addRef();
      *out = h->get();
      return abi::kResultOk;
    }
    if (abi::sameInterfaceID(iid, abi::IIDIComponentHandler2)) {
      // Counted before the script is consulted, so refused and empty answers are included.
      ++h->handler2Queries;
      switch (h->handler2Query) {
        case FakeComponentHandler::Handler2Query::Offer:
          h->refs.addRef();
          *out = h->getHandler2();
          return abi::kResultOk;
        // No reference is added here, since no pointer is handed out.
        case FakeComponentHandler::Handler2Query::SucceedWithNone:
          return abi::kResultOk;
        case FakeComponentHandler::Handler2Query::Refuse:
          break;
      }
    }
    return abi::kNoInterface;
  }

  // The call is stored whatever the result, so a scripted failure still shows up in the record.
  static abi::tresult record(FakeComponentHandler* h, FakeComponentHandler::Call call, abi::tresult result) {
    h->calls.push_back(std::move(call));
    return result;
  }

  static abi::tresult queryInterface1(void* s, const abi::TUID iid, void** out) { return query(h1(s), iid, out); }
  static uint32_t addRef1(void* s) { return h1(s)->refs.addRef(); }
  static uint32_t release1(void* s) { return h1(s)->refs.release(); }
  static abi::tresult beginEdit(void* s, abi::ParamID id) {
    return record(h1(s), {"beginEdit", id, 0, 0}, h1(s)->beginEditResult);
  }
  static abi::tresult performEdit(void* s, abi::ParamID id, abi::ParamValue v) {
    return record(h1(s), {"performEdit", id, v, 0}, h1(s)->performEditResult);
  }
  static abi::tresult endEdit(void* s, abi::ParamID id) {
    return record(h1(s), {"endEdit", id, 0, 0}, h1(s)->endEditResult);
  }
  static abi::tresult restartComponent(void* s, int32_t flags) {
    return record(h1(s), {"restartComponent", 0, 0, flags}, h1(s)->restartResult);
  }

  static abi::tresult queryInterface2(void* s, const abi::TUID iid, void** out) { return query(h2(s), iid, out); }
  static uint32_t addRef2(void* s) { return h2(s)->refs.addRef(); }
  static uint32_t release2(void* s) { return h2(s)->refs.release(); }
  static abi::tresult setDirty(void* s, abi::TBool state) {
    // The state lands in the flags field: setDirty(1) is stored as {"setDirty", 0, 0, 1}.
    return record(h2(s), {"setDirty", 0, 0, state}, h2(s)->setDirtyResult);
  }
  static abi::tresult requestOpenEditor(void* s, abi::FIDString) {
    // The name argument is not recorded, and the answer cannot be scripted.
    return record(h2(s), {"requestOpenEditor", 0, 0, 0}, abi::kResultOk);
  }
  static abi::tresult startGroupEdit(void* s) { return record(h2(s), {"startGroupEdit", 0, 0, 0}, abi::kResultOk); }
  static abi::tresult finishGroupEdit(void* s) {
    return record(h2(s), {"finishGroupEdit", 0, 0, 0}, abi::kResultOk);
  }
};

namespace {
using Ops = FakeComponentHandlerOps;
// Entries are matched by position, so their order must follow the Vtbl declaration.
constexpr abi::IComponentHandlerVtbl kHandlerTable = {
    {Ops::queryInterface1, Ops::addRef1, Ops::release1},
    Ops::beginEdit,
    Ops::performEdit,
    Ops::endEdit,
    Ops::restartComponent,
};
constexpr abi::IComponentHandler2Vtbl kHandler2Table = {
    {Ops::queryInterface2, Ops::addRef2, Ops::release2},
    Ops::setDirty,
    Ops::requestOpenEditor,
    Ops::startGroupEdit,
    Ops::finishGroupEdit,
};
}  // namespace

// Both objects hold a pointer back to this fake, which therefore has to stay at one address.
FakeComponentHandler::FakeComponentHandler() : handler{{&kHandlerTable}, this}, handler2{{&kHandler2Table}, this} {}

const abi::IComponentHandlerVtbl& FakeComponentHandler::table() { return kHandlerTable; }
const abi::IComponentHandler2Vtbl& FakeComponentHandler::table2() { return kHandler2Table; }

// Compares whole names exactly; a name that was never recorded, or is misspelt, gives 0.
int FakeComponentHandler::callCount(const std::string& method) const {
  return static_cast<int>(
      std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.method == method; }));
}

}  // namespace testhost
