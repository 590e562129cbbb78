// Buses and parameters of every edition through IComponent and
// IEditController, as a host lists and edits them.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "tests/host/abi_host/loaded_bundle.h"
#include "tests/host/sundrift_host/sundrift_editions.h"

namespace sundrifthost {
namespace {

using abihost::Instance;

class EveryEdition : public ::testing::TestWithParam<int> {
 protected:
  const Edition& edition() const { return editions()[static_cast<size_t>(GetParam())]; }
};

TEST_P(EveryEdition, HasOneAudioBusEachWayAndNoEventBus) {
  Instance instance(edition().classIdentifier);
  ASSERT_TRUE(instance.ok());
  abi::IComponent* c = instance.component;
  EXPECT_EQ(c->vtbl->getBusCount(c, abi::kAudio, abi::kInput), 1);
  EXPECT_EQ(c->vtbl->getBusCount(c, abi::kAudio, abi::kOutput), 1);
  EXPECT_EQ(c->vtbl->getBusCount(c, abi::kEvent, abi::kInput), 0);
  EXPECT_EQ(c->vtbl->getBusCount(c, abi::kEvent, abi::kOutput), 0);
  struct Expected {
    abi::BusDirection direction;
    const char* name;
  };
  for (Expected x : {Expected{abi::kInput, edition().inputBus}, Expected{abi::kOutput, edition().outputBus}}) {
    abi::BusInfo bus{};
    ASSERT_EQ(c->vtbl->getBusInfo(c, abi::kAudio, x.direction, 0, &bus), abi::kResultOk);
    EXPECT_EQ(bus.mediaType, abi::kAudio);
    EXPECT_EQ(bus.direction, x.direction);
    EXPECT_EQ(bus.channelCount, edition().channels);
    EXPECT_EQ(ascii(bus.name), x.name);
    EXPECT_EQ(bus.busType, abi::kMain);
    EXPECT_EQ(bus.flags, abi::kDefaultActive);
  }
  abi::BusInfo none{};
  EXPECT_EQ(c->vtbl->getBusInfo(c, abi::kAudio, abi::kOutput, 1, &none), abi::kResultFalse);
}

TEST_P(EveryEdition, DescribesItsParameters) {
  Instance instance(edition().classIdentifier);
  ASSERT_TRUE(instance.ok());
  abi::IEditController* ec = instance.controller;
  const auto& expected = edition().parameters;
  ASSERT_EQ(ec->vtbl->getParameterCount(ec), static_cast<int32_t>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    const ParameterExpectation& p = expected[i];
    SCOPED_TRACE(p.title);
    abi::ParameterInfo info{};
    ASSERT_EQ(ec->vtbl->getParameterInfo(ec, static_cast<int32_t>(i), &info), abi::kResultOk);
    EXPECT_EQ(info.id, p.id);
    EXPECT_EQ(ascii(info.title), p.title);
    EXPECT_EQ(ascii(info.shortTitle), p.title);
    EXPECT_EQ(ascii(info.units), p.units);
    EXPECT_EQ(info.stepCount, p.stepCount);
    EXPECT_EQ(info.defaultNormalizedValue, p.defaultNormalized);
    EXPECT_EQ(info.unitId, abi::kRootUnitId);
    EXPECT_EQ(info.flags, p.flags);
    // Every parameter starts at its default.
    EXPECT_EQ(ec->vtbl->getParamNormalized(ec, p.id), p.defaultNormalized);
    // The plain range's ends.
    EXPECT_EQ(ec->vtbl->normalizedParamToPlain(ec, p.id, 0.0), p.min);
    EXPECT_EQ(ec->vtbl->normalizedParamToPlain(ec, p.id, 1.0), p.max);
  }
  abi::ParameterInfo beyond{};
  EXPECT_EQ(ec->vtbl->getParameterInfo(ec, static_cast<int32_t>(expected.size()), &beyond), abi::kResultFalse);
}

TEST_P(EveryEdition, MapsPlainValuesOntoTheHostsScale) {
  Instance instance(edition().classIdentifier);
  ASSERT_TRUE(instance.ok());
  abi::IEditController* ec = instance.controller;
  for (const ParameterExpectation& p : edition().parameters) {
    if (p.max <= p.min) continue;
    SCOPED_TRACE(p.title);
    for (double t : {0.0, 0.25, 0.5, 1.0}) {
      const double plain = p.min + t * (p.max - p.min);
      EXPECT_DOUBLE_EQ(ec->vtbl->plainParamToNormalized(ec, p.id, plain), t) << plain;
      EXPECT_DOUBLE_EQ(ec->vtbl->normalizedParamToPlain(ec, p.id, t), plain) << t;
    }
    // Beyond the range, clamped.
    EXPECT_EQ(ec->vtbl->plainParamToNormalized(ec, p.id, p.max + 100), 1.0);
    EXPECT_EQ(ec->vtbl->plainParamToNormalized(ec, p.id, p.min - 100), 0.0);
  }
}

TEST_P(EveryEdition, OffersNoEditorOfItsOwn) {
  Instance instance(edition().classIdentifier);
  ASSERT_TRUE(instance.ok());
  EXPECT_EQ(instance.controller->vtbl->createView(instance.controller, "editor"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sundrift, EveryEdition, ::testing::Values(0, 1, 2));

struct DisplayCase {
  int edition;
  uint32_t id;
  double normalized;
  const char* text;
};

void PrintTo(const DisplayCase& d, std::ostream* os) {
  *os << "edition " << d.edition << ", id " << d.id << ", " << d.normalized << " as " << d.text;
}

class ParameterDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(ParameterDisplay, ShowsTheValueAsText) {
  const DisplayCase& d = GetParam();
  Instance instance(editions()[static_cast<size_t>(d.edition)].classIdentifier);
  ASSERT_TRUE(instance.ok());
  abi::TChar text[128];
  for (abi::TChar& u : text) u = 0x55;
  ASSERT_EQ(instance.controller->vtbl->getParamStringByValue(instance.controller, d.id, d.normalized, text),
            abi::kResultOk);
  EXPECT_EQ(ascii(text), d.text);
}

INSTANTIATE_TEST_SUITE_P(
    Sundrift, ParameterDisplay,
    ::testing::Values(
        // Oversampling and OS Order: whole numbers, halves to even.
        DisplayCase{0, 0, 0.0, "1"}, DisplayCase{0, 0, 1.0, "8"}, DisplayCase{0, 0, 3.0 / 7, "4"},
        DisplayCase{1, 0, 1.0, "16"}, DisplayCase{1, 0, 1.5 / 15, "2"}, DisplayCase{1, 0, 2.5 / 15, "4"},
        DisplayCase{1, 1, 1.0, "16"}, DisplayCase{2, 1, 0.0, "1"}, DisplayCase{2, 0, 14.5 / 15, "16"},
        // Gain: two decimals.
        DisplayCase{0, 1, 0.7, "6.00"}, DisplayCase{1, 2, 0.0, "-15.00"}, DisplayCase{1, 2, 1.0, "15.00"},
        DisplayCase{2, 2, 0.5, "0.00"}, DisplayCase{2, 2, 0.25, "-7.50"},
        // Type: the curve names of the edition.
        DisplayCase{0, 2, 0.0, "Tanh (Math)"}, DisplayCase{0, 2, 1.0 / 14, "Tanh (Quillon_Common)"},
        DisplayCase{0, 2, 12.0 / 14, "FastTanhMinError3Waveshaper"},
        DisplayCase{0, 2, 1.0, "FastTanhMinError5Waveshaper"}, DisplayCase{1, 3, 1.0 / 24, "Tanh (Quillon_Types)"},
        DisplayCase{1, 3, 2.0 / 24, "FastTanhOpt3Term"}, DisplayCase{1, 3, 7.0 / 24, "FastTanhContinousError2Waveshaper"},
        DisplayCase{1, 3, 12.0 / 24, "FastTanhMinError3Waveshaper"}, DisplayCase{1, 3, 19.0 / 24, "Veddick"},
        DisplayCase{1, 3, 20.0 / 24, "misterharrow 3-Term"}, DisplayCase{1, 3, 23.0 / 24, "Pellucid vs. Mr.Harrow"},
        DisplayCase{1, 3, 1.0, "Brask"},
        // The one factory program.
        DisplayCase{1, 4, 0.0, "Default"}, DisplayCase{2, 3, 0.0, "Default"}));

struct ParseCase {
  int edition;
  uint32_t id;
  const char* text;
  bool accepted;
  double normalized;  // when accepted
};

void PrintTo(const ParseCase& p, std::ostream* os) {
  *os << "edition " << p.edition << ", id " << p.id << ", \"" << p.text << "\"";
}

class ParameterParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParameterParsing, ReadsNamesAndNumbers) {
  const ParseCase& p = GetParam();
  Instance instance(editions()[static_cast<size_t>(p.edition)].classIdentifier);
  ASSERT_TRUE(instance.ok());
  std::u16string text = utf16(p.text);
  abi::ParamValue value = -1;
  abi::tresult r = instance.controller->vtbl->getParamValueByString(instance.controller, p.id, text.data(), &value);
  if (!p.accepted) {
    EXPECT_EQ(r, abi::kResultFalse);
    return;
  }
  ASSERT_EQ(r, abi::kResultOk);
  EXPECT_DOUBLE_EQ(value, p.normalized);
}

INSTANTIATE_TEST_SUITE_P(
    Sundrift, ParameterParsing,
    ::testing::Values(ParseCase{0, 2, "Tanh (Quillon_Common)", true, 1.0 / 14},
                      ParseCase{0, 2, "Tanh (Quillon_Types)", false, 0},
                      ParseCase{1, 3, "Tanh (Quillon_Types)", true, 1.0 / 24},
                      ParseCase{1, 3, "Tanh (Quillon_Common)", false, 0}, ParseCase{1, 3, "Brask", true, 1.0},
                      ParseCase{1, 3, "Veddick", true, 19.0 / 24}, ParseCase{1, 3, "brask", false, 0},
                      ParseCase{0, 2, "3", true, 3.0 / 14}, ParseCase{1, 3, "99", true, 1.0},
                      ParseCase{0, 1, "6", true, 0.7}, ParseCase{1, 2, "-15", true, 0.0},
                      ParseCase{2, 2, "7.5", true, 0.75}, ParseCase{2, 2, " 6", false, 0},
                      ParseCase{2, 2, "loud", false, 0}, ParseCase{0, 0, "4", true, 3.0 / 7},
                      ParseCase{1, 0, "16", true, 1.0}, ParseCase{1, 1, "1", true, 0.0},
                      ParseCase{2, 1, "8.5", true, 0.5}));

TEST(SundriftController, EditsRoundTheValueTo32BitPlainSteps) {
  // An edit from the host's controller lands on the plain value rounded to
  // 32 bits: (Min + float(v)·(Max − Min)) rounded, mapped back.
  const Edition& e = editions()[1];
  Instance instance(e.classIdentifier);
  ASSERT_TRUE(instance.ok());
  abi::IEditController* ec = instance.controller;
  for (const ParameterExpectation& p : e.parameters) {
    if (p.max <= p.min) continue;
    SCOPED_TRACE(p.title);
    for (double v : {0.123456789, 0.7, 0.999999999, 0.3333333333333333}) {
      ASSERT_EQ(ec->vtbl->setParamNormalized(ec, p.id, v), abi::kResultOk);
      const double q = static_cast<float>(v);
      const double plain = static_cast<float>(p.min + q * (p.max - p.min));
      EXPECT_EQ(ec->vtbl->getParamNormalized(ec, p.id), (plain - p.min) / (p.max - p.min)) << v;
    }
  }
}

TEST(SundriftController, IgnoresNonFiniteEditsAndRefusesUnknownIDs) {
  const Edition& e = editions()[0];
  Instance instance(e.classIdentifier);
  ASSERT_TRUE(instance.ok());
  abi::IEditController* ec = instance.controller;
  EXPECT_EQ(ec->vtbl->setParamNormalized(ec, 1, NAN), abi::kResultOk);
  EXPECT_EQ(ec->vtbl->setParamNormalized(ec, 1, INFINITY), abi::kResultOk);
  EXPECT_EQ(ec->vtbl->getParamNormalized(ec, 1), 0.7);
  EXPECT_EQ(ec->vtbl->setParamNormalized(ec, 3, 0.5), abi::kResultFalse);
  abi::TChar text[128] = {};
  EXPECT_EQ(ec->vtbl->getParamStringByValue(ec, 3, 0.5, text), abi::kResultFalse);
}

}  // namespace
}  // namespace sundrifthost
