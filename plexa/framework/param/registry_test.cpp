/*
 * Checks the registry from a single thread: order against id, misses, rejected additions and the
 * independence of returned lists. Parameters come from a small builder helper, and a second helper
 * reduces a list to its ids so that order can be compared in one expectation. Pointer comparisons
 * establish that the very object registered is the one found.
 */
#include "plexa/framework/param/registry.h"

#include <gtest/gtest.h>

#include <limits>

#include "base/format.h"
#include "plexa/framework/param/builder.h"

namespace plexa::param {
namespace {

std::shared_ptr<Parameter> make(uint32_t id) { return New(id, base::format("P%d", id)).Build(); }

std::vector<uint32_t> ids(const std::vector<std::shared_ptr<Parameter>>& list) {
  std::vector<uint32_t> out;
  for (const auto& p : list) out.push_back(p->ID);
  return out;
}

TEST(Registry, KeepsRegistrationOrderAndFindsById) {
  Registry r;
  // Ids differ from positions throughout, so a mix-up of id and index would show: id 2 sits at
  // index 2, but id 3 is at 0, id 0 at 1 and id 1 at 3.
  auto a = make(3), b = make(0), c = make(2), d = make(1);
  ASSERT_TRUE(r.Add({a, b, c, d}).ok());
  EXPECT_EQ(r.Count(), 4);
  EXPECT_EQ(r.GetByIndex(0), a.get());
  EXPECT_EQ(r.GetByIndex(2), c.get());
  EXPECT_EQ(r.GetByIndex(3), d.get());
  EXPECT_EQ(ids(r.All()), (std::vector<uint32_t>{3, 0, 2, 1}));
  EXPECT_EQ(r.Get(2), c.get());
  auto [found, ok] = r.GetOK(0);
  EXPECT_TRUE(ok);
  EXPECT_EQ(found, b.get());
  c->SetNormalized(0.75);
  EXPECT_EQ(r.GetNormalized(2), std::make_pair(0.75, true));
}

TEST(Registry, UnknownIdsAndIndexesGiveNothing) {
  Registry r;
  EXPECT_TRUE(r.All().empty());
  EXPECT_EQ(r.GetByIndex(0), nullptr);
  ASSERT_TRUE(r.Add({make(7)}).ok());
  // With one parameter registered, 1 is the first index past the end; the negative values must be
  // turned away before the conversion to an unsigned size.
  for (int32_t index : {-1, 1, 1000, std::numeric_limits<int32_t>::min()}) EXPECT_EQ(r.GetByIndex(index), nullptr) << index;
  EXPECT_EQ(r.Get(8), nullptr);
  EXPECT_EQ(r.GetOK(8), std::make_pair(static_cast<Parameter*>(nullptr), false));
  EXPECT_EQ(r.GetNormalized(8), std::make_pair(0.0, false));
}

TEST(Registry, DuplicateIdStopsTheAddAndKeepsWhatCameBefore) {
  Registry r;
  auto first5 = make(5);
  // The second 5 is a different object from first5, which lets the test tell that the original is
  // kept. The 9 behind it is not reached.
  base::Error err = r.Add({first5, make(6), make(5), make(9)});
  EXPECT_TRUE(err.is(ErrDuplicateID));
  EXPECT_EQ(err.text(), "parameter ID already registered: 5");
  EXPECT_EQ(r.Count(), 2);
  EXPECT_EQ(r.Get(5), first5.get());
  EXPECT_NE(r.Get(6), nullptr);
  EXPECT_EQ(r.Get(9), nullptr);

  // Id 6 was registered by the call that failed, so adding it again is a duplicate.
  base::Error again = r.Add({make(6)});
  EXPECT_EQ(again.text(), "parameter ID already registered: 6");
  EXPECT_EQ(ids(r.All()), (std::vector<uint32_t>{5, 6}));

  // The largest id must print as unsigned. The first of the pair is accepted, which takes the
  // count from 2 to 3.
  base::Error big = r.Add({make(4294967295u), make(4294967295u)});
  EXPECT_EQ(big.text(), "parameter ID already registered: 4294967295");
  EXPECT_EQ(r.Count(), 3);
}

TEST(Registry, AnEmptyParameterIsRefused) {
  Registry r;
  // The null entry ends the call in the middle: 1 stays registered and 2 is not reached.
  base::Error err = r.Add({make(1), nullptr, make(2)});
  EXPECT_TRUE(err.is(ErrNilParameter));
  EXPECT_EQ(ids(r.All()), (std::vector<uint32_t>{1}));
}

TEST(Registry, AllIsACopy) {
  auto r = NewRegistry();
  ASSERT_TRUE(r->Add({make(1), make(2)}).ok());
  auto list = r->All();
  list.clear();
  list.push_back(make(3));
  EXPECT_EQ(r->Count(), 2);
  EXPECT_EQ(r->Get(3), nullptr);
}

}  // namespace
}  // namespace plexa::param
