// Every AVX-512 codelet against its scalar model
// (tests/support/fft_models/avx512_scalar_models.h): both backends must give
// the model's bits.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "tessel/internal/asm/amd64/avx512/codelet_tables.h"
#include "tessel/internal/cpu/features.h"
#include "tessel/internal/kernels/permutation_tables.h"
#include "tests/support/fft_models/avx512_codelet_members.h"
#include "tests/support/fft_models/avx512_scalar_models.h"

namespace tessel::amd64 {
namespace {

using namespace avx512_models;

// The size alone picks the model, so Size64Radix2 and Size64Radix4 are both held to model64 and
// must agree bit for bit with each other. Sizes without a case, 1024 and up in the member table,
// fall to modelRadix2. The 8- and 16-point models take no twiddles, matching the empty read lists
// of those members.
V32 model(const Member<Complex64>& m, const V32& x, const V32& tw, bool inverse) {
  switch (m.n) {
    case 8:
      return model8(x, inverse);
    case 16:
      return model16(x, inverse);
    case 32:
      return model32(x, tw, inverse);
    case 64:
      return model64(x, tw, inverse);
    case 128:
      return model128(x, tw, inverse);
    case 256:
      return model256(x, tw, inverse);
    default:
      return modelRadix2(x, tw, inverse);
  }
}

// Here only the 16- and 32-point models take the twiddle table. Sizes without a case go to
// model128, so a member of a new size needs its own case.
V64 model(const Member<Complex128>& m, const V64& x, const V64& tw, bool inverse) {
  switch (m.n) {
    case 4:
      return model4(x, inverse);
    case 8:
      return model8(x, inverse);
    case 16:
      return model16(x, tw, inverse);
    case 32:
      return model32(x, tw, inverse);
    case 64:
      return model64(x, inverse);
    default:
      return model128(x, inverse);
  }
}

class AVX512ScalarModelTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. The 64- and 128-point Complex128 codelets take
  // their rotations from avx512CodeletTables rather than from the twiddle argument, so the tables
  // have to be filled before a codelet is called.
  static void SetUpTestSuite() {
    kernels::InitializePermutationTables();
    InitializeAVX512CodeletTables();
  }
};

// Runs out of place only, since dst, x and scratch are separate vectors. The model is evaluated
// once per input and direction and compared with each backend the processor can run, which also
// ties the backends to each other. A refused call ends this helper but not the calling test, so
// the other element type still runs.
template <typename C>
void expectModel() {
  const cpu::Features f = cpu::DetectFeatures();
  std::vector<Backend> backends;
  if (f.HasAVX2 && f.HasFMA) backends.push_back(Backend::Emulated);
  if (f.HasAVX512) backends.push_back(Backend::Native);
  for (const Member<C>& m : members<C>()) {
    const std::vector<C> tw = conformance::ForwardTable<C>(m.n);
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
      const std::vector<C> x = conformance::RandomInput<C>(m.n, seed);
      for (const bool inverse : {false, true}) {
        const std::vector<C> expected = model(m, x, tw, inverse);
        for (const Backend backend : backends) {
          std::vector<C> dst(m.n), scratch(m.n);
          ASSERT_TRUE(m.function(backend, inverse)(dst, x, tw, scratch));
          // Comparing bytes is stricter than comparing values: +0.0 and -0.0 differ here although
          // == calls them equal.
          EXPECT_EQ(std::memcmp(dst.data(), expected.data(), dst.size() * sizeof(C)), 0)
              << m.name << (inverse ? " inverse" : " forward") << (backend == Backend::Native ? "" : " emulated");
        }
      }
    }
  }
}

// Without the skip, a processor lacking these features could leave the backend list empty and the
// test would pass having compared nothing.
TEST_F(AVX512ScalarModelTest, EveryMemberGivesTheModelsBits) {
  if (!cpu::DetectFeatures().HasAVX2 || !cpu::DetectFeatures().HasFMA) GTEST_SKIP() << "needs AVX2 and FMA";
  expectModel<Complex64>();
  expectModel<Complex128>();
}

// The radix-2 kernel below the adapters' sizes, 16 included: the stages of
// spans 2, 4 and 8 one at a time, the last stage's twiddles contiguous.
TEST_F(AVX512ScalarModelTest, TheRadix2KernelGivesTheModelsBitsAtSmallSizes) {
  const cpu::Features f = cpu::DetectFeatures();
  if (!f.HasAVX2 || !f.HasFMA) GTEST_SKIP() << "needs AVX2 and FMA";
  std::vector<Backend> backends = {Backend::Emulated};
  if (f.HasAVX512) backends.push_back(Backend::Native);
  // Each size here needs a case in radix2Subject, whose functions are instantiated per size.
  for (const std::int64_t n : {16, 32, 64, 128, 256, 512, 2048}) {
    const V32 tw = conformance::ForwardTable<Complex64>(n);
    const V32 x = conformance::RandomInput<Complex64>(n, 7);
    for (const bool inverse : {false, true}) {
      const V32 expected = modelRadix2(x, tw, inverse);
      for (const Backend backend : backends) {
        V32 dst(n), scratch(n);
        ASSERT_TRUE(radix2Subject(backend, n, inverse).fn(dst, x, tw, scratch));
        EXPECT_EQ(std::memcmp(dst.data(), expected.data(), dst.size() * sizeof(Complex64)), 0)
            << n << (inverse ? " inverse" : " forward");
      }
    }
  }
}

}  // namespace
}  // namespace tessel::amd64
