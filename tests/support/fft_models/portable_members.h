#pragma once
// The portable codelet table's fixed-size members as the tests call them:
// each codelet of a precision whose signature has the asked variant ("radix4"
// of "dit256_radix4_generic") and whose size lies in a range, in table order,
// as its forward entry followed by its inverse one.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tessel/internal/kernels/codelets/codelets.h"
#include "tessel/internal/registration/codelet_rows.h"

namespace tessel::kernels::testing {

template <typename C>
struct PortableMember {
  std::string name;
  CodeletFunc<C> fn;
  std::int64_t n;
  bool inverse;
};

// "dit128_radix4_then2_generic" -> "radix4_then2".
inline std::string_view variantOf(std::string_view signature) {
  const std::size_t first = signature.find('_') + 1;
  return signature.substr(first, signature.rfind('_') - first);
}

template <typename C>
std::vector<PortableMember<C>> portableMembers(std::string_view variant, std::int64_t smallest = 1,
                                               std::int64_t largest = 65536) {
  static constexpr auto members = TESSEL_TABLE_MEMBERS(C, TESSEL_PORTABLE_CODELETS);
  std::vector<PortableMember<C>> picked;
  for (const auto& m : members) {
    if (m.size < smallest || m.size > largest || variantOf(m.signature) != variant) continue;
    std::string inverseName(m.name);
    inverseName.replace(0, 7, inverseName[0] == 'F' ? "Inverse" : "inverse");
    picked.push_back({std::string(m.name), m.forward, m.size, false});
    picked.push_back({inverseName, m.inverse, m.size, true});
  }
  // A test over none would pass for nothing.
  if (picked.empty()) ADD_FAILURE() << "no portable codelet of variant " << variant;
  return picked;
}

}  // namespace tessel::kernels::testing
