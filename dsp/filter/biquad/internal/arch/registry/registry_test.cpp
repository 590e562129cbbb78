/*
 * Checks the registry from a single thread: it keeps duplicates and unusual values as given, in
 * the order of registration, and hands out copies that later registrations do not change.
 */
#include "dsp/filter/biquad/internal/arch/registry/registry.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace dsp::biquad::arch::registry {
namespace {

// The tests compare the addresses of keep and zero and never call them.
States keep(Coefficients, double d0, double d1, std::span<double>) { return {d0, d1}; }
States zero(Coefficients, double, double, std::span<double>) { return {}; }

TEST(OpRegistryTest, KeepsCopiesInRegistrationOrderWithDuplicates) {
  struct Case {
    const char* name;
    int level;
    int priority;
    ProcessBlockFn fn;
  };
  constexpr Case kCases[] = {
      {"b", 3, 20, &keep}, {"a", 0, 0, &zero}, {"b", 3, 20, &keep}, {"neg", -1, -7, nullptr}};

  OpRegistry r;
  EXPECT_TRUE(r.Entries().empty());
  for (const Case& c : kCases) {
    OpEntry e{c.name, c.level, c.priority, c.fn};
    r.Register(e);
    // Changing the caller's entry after the call must not reach the stored one.
    e.Name = "changed after registering";
  }

  const std::vector<OpEntry> got = r.Entries();
  ASSERT_EQ(got.size(), std::size(kCases));
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].Name, kCases[i].name) << i;
    EXPECT_EQ(got[i].SIMDLevel, kCases[i].level) << i;
    EXPECT_EQ(got[i].Priority, kCases[i].priority) << i;
    EXPECT_EQ(got[i].ProcessBlock, kCases[i].fn) << i;
  }
}

TEST(OpRegistryTest, SnapshotDoesNotSeeLaterRegistrations) {
  OpRegistry r;
  r.Register({"first", 0, 0, &keep});
  const std::vector<OpEntry> before = r.Entries();
  r.Register({"second", 1, 10, &keep});
  // The earlier snapshot still has one entry although the registry now holds two.
  ASSERT_EQ(before.size(), 1u);
  EXPECT_EQ(r.Entries().size(), 2u);
}

}  // namespace
}  // namespace dsp::biquad::arch::registry
