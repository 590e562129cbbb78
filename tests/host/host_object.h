#pragma once
// The building blocks of the fake host objects: the host-facing record
// (interface first, then a pointer back to the fake that owns it), the
// reference count every fake keeps, and copies of a table with slots
// knocked out.
//
// A fake object is made on the stack or the heap, never copied or moved
// (the record points back at it), and handed to the code under test
// through `get()`. To test an object without a table, use a bare interface
// record: `abi::IBStream noTable{nullptr};`.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <stdexcept>

#include "plexa/vst3/funknown.h"

namespace testhost {

namespace abi = plexa::vst3::abi;

template <typename Interface, typename Owner>
struct HostObject {
  Interface iface;  // first word: the table; the record's address is the interface pointer
  Owner* owner;

  static Owner* ownerOf(void* self) { return static_cast<HostObject*>(self)->owner; }
};

// The shared count of a fake's interfaces; it starts at 1, the reference
// the test holds. The counters record every call, also those that went wrong.
struct RefCounts {
  int32_t count = 1;
  int addRefCalls = 0;
  int releaseCalls = 0;

  uint32_t addRef() {
    ++addRefCalls;
    return static_cast<uint32_t>(++count);
  }
  uint32_t release() {
    ++releaseCalls;
    return static_cast<uint32_t>(--count);
  }
  // Calls made beyond the test's own reference are balanced.
  bool balanced() const { return count == 1 && addRefCalls == releaseCalls; }
};

// A copy of `table` whose listed slots (0 queryInterface, 1 addRef,
// 2 release, 3 the interface's first own operation, ...) are null.
template <typename Vtbl>
class TableWithout {
 public:
  TableWithout(const Vtbl& table, std::initializer_list<int> slots) : table_(table) {
    constexpr int kSlots = static_cast<int>(sizeof(Vtbl) / sizeof(void*));
    for (int slot : slots) {
      if (slot < 0 || slot >= kSlots) throw std::out_of_range("TableWithout: no such slot");
      std::memset(reinterpret_cast<unsigned char*>(&table_) + static_cast<size_t>(slot) * sizeof(void*), 0,
                  sizeof(void*));
    }
  }
  const Vtbl* get() const { return &table_; }

 private:
  Vtbl table_;
};

}  // namespace testhost
