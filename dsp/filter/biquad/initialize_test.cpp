/*
 * Checks what the process-wide registry holds after Initialize and Release: which kernels, in what
 * order, with which level and priority. Both tests work on the same global object, so each calls
 * Initialize itself and ends with the three kernels registered; either may run first.
 */
#include "dsp/filter/biquad/initialize.h"

#include <gtest/gtest.h>

#include "dsp/filter/biquad/internal/arch/amd64/avx2/process_block.h"
#include "dsp/filter/biquad/internal/arch/amd64/sse2/process_block.h"
#include "dsp/filter/biquad/internal/arch/generic/process_block.h"
#include "dsp/filter/biquad/internal/arch/registry/registry.h"

namespace dsp::biquad {
namespace {

TEST(InitializeTest, RegistersTheThreeKernelsOnceInFixedOrder) {
  using arch::registry::Global;
  ASSERT_NE(Global, nullptr);

  // The second call must add nothing; registering again would give six entries and fail the size
  // check below.
  Initialize();
  Initialize();

  struct Want {
    const char* name;
    int level;
    int priority;
    arch::registry::ProcessBlockFn fn;
  };
  const Want kWant[] = {
      {"avx2", 3, 20, &arch::avx2::processBlock},
      {"sse2", 1, 10, &arch::sse2::processBlock},
      {"generic", 0, 0, &arch::generic::processBlock},
  };
  const std::vector<arch::registry::OpEntry> got = Global->Entries();
  ASSERT_EQ(got.size(), std::size(kWant));
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].Name, kWant[i].name) << i;
    EXPECT_EQ(got[i].SIMDLevel, kWant[i].level) << i;
    EXPECT_EQ(got[i].Priority, kWant[i].priority) << i;
    EXPECT_EQ(got[i].ProcessBlock, kWant[i].fn) << i;
  }
}

TEST(InitializeTest, ReleaseEmptiesTheRegistryAndInitializeRegistersOnceAgain) {
  using arch::registry::Global;
  Initialize();
  Release();
  EXPECT_TRUE(Global->Entries().empty());
  // Release must also let Initialize register once more, or the registry would still be empty
  // here.
  Initialize();
  Initialize();
  const std::vector<arch::registry::OpEntry> got = Global->Entries();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].ProcessBlock, &arch::avx2::processBlock);
  EXPECT_EQ(got[2].ProcessBlock, &arch::generic::processBlock);
}

}  // namespace
}  // namespace dsp::biquad
