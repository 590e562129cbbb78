/*
 * Three reader threads query one registry while the main thread registers 2000 parameters one at a
 * time. Readers only count contradictions in a shared atomic; the main thread judges the total
 * after joining them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "plexa/framework/param/builder.h"
#include "plexa/framework/param/registry.h"

namespace plexa::param {
namespace {

TEST(RegistryRace, LookupsAndValueChangesRunWhileParametersAreAdded) {
  constexpr uint32_t kParams = 2000;
  Registry registry;
  std::vector<std::shared_ptr<Parameter>> params;
  for (uint32_t id = 0; id < kParams; ++id) params.push_back(New(id, "P").Build());

  std::atomic<bool> done{false};
  std::atomic<long> inconsistencies{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 3; ++t) {
    readers.emplace_back([&, t] {
      while (!done.load()) {
        int32_t count = registry.Count();
        // Registration only grows: everything counted stays reachable.
        if (count > 0 && registry.GetByIndex(count - 1) == nullptr) inconsistencies++;
        // Each thread starts at its own offset and strides by 97, so thread 0 visits 0, 97, 194
        // and so on up to 1940: 21 ids a pass, some registered and some not yet.
        for (uint32_t id = static_cast<uint32_t>(t); id < kParams; id += 97) {
          if (Parameter* p = registry.Get(id)) {
            p->SetNormalized(id / double(kParams));
            if (!(p->GetNormalized() >= 0 && p->GetNormalized() <= 1)) inconsistencies++;
          }
          auto [value, found] = registry.GetNormalized(id);
          if (!found && value != 0) inconsistencies++;
        }
        // The list is taken after the count, so it may be longer but not shorter.
        if (static_cast<int32_t>(registry.All().size()) < count) inconsistencies++;
      }
    });
  }
  for (const auto& p : params) ASSERT_TRUE(registry.Add({p}).ok());
  // Readers loop until this flag is set, so it has to come before the joins.
  done = true;
  for (auto& r : readers) r.join();
  EXPECT_EQ(inconsistencies.load(), 0);
  EXPECT_EQ(registry.Count(), static_cast<int32_t>(kParams));
}

}  // namespace
}  // namespace plexa::param
