// The codelets with the largest own arrays (up to 768 KiB per call) run on a
// thread whose stack is only 256 KiB: those arrays must not be on the stack.

#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>
#include <vector>

#include "tessel/internal/kernels/codelets/codelets.h"
#include "tessel/internal/kernels/permutation_tables.h"
#include "tests/support/fft_models/portable_codelet_test_support.h"

namespace tessel::kernels {
namespace {

constexpr std::size_t kStackBytes = 256 * 1024;

// Runs `body` on a new thread with a stack of kStackBytes and waits for it.
void runOnSmallStack(std::function<void()> body) {
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, kStackBytes), 0);
  pthread_t thread;
  const auto entry = [](void* argument) -> void* {
    (*static_cast<std::function<void()>*>(argument))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, entry, &body), 0);
  ASSERT_EQ(pthread_join(thread, nullptr), 0);
  pthread_attr_destroy(&attributes);
}

// Every member of 4096 points and more.
template <typename C>
std::vector<portable_test::Row<C>> largest() {
  auto rows = portable_test::tableRows<C>("radix4", 4096);
  for (auto& row : portable_test::tableRows<C>("radix4_then2", 4096)) rows.push_back(row);
  return rows;
}

template <typename C>
class SmallStackTest : public ::testing::Test {
 protected:
  void SetUp() override { InitializePermutationTables(); }
};
using Precisions = ::testing::Types<Complex64, Complex128>;
TYPED_TEST_SUITE(SmallStackTest, Precisions);

TYPED_TEST(SmallStackTest, LargestMembersRunOnA256KiBStack) {
  using C = TypeParam;
  for (const auto& member : largest<C>()) {
    const std::size_t n = static_cast<std::size_t>(member.n);
    const auto x = conformance::RandomInput<C>(member.n, 13);
    const auto twiddle = conformance::ForwardTable<C>(member.n);
    std::vector<C> want(n), scratch(n), got(n), threadScratch(n), inPlace = x;
    ASSERT_TRUE(member.fn(want, x, twiddle, scratch)) << member.name;
    bool outOfPlaceDone = false, inPlaceDone = false;
    runOnSmallStack([&] {
      outOfPlaceDone = member.fn(got, x, twiddle, threadScratch);
      inPlaceDone = member.fn(inPlace, inPlace, twiddle, threadScratch);
    });
    ASSERT_TRUE(outOfPlaceDone && inPlaceDone) << member.name;
    for (std::size_t k = 0; k < n; ++k) {
      ASSERT_TRUE(portable_test::sameBits(got[k], want[k])) << member.name << " bin " << k;
      ASSERT_TRUE(portable_test::sameBits(inPlace[k], want[k])) << member.name << " in place, bin " << k;
    }
  }
}

}  // namespace
}  // namespace tessel::kernels
