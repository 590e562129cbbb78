#pragma once
// The buffers of one host block and the process record over them, as a host
// hands them to IAudioProcessor::process: one input and one output bus of
// 32-bit channels, processed in real time.
//
//   abihost::ProcessBlock block(2, 2, 512, 0.0f);
//   block.in[0] = signal;                       // channels may be replaced
//   audio->vtbl->process(audio, block.bind());

#include <cstddef>
#include <cstdint>
#include <vector>

#include "plexa/vst3/abi.h"

namespace abihost {

namespace abi = plexa::vst3::abi;

struct ProcessBlock {
  // Silent inputs; every output sample holds `stale`.
  ProcessBlock(int32_t inputs, int32_t outputs, int32_t samples, float stale)
      : in(static_cast<size_t>(inputs), std::vector<float>(static_cast<size_t>(samples))),
        out(static_cast<size_t>(outputs), std::vector<float>(static_cast<size_t>(samples), stale)),
        inPtrs(static_cast<size_t>(inputs)),
        outPtrs(static_cast<size_t>(outputs)) {
    inBus.numChannels = inputs;
    inBus.channelBuffers32 = inPtrs.data();
    outBus.numChannels = outputs;
    outBus.channelBuffers32 = outPtrs.data();
    data.processMode = abi::kRealtime;
    data.symbolicSampleSize = abi::kSample32;
    data.numSamples = samples;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &inBus;
    data.outputs = &outBus;
    bind();
  }
  // The record points into the block itself.
  ProcessBlock(const ProcessBlock&) = delete;
  ProcessBlock& operator=(const ProcessBlock&) = delete;

  // Points the buses at the channels, which may have been replaced since.
  abi::ProcessData* bind() {
    for (size_t c = 0; c < in.size(); ++c) inPtrs[c] = in[c].data();
    for (size_t c = 0; c < out.size(); ++c) outPtrs[c] = out[c].data();
    return &data;
  }

  std::vector<std::vector<float>> in, out;
  std::vector<float*> inPtrs, outPtrs;
  abi::AudioBusBuffers inBus{}, outBus{};
  abi::ProcessData data{};
};

}  // namespace abihost
