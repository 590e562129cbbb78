#pragma once
// A host component handler: IComponentHandler, and IComponentHandler2 when
// offered, sharing one reference count. Every call is recorded in order.

#include <cstdint>
#include <string>
#include <vector>

#include "plexa/vst3/edit_controller.h"
#include "tests/host/host_object.h"

namespace testhost {

class FakeComponentHandler {
 public:
  struct Call {
    std::string method;  // "beginEdit", "performEdit", "endEdit", "restartComponent", "setDirty", ...
    abi::ParamID id = 0;
    double value = 0;    // performEdit's value
    int32_t flags = 0;   // restartComponent's flags, setDirty's state
  };

  // How queryInterface answers for IComponentHandler2.
  enum class Handler2Query {
    Offer,            // 0 and the interface, with a reference
    Refuse,           // -1 (no interface) and none
    SucceedWithNone,  // 0 but no interface: a broken host
  };

  FakeComponentHandler();
  FakeComponentHandler(const FakeComponentHandler&) = delete;
  FakeComponentHandler& operator=(const FakeComponentHandler&) = delete;

  abi::IComponentHandler* get() { return &handler.iface; }
  abi::IComponentHandler2* getHandler2() { return &handler2.iface; }
  static const abi::IComponentHandlerVtbl& table();
  static const abi::IComponentHandler2Vtbl& table2();
  void useTable(const abi::IComponentHandlerVtbl* t) { handler.iface.vtbl = t; }
  void useTable2(const abi::IComponentHandler2Vtbl* t) { handler2.iface.vtbl = t; }

  // --- script
  Handler2Query handler2Query = Handler2Query::Offer;
  abi::tresult beginEditResult = abi::kResultOk;
  abi::tresult performEditResult = abi::kResultOk;
  abi::tresult endEditResult = abi::kResultOk;
  abi::tresult restartResult = abi::kResultOk;
  abi::tresult setDirtyResult = abi::kResultOk;

  // --- record
  std::vector<Call> calls;
  RefCounts refs;  // shared by both interfaces
  int handler2Queries = 0;

  int callCount(const std::string& method) const;

 private:
  friend struct FakeComponentHandlerOps;
  HostObject<abi::IComponentHandler, FakeComponentHandler> handler;
  HostObject<abi::IComponentHandler2, FakeComponentHandler> handler2;
};

}  // namespace testhost
