// IAudioProcessor: setup, arrangements and blocks with parameter points and
// note events, as a host runs them.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/host/abi_host/loaded_bundle.h"
#include "tests/host/abi_host/process_block.h"
#include "tests/host/fake_event_list.h"
#include "tests/host/fake_parameter_changes.h"
#include "tests/host/test_bundle/test_gain_ids.h"

namespace abihost {
namespace {

using namespace testbundle;
using testhost::FakeEventList;
using testhost::FakeParameterChanges;

// Runs 64-sample blocks through the audio interface of a full test instance and compares the
// outputs sample by sample. The fixture brings each instance through initialization, bus
// arrangement, setup, activation and processing before a test starts, and undoes the last steps in
// reverse afterwards. A test attaches parameter points or event lists to a block's process record,
// processes it and reads the results from the block, the output list or the controller. A
// parameter point splits the block into chunks, which is what the timing, note and failure tests
// build on.
constexpr int32_t kBlock = 64;
constexpr uint64_t kStereo = 0x3;

// Stereo buffers of one block, each input channel a ramp of its own.
struct Block : ProcessBlock {
  explicit Block(float garbage = 0.5f) : ProcessBlock(2, 2, kBlock, garbage) {
    // Channel 0 climbs from 1/128 to 0.5 and channel 1 from 2/128 to 1.0, so swapped channels show
    // up. Division by a power of two is exact in a float, as is halving, which lets the tests
    // compare with == and no tolerance. No sample is zero, so silence cannot pass for a copy.
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < kBlock; ++i) in[c][i] = static_cast<float>((c + 1) * (i + 1)) / 128.0f;
  }
};

// Gives each test a fresh instance that is ready to process, so a gain or failure value set in one
// test does not reach the next.
class ProcessAbi : public ::testing::Test {
 protected:
  // The order is the one a host follows: arrangements and setup are settled while the instance is
  // still inactive, then it is activated, then processing starts. A failed assertion here keeps
  // the test body from running.
  void SetUp() override {
    ASSERT_TRUE(instance.ok());
    abi::IComponent* c = instance.component;
    abi::IAudioProcessor* a = instance.audio;
    ASSERT_EQ(c->vtbl->initialize(c, nullptr), abi::kResultOk);
    uint64_t in = kStereo, out = kStereo;
    ASSERT_EQ(a->vtbl->setBusArrangements(a, &in, 1, &out, 1), abi::kResultOk);
    // The 256 is the largest block announced; the tests stay below it with 64 samples.
    abi::ProcessSetup setup{abi::kRealtime, abi::kSample32, 256, 48000.0};
    ASSERT_EQ(a->vtbl->setupProcessing(a, &setup), abi::kResultOk);
    ASSERT_EQ(c->vtbl->setActive(c, 1), abi::kResultOk);
    ASSERT_EQ(a->vtbl->setProcessing(a, 1), abi::kResultOk);
  }

  void TearDown() override {
    // TearDown also runs after a failed SetUp, when there may be no interfaces to call.
    if (!instance.ok()) return;
    EXPECT_EQ(instance.audio->vtbl->setProcessing(instance.audio, 0), abi::kResultOk);
    EXPECT_EQ(instance.component->vtbl->setActive(instance.component, 0), abi::kResultOk);
    EXPECT_EQ(instance.component->vtbl->terminate(instance.component), abi::kResultOk);
  }

  // Passes the record without binding it again. That holds as long as a test does not replace a
  // channel vector, since the constructor has already set the pointers.
  abi::tresult process(Block& block) { return instance.audio->vtbl->process(instance.audio, &block.data); }

  Instance instance{kFullClassID};
};

TEST_F(ProcessAbi, UnityGainBlockCopiesTheInput) {
  Block block;
  ASSERT_EQ(process(block), abi::kResultOk);
  for (int c = 0; c < 2; ++c) EXPECT_EQ(block.out[c], block.in[c]) << c;
}

TEST_F(ProcessAbi, ParameterPointTakesEffectAtItsSample) {
  FakeParameterChanges changes{{kGainParam, {{32, 0.25}}}};
  Block block;
  block.data.inputParameterChanges = changes.get();
  ASSERT_EQ(process(block), abi::kResultOk);
  for (int c = 0; c < 2; ++c) {
    for (int i = 0; i < kBlock; ++i) {
      // The point's own sample already has the new value: sample 31 is copied, sample 32 is
      // halved. A normalized 0.25 stands for a factor of 0.5.
      float expected = i < 32 ? block.in[c][i] : block.in[c][i] * 0.5f;
      ASSERT_EQ(block.out[c][i], expected) << "channel " << c << " sample " << i;
    }
  }
  // A value that arrives with a block must also reach the controller side, or the host would show
  // the old one.
  EXPECT_EQ(instance.controller->vtbl->getParamNormalized(instance.controller, kGainParam), 0.25);
  // The next block runs at the new gain throughout.
  Block next;
  ASSERT_EQ(process(next), abi::kResultOk);
  for (int i = 0; i < kBlock; ++i) ASSERT_EQ(next.out[0][i], next.in[0][i] * 0.5f) << i;
}

TEST_F(ProcessAbi, NotesPassThroughTheProcessorToTheOutputList) {
  // The point serves to split the block at sample 32, so the note-on at 10 falls into the first
  // chunk and the note-off at 40 into the second, 8 samples after its start.
  FakeParameterChanges changes{{kGainParam, {{32, 0.5}}}};
  FakeEventList input({testhost::noteOnEvent(10, 0, 60, 100 / 127.0f), testhost::noteOffEvent(40, 0, 60, 0.0f)});
  FakeEventList output;
  Block block;
  block.data.inputParameterChanges = changes.get();
  block.data.inputEvents = input.get();
  block.data.outputEvents = output.get();
  ASSERT_EQ(process(block), abi::kResultOk);
  // Stops the test before the two events are indexed if either is missing.
  ASSERT_EQ(output.added.size(), 2u);
  const abi::Event& on = output.added[0];
  EXPECT_EQ(on.type, abi::kNoteOnEvent);
  EXPECT_EQ(on.sampleOffset, 10);
  // The processor moves notes up an octave, 60 to 72, which proves that the event went through it
  // and was not just copied from list to list.
  EXPECT_EQ(on.noteOn.pitch, 72);
  EXPECT_EQ(on.noteOn.velocity, 100.0f / 127.0f);
  const abi::Event& off = output.added[1];
  EXPECT_EQ(off.type, abi::kNoteOffEvent);
  // Sent from the second chunk, at its start plus the offset within it.
  EXPECT_EQ(off.sampleOffset, 40);
  EXPECT_EQ(off.noteOff.pitch, 72);
}

TEST_F(ProcessAbi, NoNotesGoOutWhileTheNoteOutputBusIsOff) {
  // The last two arguments are the bus index and the state, here 0 for off. Processing itself must
  // still succeed; only the notes are dropped.
  ASSERT_EQ(instance.component->vtbl->activateBus(instance.component, abi::kEvent, abi::kOutput, 0, 0),
            abi::kResultOk);
  FakeEventList input({testhost::noteOnEvent(5, 0, 60, 1.0f)});
  FakeEventList output;
  Block block;
  block.data.inputEvents = input.get();
  block.data.outputEvents = output.get();
  ASSERT_EQ(process(block), abi::kResultOk);
  EXPECT_TRUE(output.added.empty());
}

TEST_F(ProcessAbi, ThrowingProcessorAnswersFalseAndLeavesSilence) {
  // The first chunk is processed; the second throws after writing its samples.
  FakeParameterChanges changes{{kFailParam, {{32, 1.0}}}};
  // The buffers start at 0.5, so the zeros expected later must have been written.
  Block block(0.5f);
  block.data.inputParameterChanges = changes.get();
  ::testing::internal::CaptureStderr();
  abi::tresult r = process(block);
  // Taken straight after the call, before any assertion can leave the test with the capture still
  // running.
  std::string logged = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(r, abi::kResultFalse);
  for (int c = 0; c < 2; ++c) {
    // The whole block is silenced, including the first 32 samples, which had been processed
    // without trouble.
    for (int i = 0; i < kBlock; ++i) ASSERT_EQ(block.out[c][i], 0.0f) << "channel " << c << " sample " << i;
  }
  const std::string message = "plexa: panic in GoAudioProcess: test gain: asked to fail\n";
  // Searching backwards from position 0 can only match at the start, so this is a prefix test.
  // Text may follow the message, but the next search, from position 1, must not find it again.
  ASSERT_EQ(logged.rfind(message, 0), 0u) << logged;
  EXPECT_EQ(logged.find(message, 1), std::string::npos) << "logged more than once";
  EXPECT_EQ(logged.back(), '\n');

  // With the failure switched off again the instance goes on working.
  ASSERT_EQ(instance.controller->vtbl->setParamNormalized(instance.controller, kFailParam, 0.0), abi::kResultOk);
  Block next;
  ASSERT_EQ(process(next), abi::kResultOk);
  EXPECT_EQ(next.out[1], next.in[1]);
}

TEST_F(ProcessAbi, ProcessingOffLeavesTheOutputsAlone) {
  // TearDown switches processing off once more, so a repeated call has to answer OK too.
  ASSERT_EQ(instance.audio->vtbl->setProcessing(instance.audio, 0), abi::kResultOk);
  // The ramps end at 1.0, so 7.0 can come neither from a copied input nor from silence.
  Block block(7.0f);
  ASSERT_EQ(process(block), abi::kResultOk);
  EXPECT_EQ(block.out[0], std::vector<float>(kBlock, 7.0f));
  EXPECT_EQ(instance.audio->vtbl->process(instance.audio, nullptr), abi::kResultFalse);
}

TEST_F(ProcessAbi, SampleSizesAndArrangements) {
  abi::IAudioProcessor* a = instance.audio;
  EXPECT_EQ(a->vtbl->canProcessSampleSize(a, abi::kSample32), abi::kResultOk);
  EXPECT_EQ(a->vtbl->canProcessSampleSize(a, abi::kSample64), abi::kResultFalse);
  uint64_t arrangement = 0;
  ASSERT_EQ(a->vtbl->getBusArrangement(a, abi::kOutput, 0, &arrangement), abi::kResultOk);
  EXPECT_EQ(arrangement, kStereo);
  // A marker value: the refused query for bus 1, one past the only output bus, must leave it as it
  // is.
  arrangement = 0xABCD;
  EXPECT_EQ(a->vtbl->getBusArrangement(a, abi::kOutput, 1, &arrangement), abi::kResultFalse);
  EXPECT_EQ(arrangement, 0xABCDu);
  EXPECT_EQ(a->vtbl->getBusArrangement(a, abi::kOutput, 0, nullptr), abi::kResultFalse);

  uint64_t stereo = kStereo;
  struct Case {
    const char* name;
    uint64_t* inputs;
    int32_t numIns;
    uint64_t* outputs;
    int32_t numOuts;
  };
  // Each row breaks one argument and keeps the others valid, so a refusal can only come from the
  // one named.
  const Case refused[] = {
      {"negative input count", &stereo, -1, &stereo, 1},
      {"negative output count", &stereo, 1, &stereo, -1},
      {"missing input array", nullptr, 1, &stereo, 1},
      {"missing output array", &stereo, 1, nullptr, 1},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(a->vtbl->setBusArrangements(a, c.inputs, c.numIns, c.outputs, c.numOuts), abi::kResultFalse);
  }
  EXPECT_EQ(a->vtbl->getLatencySamples(a), 0u);
  EXPECT_EQ(a->vtbl->getTailSamples(a), 0u);
}

// The instance already has a valid setup and is processing. TearDown then checks that it can still
// be stopped normally after the refused call.
TEST_F(ProcessAbi, SetupNeedsARecord) {
  EXPECT_EQ(instance.audio->vtbl->setupProcessing(instance.audio, nullptr), abi::kResultFalse);
}

}  // namespace
}  // namespace abihost
