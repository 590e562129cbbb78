#pragma once
// A host component handler that several threads may call at once: it only
// counts, atomically.

#include <atomic>
#include <cstdint>

#include "plexa/vst3/edit_controller.h"

namespace stress {

namespace abi = plexa::vst3::abi;

struct SharedHandler {
  SharedHandler();
  SharedHandler(const SharedHandler&) = delete;
  SharedHandler& operator=(const SharedHandler&) = delete;

  abi::IComponentHandler* get() { return &iface; }

  abi::IComponentHandler iface;        // first: the record's address is the interface
  std::atomic<int32_t> references{1};  // the test's own
  std::atomic<int32_t> restarts{0};
  std::atomic<int32_t> otherRestarts{0};  // flags other than latency changed
};

}  // namespace stress
