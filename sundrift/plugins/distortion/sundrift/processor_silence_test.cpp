// The oversampled path in long silence after a loud passage: no filter state
// stays subnormal, and every output keeps the bits of filters that keep
// their subnormal states.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "base/format.h"
#include "sundrift/plugins/distortion/sundrift/processor.h"
#include "sundrift/plugins/distortion/sundrift/processor_test_block.h"

namespace sundrift {
namespace {

using testing::Block;
using testing::noise;
using testing::referenceChannel;

constexpr std::size_t kBlock = 512;
constexpr int kSilentBlocks = 40;

struct SilenceCase {
  std::uint8_t edition;
  int factor;
  int order;  // edition 0 has none: 16
};

// Zero is left out on purpose, since a state of exactly 0 is allowed.
bool subnormal(double v) { return v != 0 && std::fabs(v) < std::numeric_limits<double>::min(); }

// Looks at both stored values of each section, so 0 means that none of them is subnormal.
int subnormalStates(const quillonpass::ButterworthCut& f) {
  int n = 0;
  for (const auto& s : f.pairs) n += (subnormal(s.d0) ? 1 : 0) + (subnormal(s.d1) ? 1 : 0);
  return n;
}

TEST(ProcessorSilence, NoFilterStateStaysSubnormalAndTheOutputsKeepTheirBits) {
  const SilenceCase kCases[] = {{0, 2, 16}, {0, 3, 16}, {1, 2, 16}, {1, 3, 16}, {1, 16, 16},
                                {1, 2, 1},  {1, 16, 1}, {2, 2, 16}, {2, 3, 15}, {2, 16, 2}};
  for (const SilenceCase& c : kCases) {
    SCOPED_TRACE(base::format("edition %d F %d N %d", c.edition, c.factor, c.order));
    auto p = newProcessor(c.edition);
    ASSERT_TRUE(p->Initialize(48000, static_cast<int32_t>(kBlock)).ok());
    // "Gain" and "Type" stay at their defaults, 6 dB and curve 0, which is why the reference below
    // uses gainFactor(6) and tanh.
    p->Controls()[0]->SetPlain(c.factor);
    if (c.edition != 0) p->Controls()[1]->SetPlain(c.order);
    const std::size_t channels = c.edition == 2 ? 1 : 2;

    // Loud, a long silence, loud again.
    std::vector<std::vector<float>> input(channels), output(channels);
    for (std::size_t ch = 0; ch < channels; ++ch) {
      input[ch] = noise(kBlock, 1.0, 40 + ch);
      // The length becomes 41 · 512 samples, which appends 40 blocks of zeros to the loud one.
      // With the second burst the run has 42 blocks.
      input[ch].resize((kSilentBlocks + 1) * kBlock, 0.0f);
      const std::vector<float> again = noise(kBlock, 1.0, 50 + ch);
      input[ch].insert(input[ch].end(), again.begin(), again.end());
    }
    const std::size_t blocks = input[0].size() / kBlock;
    for (std::size_t block = 0; block < blocks; ++block) {
      Block b(channels, channels, kBlock);
      for (std::size_t ch = 0; ch < channels; ++ch) {
        b.in[ch].assign(input[ch].begin() + static_cast<std::ptrdiff_t>(block * kBlock),
                        input[ch].begin() + static_cast<std::ptrdiff_t>((block + 1) * kBlock));
      }
      b.bind(kBlock);
      b.run(*p);
      for (std::size_t ch = 0; ch < channels; ++ch) {
        output[ch].insert(output[ch].end(), b.out[ch].begin(), b.out[ch].end());
        const resampler& r = p->Filters(static_cast<int>(ch));
        // Checked after each block, because the closing loud block would overwrite a subnormal
        // state left during the silence. The processor flushes its states at the end of a block,
        // so this is the point where the rule holds.
        ASSERT_EQ(subnormalStates(r.up) + subnormalStates(r.down), 0) << "block " << block << " channel " << ch;
      }
    }

    for (std::size_t ch = 0; ch < channels; ++ch) {
      // The reference takes the whole input in one call, so equality also covers the states
      // carried across block borders and the first loud samples after the silence, where a
      // difference in the states could surface.
      const std::vector<float> want =
          referenceChannel(input[ch], c.factor, c.edition == 0 ? 16 : c.order, 48000, std::tanh, gainFactor(6));
      for (std::size_t j = 0; j < want.size(); ++j) ASSERT_EQ(output[ch][j], want[j]) << "channel " << ch << " " << j;
    }
  }
}

}  // namespace
}  // namespace sundrift
