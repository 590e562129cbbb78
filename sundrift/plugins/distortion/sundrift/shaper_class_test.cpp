// The three classes as hosts see them, and the processors they create.

#include "sundrift/plugins/distortion/sundrift/shaper_class.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "plexa/framework/plugin/capabilities.h"
#include "sundrift/plugins/distortion/sundrift/processor_test_block.h"
#include "sundrift/plugins/distortion/sundrift/program_processor.h"

namespace sundrift {
namespace {

using plexa::framework::ClassID;

// One edition's expected identity, held as literals so that the check does not lean on the code
// that builds it.
struct ClassCase {
  std::uint8_t edition;
  const char* id;
  const char* name;
  // MD5 of the identifier (md5sum) with the version nibble set to 4 and the
  // variant bits to 10, written out by hand.
  ClassID cid;
};

// Past the three real editions, 3 is the first unknown number and 255 the largest a uint8_t holds.
// Both repeat the strings of row 0 and therefore its bytes.
const ClassCase kClasses[] = {
    {0, "com.quillon.sundrift", "Sundrift",
     {0x43, 0x40, 0x9A, 0xC4, 0x3B, 0x52, 0x41, 0xEB, 0x9F, 0x8A, 0xE9, 0xD3, 0xD6, 0x8F, 0x57, 0xFF}},
    {1, "com.quillon.sundrift-2011", "Sundrift (2011 Stereo)",
     {0x04, 0x1E, 0xD6, 0xA9, 0xCC, 0x2D, 0x49, 0x3E, 0x81, 0x65, 0x6E, 0xAE, 0x3A, 0x61, 0x3F, 0x03}},
    {2, "com.quillon.sundrift-plugin-match", "Sundrift (Plugin Match)",
     {0xAD, 0x1D, 0x6D, 0x2C, 0x2D, 0x1D, 0x4C, 0x68, 0x96, 0x3B, 0x06, 0xDC, 0x0E, 0x02, 0x47, 0x3C}},
    // Any other edition is described as the base class.
    {3, "com.quillon.sundrift", "Sundrift",
     {0x43, 0x40, 0x9A, 0xC4, 0x3B, 0x52, 0x41, 0xEB, 0x9F, 0x8A, 0xE9, 0xD3, 0xD6, 0x8F, 0x57, 0xFF}},
    {255, "com.quillon.sundrift", "Sundrift",
     {0x43, 0x40, 0x9A, 0xC4, 0x3B, 0x52, 0x41, 0xEB, 0x9F, 0x8A, 0xE9, 0xD3, 0xD6, 0x8F, 0x57, 0xFF}},
};

TEST(ShaperClass, InfoAndClassIDPerEdition) {
  for (const ClassCase& c : kClasses) {
    // The cast makes a failure print the edition as a number; a uint8_t would stream as a
    // character.
    SCOPED_TRACE(static_cast<int>(c.edition));
    shaperClass cls(c.edition);
    // Calls go through the base class, so the virtual override is what gets tested.
    plexa::plugin::Plugin& plugin = cls;
    const plexa::framework::Info info = plugin.GetInfo();
    EXPECT_EQ(info.ID, c.id);
    EXPECT_EQ(info.Name, c.name);
    EXPECT_EQ(info.Version, "1.0.0");
    EXPECT_EQ(info.Vendor, "Quillon");
    EXPECT_EQ(info.Category, "Fx|Distortion");
    // Ties the computed class identifier to the bytes in the table, so a changed identifier string
    // fails here even if the expected string was edited along with it.
    EXPECT_EQ(info.UID(), c.cid);
    EXPECT_TRUE(info.ValidateUID().ok());
  }
}

TEST(ShaperClass, OnlyEditionsOneAndTwoOfferFactoryPrograms) {
  struct Case {
    std::uint8_t edition;
    bool programs;
    uint32_t programParameter;
    int32_t parameters;
    std::size_t channels;
  };
  // The program parameter of edition 0 is not compared, because the loop moves on before that
  // check.
  const Case kCases[] = {{0, false, 0, 3, 2}, {1, true, 4, 4, 2}, {2, true, 3, 3, 1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.edition));
    shaperClass cls(c.edition);
    std::unique_ptr<plexa::framework::Processor> p = cls.CreateProcessor();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetParameters()->Count(), c.parameters);
    EXPECT_EQ(p->GetBuses()->GetBusInfo(plexa::bus::MediaType::Audio, plexa::bus::Direction::Output, 0)->ChannelCount,
              static_cast<int32_t>(c.channels));
    // A cast sees only the outer object, so for editions 1 and 2 the wrapper itself has to offer
    // both parameter interfaces, not just the processor inside it.
    EXPECT_NE(dynamic_cast<plexa::framework::ControllerParameterProcessor*>(p.get()), nullptr);
    EXPECT_NE(dynamic_cast<plexa::framework::AutomationParameterProcessor*>(p.get()), nullptr);
    auto* provider = dynamic_cast<plexa::framework::FactoryProgramProvider*>(p.get());
    // Fails both when a program list is missing and when one turns up unexpectedly.
    ASSERT_EQ(provider != nullptr, c.programs);
    // Only edition 0 gets here, and its object must be the processor itself, without a wrapper.
    if (provider == nullptr) {
      EXPECT_NE(dynamic_cast<processor*>(p.get()), nullptr);
      continue;
    }
    const plexa::framework::FactoryProgramList list = provider->FactoryPrograms();
    EXPECT_EQ(list.ID, 1);
    EXPECT_EQ(list.Name, "Factory Programs");
    EXPECT_EQ(list.ParameterID, c.programParameter);
    // With a single program, index 0 is the only default that names an entry.
    EXPECT_EQ(list.Names, std::vector<std::string>{"Default"});
    EXPECT_EQ(list.DefaultIndex, 0);
  }
}

// Both processors are alive while they are compared, so equal addresses could only mean sharing.
// Shared parameters would let one instance of the effect change the settings of another.
TEST(ShaperClass, EveryCallCreatesANewProcessor) {
  shaperClass cls(1);
  auto a = cls.CreateProcessor();
  auto b = cls.CreateProcessor();
  EXPECT_NE(a.get(), b.get());
  EXPECT_NE(a->GetParameters(), b->GetParameters());
}

}  // namespace
}  // namespace sundrift
