// IEditController: parameter information, texts, conversions and edits.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/host/abi_host/loaded_bundle.h"
#include "tests/host/test_bundle/test_gain_ids.h"

namespace abihost {
namespace {

using namespace testbundle;

// Stops at 128 units, the size of the text buffers used here, when there is no terminator.
std::u16string text16(const char16_t* units) {
  size_t len = 0;
  while (len < 128 && units[len] != 0) ++len;
  return std::u16string(units, len);
}

// Gives each test an initialised instance of the full class. GoogleTest builds a new fixture for
// every test, so parameter values set in one do not reach the next.
class ControllerAbi : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(instance.ok());
    ASSERT_EQ(instance.component->vtbl->initialize(instance.component, nullptr), abi::kResultOk);
    // Borrowed from the instance, which releases it; tests must not release it themselves.
    ctl = instance.controller;
  }

  Instance instance{kFullClassID};
  abi::IEditController* ctl = nullptr;
};

TEST_F(ControllerAbi, CountsTheParametersOfEachClass) {
  EXPECT_EQ(ctl->vtbl->getParameterCount(ctl), 3);  // Gain, Fail and the program parameter
  Instance plain(kPlainClassID);
  ASSERT_TRUE(plain.ok());
  EXPECT_EQ(plain.controller->vtbl->getParameterCount(plain.controller), 2);
}

TEST_F(ControllerAbi, DescribesParametersByIndex) {
  abi::ParameterInfo info;
  // The pattern keeps fields that the call did not write from looking like valid zeros.
  std::memset(&info, 0x55, sizeof info);
  ASSERT_EQ(ctl->vtbl->getParameterInfo(ctl, 0, &info), abi::kResultOk);
  EXPECT_EQ(info.id, kGainParam);
  EXPECT_EQ(text16(info.title), u"Gain");
  EXPECT_EQ(info.stepCount, 0);
  EXPECT_EQ(info.defaultNormalizedValue, 0.5);
  EXPECT_EQ(info.flags & abi::kCanAutomate, abi::kCanAutomate);

  ASSERT_EQ(ctl->vtbl->getParameterInfo(ctl, 1, &info), abi::kResultOk);
  EXPECT_EQ(info.id, kFailParam);
  // One step means two states, against the 0 of Gain, which marks a continuous parameter.
  EXPECT_EQ(info.stepCount, 1);

  ASSERT_EQ(ctl->vtbl->getParameterInfo(ctl, 2, &info), abi::kResultOk);
  EXPECT_EQ(info.id, kProgramParam);
  EXPECT_EQ(info.flags & abi::kIsProgramChange, abi::kIsProgramChange);

  // The valid indices are 0 to 2, so 3 and -1 are the nearest ones outside.
  for (int32_t index : {3, -1}) EXPECT_EQ(ctl->vtbl->getParameterInfo(ctl, index, &info), abi::kResultFalse) << index;
  EXPECT_EQ(ctl->vtbl->getParameterInfo(ctl, 0, nullptr), abi::kResultFalse);
}

TEST_F(ControllerAbi, TextsGoBothWays) {
  char16_t text[128];
  std::memset(text, 0x55, sizeof text);
  ASSERT_EQ(ctl->vtbl->getParamStringByValue(ctl, kGainParam, 0.5, text), abi::kResultOk);
  std::u16string shown = text16(text);
  EXPECT_FALSE(shown.empty());
  // What the plug-in shows, it reads back.
  double value = -1;
  // The text just produced for 0.5 is parsed again and must give exactly 0.5, so no precision may
  // be lost at this value.
  ASSERT_EQ(ctl->vtbl->getParamValueByString(ctl, kGainParam, text, &value), abi::kResultOk);
  EXPECT_EQ(value, 0.5);
  // A missing text buffer is fine when the text exists.
  EXPECT_EQ(ctl->vtbl->getParamStringByValue(ctl, kGainParam, 0.5, nullptr), abi::kResultOk);
  EXPECT_EQ(ctl->vtbl->getParamStringByValue(ctl, 12345, 0.5, text), abi::kResultFalse);
  EXPECT_EQ(ctl->vtbl->getParamValueByString(ctl, kGainParam, text, nullptr), abi::kResultFalse);
  char16_t junk[128] = u"not a number";
  EXPECT_EQ(ctl->vtbl->getParamValueByString(ctl, kGainParam, junk, &value), abi::kResultFalse);
}

TEST_F(ControllerAbi, ConversionsAndValues) {
  // Gain's plain range equals its normalised range, so both conversions leave the value as it is.
  EXPECT_EQ(ctl->vtbl->normalizedParamToPlain(ctl, kGainParam, 0.25), 0.25);
  EXPECT_EQ(ctl->vtbl->plainParamToNormalized(ctl, kGainParam, 0.75), 0.75);
  // An unknown parameter is not an error for a conversion, which returns its input, whereas
  // reading its value gives 0.0.
  EXPECT_EQ(ctl->vtbl->normalizedParamToPlain(ctl, 12345, 0.3), 0.3);
  // Still the default reported by getParameterInfo; this must be read before the loop below
  // changes it.
  EXPECT_EQ(ctl->vtbl->getParamNormalized(ctl, kGainParam), 0.5);
  EXPECT_EQ(ctl->vtbl->getParamNormalized(ctl, 12345), 0.0);

  struct Case {
    double given;
    double stored;
  };
  // Values outside 0 to 1 are accepted and clamped, not refused: 1.5 is stored as 1.0 and -0.2 as
  // 0.0.
  const Case cases[] = {{0.3, 0.3}, {1.5, 1.0}, {-0.2, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    ASSERT_EQ(ctl->vtbl->setParamNormalized(ctl, kGainParam, c.given), abi::kResultOk);
    EXPECT_EQ(ctl->vtbl->getParamNormalized(ctl, kGainParam), c.stored);
  }
  EXPECT_EQ(ctl->vtbl->setParamNormalized(ctl, 12345, 0.5), abi::kResultFalse);
}

TEST_F(ControllerAbi, ProgramParameterAppliesTheProgramWhileProcessingIsOff) {
  // Three programs: "Half" (index 1) is the middle of the range.
  ASSERT_EQ(ctl->vtbl->setParamNormalized(ctl, kProgramParam, 0.5), abi::kResultOk);
  // Setting one parameter changes another. With three programs the index is value x 2, so 0.5
  // picks index 1, which sets Gain to 0.25, and 1.0 picks index 2, which sets it to 0.0.
  EXPECT_EQ(ctl->vtbl->getParamNormalized(ctl, kGainParam), 0.25);
  ASSERT_EQ(ctl->vtbl->setParamNormalized(ctl, kProgramParam, 1.0), abi::kResultOk);
  EXPECT_EQ(ctl->vtbl->getParamNormalized(ctl, kGainParam), 0.0);
}

TEST_F(ControllerAbi, CreatesNoView) {
  EXPECT_EQ(ctl->vtbl->createView(ctl, "editor"), nullptr);
}

}  // namespace
}  // namespace abihost
