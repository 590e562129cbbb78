// Parameter values from the host's controller and automation: rounded to
// 32-bit on the way in, and only for the effect's own parameters.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "base/format.h"
#include "plexa/framework/param/builder.h"
#include "sundrift/plugins/distortion/sundrift/processor.h"

namespace sundrift {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

enum class Path { Controller, Automation };

void send(processor& p, Path path, uint32_t id, double normalized) {
  if (path == Path::Controller) {
    static_cast<plexa::framework::ControllerParameterProcessor&>(p).ControllerParameterChanged(id, normalized);
  } else {
    static_cast<plexa::framework::AutomationParameterProcessor&>(p).AutomationParameterChanged(id, normalized);
  }
}

// The value the host's normalised value ends up as, computed independently:
// both roundings to 32-bit by the compiler's own conversion.
double expectedNormalized(const plexa::param::Parameter& p, double normalized) {
  const double q = static_cast<float>(normalized);
  const double plain = static_cast<float>(p.Min + q * (p.Max - p.Min));
  return p.Normalize(plain);
}

TEST(HostParameter, ValuesAreRoundedTo32BitOnBothPaths) {
  struct Case {
    std::uint8_t edition;
    uint32_t id;
    double normalized;
  };
  const Case kCases[] = {
      {1, 2, 0.1},        {1, 2, 0.7},  {1, 2, 1.0 / 3}, {0, 1, 0.123456789}, {1, 0, 0.5},  {1, 0, 0.3},
      {1, 1, 2.0 / 3},    {1, 3, 0.51}, {0, 2, 0.33},    {2, 2, 0.999999999}, {2, 0, 1e-9}, {1, 2, 0},
      {1, 2, 1},
  };
  int roundingMatters = 0;
  for (const Path path : {Path::Controller, Path::Automation}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(base::format("edition %d id %d value %v", c.edition, c.id, c.normalized));
      auto p = newProcessor(c.edition);
      plexa::param::Parameter& param = *p->Controls()[c.id];
      send(*p, path, c.id, c.normalized);
      EXPECT_EQ(param.GetNormalized(), expectedNormalized(param, c.normalized));
      if (param.GetNormalized() != c.normalized) ++roundingMatters;
      for (const auto& other : p->Controls()) {
        if (other->ID != c.id) {
          EXPECT_EQ(other->GetNormalized(), other->DefaultValue) << other->Name;
        }
      }
    }
  }
  EXPECT_GT(roundingMatters, 0) << "no case tells a rounded value from the host's";
}

TEST(HostParameter, GainOfPointOneIsTheRounded32BitPlainValue) {
  auto p = newProcessor(1);
  p->hostParameterChanged(2, 0.1);
  // 0.1 → 0.100000001490116…; −15 + 3.00000004470348… = −11.9999999552965 → −12 in 32-bit.
  EXPECT_EQ(p->Controls()[2]->GetPlain(), -12);
  EXPECT_EQ(p->Controls()[2]->GetNormalized(), 0.1);

  p->hostParameterChanged(2, 0.70001);
  const double plain32 = static_cast<float>(-15 + static_cast<double>(static_cast<float>(0.70001)) * 30);
  EXPECT_EQ(p->Controls()[2]->GetNormalized(), (plain32 + 15) / 30);
  EXPECT_NE(p->Controls()[2]->GetNormalized(), 0.70001);
}

TEST(HostParameter, OutOfRangeAndNonFiniteValues) {
  struct Case {
    double normalized;
    double stored;  // normalised; NaN: unchanged
  };
  const Case kCases[] = {{1.7, 1}, {-0.2, 0}, {kNaN, kNaN}, {kInf, kNaN}, {-kInf, kNaN}, {1e300, kNaN}};
  for (const Path path : {Path::Controller, Path::Automation}) {
    for (const Case& c : kCases) {
      auto p = newProcessor(1);
      plexa::param::Parameter& gain = *p->Controls()[2];
      send(*p, path, 2, c.normalized);
      // 1e300 rounds to +Inf in 32-bit, and a non-finite plain value is ignored.
      EXPECT_EQ(gain.GetNormalized(), std::isnan(c.stored) ? gain.DefaultValue : c.stored) << c.normalized;
    }
  }
}

// The Program parameter of a wrapped processor is in the same registry but is
// not one of the effect's own; nor is any other id.
TEST(HostParameter, IdsBeyondTheEffectsOwnDoNothing) {
  for (const std::uint8_t edition : {0, 1, 2}) {
    for (const Path path : {Path::Controller, Path::Automation}) {
      auto p = newProcessor(edition);
      auto program = plexa::param::New(static_cast<uint32_t>(p->Controls().size()), "Program").Build();
      ASSERT_TRUE(p->GetParameters()->Add({program}).ok());
      for (const uint32_t id : {static_cast<uint32_t>(p->Controls().size()), 5u, 99u, 0xFFFFFFFFu}) {
        send(*p, path, id, 0.9);
      }
      EXPECT_EQ(program->GetNormalized(), 0);
      for (const auto& param : p->Controls()) EXPECT_EQ(param->GetNormalized(), param->DefaultValue) << param->Name;
    }
  }
}

}  // namespace
}  // namespace sundrift
