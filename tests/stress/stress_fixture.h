#pragma once
// One test suite per built bundle. After every test the bundle must be back
// where it started: no live instance and no factory reference left over.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/stress/stress_host.h"

namespace stress {

class BundleTest : public ::testing::TestWithParam<BundlePath> {
 protected:
  void SetUp() override {
    loaded = &Bundle::load(GetParam());
    ASSERT_EQ(loaded->freshFactoryCount(), 1u) << "cannot load " << GetParam().library;
    ASSERT_FALSE(loaded->classes().empty());
  }

  void TearDown() override {
    if (loaded == nullptr) return;
    EXPECT_TRUE(loaded->tableEmpty()) << "an instance outlived its final release";
    EXPECT_EQ(loaded->freshFactoryCount(), 1u) << "factory references unbalanced";
  }

  Bundle& bundle() { return *loaded; }

 private:
  Bundle* loaded = nullptr;
};

// Test names and failure messages show the bundle by name.
inline void PrintTo(const BundlePath& path, std::ostream* os) { *os << path.name; }

inline std::string bundleName(const ::testing::TestParamInfo<BundlePath>& info) { return info.param.name; }

}  // namespace stress

#define INSTANTIATE_STRESS_SUITE(Suite) \
  INSTANTIATE_TEST_SUITE_P(Bundles, Suite, ::testing::ValuesIn(::stress::builtBundles()), ::stress::bundleName)
