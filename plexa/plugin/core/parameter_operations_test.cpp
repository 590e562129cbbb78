/*
 * Exercises the parameter operations of componentImpl against a small, known registry: description
 * by index, setting, conversion and text. The fixture shares its parameter objects with the
 * processor's registry, so a test can change one directly and look through the core, or set it
 * through the core and look at the object. The processor also records the changes it is told
 * about, which shows when a value was passed on and when it was dropped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plexa/framework/param/errors.h"
#include "plexa/plugin/core/component_impl.h"
#include "plexa/plugin/core/test_processor.h"
#include "plexa/vst3/result_codes.h"

namespace plexa::plugin {
namespace {

using testing::CapableProcessor;

// A component over a processor with three parameters: a continuous gain
// −15..15 dB, a stepped mode 0..3 and a 0..1 mix.
struct Instance {
  // Registration order sets the indexes: gain 0, mode 1, mix 2. The checks use EXPECT because the
  // fatal ASSERT macros return from the function, which a constructor does not allow.
  Instance() {
    auto owned = std::make_unique<CapableProcessor>();
    proc = owned.get();
    gain = param::New(10, "Gain").Range(-15, 15).Unit("dB").Default(0).Build();
    mode = param::New(11, "Mode").Range(0, 3).Steps(3).Default(1).Build();
    // The largest 32-bit id, which would turn negative if it passed through a signed type.
    mix = param::New(0xFFFFFFFF, "Mix").Default(0.25).Build();
    EXPECT_TRUE(proc->GetParameters()->Add({gain, mode, mix}).ok());
    core = std::move(*newComponent(std::move(owned)));
  }
  // Borrowed: core owns the processor, so this is valid only as long as core is.
  CapableProcessor* proc;
  std::shared_ptr<param::Parameter> gain, mode, mix;
  std::unique_ptr<componentImpl> core;
};

TEST(ParameterInfo, DescribesTheParameterAtARegistrationIndex) {
  Instance in;
  EXPECT_EQ(in.core->GetParameterCount(), 3);
  base::Result<vst3::ParameterInfo> info = in.core->GetParameterInfo(0);
  ASSERT_TRUE(info.ok());
  EXPECT_EQ(info->ID, 10u);
  EXPECT_EQ(info->Title, "Gain");
  EXPECT_EQ(info->ShortTitle, "Gain");
  EXPECT_EQ(info->Units, "dB");
  EXPECT_EQ(info->StepCount, 0);
  // The default of 0 dB lies halfway: (0 + 15) / 30 = 0.5.
  EXPECT_EQ(info->DefaultValue, 0.5);
  EXPECT_EQ(info->UnitID, 0);
  EXPECT_EQ(info->Flags, 1);

  in.gain->SetNormalized(0.9);
  EXPECT_EQ(in.core->GetParameterInfo(0)->DefaultValue, 0.5) << "the default, not the current value";
  base::Result<vst3::ParameterInfo> mode = in.core->GetParameterInfo(1);
  ASSERT_TRUE(mode.ok());
  EXPECT_EQ(mode->StepCount, 3);
  // Plain 1 in the range 0..3 is a third.
  EXPECT_DOUBLE_EQ(mode->DefaultValue, 1.0 / 3);
}

TEST(ParameterInfo, AnIndexOutsideTheRegistryIsAnInvalidArgument) {
  Instance in;
  // With three parameters 3 is the first index past the end; the two limits would expose index
  // arithmetic that wraps.
  for (int32_t index : {-1, 3, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}) {
    base::Result<vst3::ParameterInfo> info = in.core->GetParameterInfo(index);
    ASSERT_TRUE(info.failed()) << index;
    EXPECT_TRUE(info.error().is(vst3::ErrInvalidArgument)) << index;
  }
}

TEST(ParameterInfo, AProcessorWithoutRegistryHasNoParameters) {
  Instance in;
  // Set after the component was built, and still effective because each operation asks for the
  // registry again.
  in.proc->withoutRegistry = true;
  EXPECT_EQ(in.core->GetParameterCount(), 0);
  EXPECT_TRUE(in.core->GetParameterInfo(0).failed());
  EXPECT_EQ(in.core->GetParamNormalized(10), 0.0);
  EXPECT_EQ(in.core->NormalizedParamToPlain(10, 0.3), 0.3);
  EXPECT_TRUE(in.core->SetParamNormalized(10, 0.3).is(vst3::ErrInvalidArgument));
}

TEST(SetParamNormalized, ClampsStoresAndTellsTheProcessor) {
  struct Case {
    double given;
    double stored;
  };
  // Values beyond either end go to that end, while the ends themselves stay as given.
  const Case cases[] = {{0.3, 0.3}, {1.5, 1.0}, {-0.2, 0.0}, {1.0, 1.0}, {0.0, 0.0}};
  for (const auto& c : cases) {
    // A new instance per case, so that exactly one recorded change is expected.
    Instance in;
    ASSERT_TRUE(in.core->SetParamNormalized(10, c.given).ok()) << c.given;
    EXPECT_EQ(in.gain->GetNormalized(), c.stored) << c.given;
    ASSERT_EQ(in.proc->controllerChanges.size(), 1u) << c.given;
    EXPECT_EQ(in.proc->controllerChanges[0].id, 10u);
    EXPECT_EQ(in.proc->controllerChanges[0].value, c.stored) << c.given;
    EXPECT_EQ(in.core->GetParamNormalized(10), c.stored) << c.given;
  }
}

TEST(SetParamNormalized, IgnoresNonFiniteValuesAndRefusesUnknownIds) {
  Instance in;
  // A value that is neither the default nor an end of the range, so a reset or a clamped infinity
  // would show.
  in.gain->SetNormalized(0.4);
  const double inf = std::numeric_limits<double>::infinity();
  for (double v : {std::nan(""), inf, -inf}) {
    EXPECT_TRUE(in.core->SetParamNormalized(10, v).ok()) << v;
    EXPECT_EQ(in.gain->GetNormalized(), 0.4) << v;
  }
  base::Error err = in.core->SetParamNormalized(12, 0.5);
  EXPECT_TRUE(err.is(vst3::ErrInvalidArgument));
  EXPECT_EQ(err.text(), "invalid argument");
  EXPECT_TRUE(in.proc->controllerChanges.empty()) << "nobody is told";
}

TEST(ParameterConversions, UseTheParameterOrPassTheValueThroughForUnknownIds) {
  Instance in;
  struct Case {
    uint32_t id;
    double normalized;
    double plain;
  };
  // Gain: −15 + 0.7 × 30 = 6. Mode: 0.5 × 3 = 1.5 goes to step 2, and 1.3 is held at the top, 3.
  // Id 12 is not registered, so 0.3 comes back.
  const Case toPlain[] = {{10, 0.7, 6.0}, {10, 0.0, -15.0}, {11, 0.5, 2.0}, {11, 1.3, 3.0}, {12, 0.3, 0.3}};
  for (const auto& c : toPlain) EXPECT_DOUBLE_EQ(in.core->NormalizedParamToPlain(c.id, c.normalized), c.plain);
  // The way back does not snap to steps: mode 1.5 gives 1.5 / 3 = 0.5. A gain of 100 is held at
  // 1.0, but 42 for the unknown id passes through even though it lies outside 0..1.
  const Case toNormalized[] = {{10, 0.7, 6.0}, {10, 1.0, 100.0}, {11, 0.5, 1.5}, {12, 42.0, 42.0}};
  for (const auto& c : toNormalized) EXPECT_DOUBLE_EQ(in.core->PlainParamToNormalized(c.id, c.plain), c.normalized);
  EXPECT_EQ(in.core->GetParamNormalized(12), 0.0);
  EXPECT_EQ(in.core->GetParamNormalized(0xFFFFFFFF), 0.25);
}

TEST(ParameterText, FormatsAndParsesThroughTheParameter) {
  Instance in;
  base::Result<std::string> text = in.core->GetParamStringByValue(10, 0.7);
  ASSERT_TRUE(text.ok());
  // Two decimals and no unit, although the parameter has one.
  EXPECT_EQ(*text, "6.00");
  EXPECT_EQ(*in.core->GetParamStringByValue(11, 0.5), "2");
  base::Result<double> value = in.core->GetParamValueByString(10, "6");
  ASSERT_TRUE(value.ok());
  // Parsing returns the normalised value, not the plain one: (6 + 15) / 30 = 0.7.
  EXPECT_DOUBLE_EQ(*value, 0.7);
}

TEST(ParameterText, UnknownIdsAndRejectedTextFail) {
  Instance in;
  EXPECT_TRUE(in.core->GetParamStringByValue(12, 0.5).error().is(vst3::ErrInvalidArgument));
  EXPECT_TRUE(in.core->GetParamValueByString(12, "1").error().is(vst3::ErrInvalidArgument));
  // The parameter is known, but its parser does not accept the leading space, and its error must
  // reach the caller unreplaced.
  base::Result<double> rejected = in.core->GetParamValueByString(10, " 6");
  ASSERT_TRUE(rejected.failed());
  EXPECT_FALSE(rejected.error().is(vst3::ErrInvalidArgument)) << "the parser's own error";
  EXPECT_TRUE(in.core->GetParamValueByString(10, "loud").failed());
}

}  // namespace
}  // namespace plexa::plugin
