/*
 * Registers the product in the process-wide registry and reads the vendor record and the classes
 * back from there. The registry has to be empty beforehand, or the count of three would not hold.
 */
#include "sundrift/plugins/distortion/sundrift/sundrift_product.h"

#include <gtest/gtest.h>

#include <string>

#include "plexa/framework/plugin/capabilities.h"
#include "plexa/plugin/registry/class_registry.h"

namespace sundrift {
namespace {

TEST(SundriftProduct, RegistersTheThreeClassesInEditionOrder) {
  const product::Product p = sundriftProduct();
  EXPECT_EQ(p.Name, "Sundrift");
  ASSERT_NO_THROW(p.MustRegister());

  const plexa::plugin::FactoryInfo& vendor = plexa::plugin::globalFactoryInfo();
  EXPECT_EQ(vendor.Vendor, "Quillon");
  EXPECT_EQ(vendor.URL, "https://quillon.example");
  EXPECT_EQ(vendor.Email, "");

  const auto& classes = plexa::plugin::registeredClasses();
  // Fatal on a mismatch, since the loop below indexes three entries.
  ASSERT_EQ(classes.size(), 3u);
  const char* kNames[] = {"Sundrift", "Sundrift (2011 Stereo)", "Sundrift (Plugin Match)"};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(classes[i].name, kNames[i]);
    const plexa::framework::Info info = classes[i].plugin->GetInfo();
    EXPECT_EQ(info.Name, kNames[i]);
    EXPECT_EQ(info.Version, "1.0.0");
    EXPECT_EQ(info.Vendor, "Quillon");
    EXPECT_EQ(info.Category, "Fx|Distortion");
    // The identifier stored at registration must be the one the class still derives from its own
    // description.
    EXPECT_EQ(classes[i].cid, info.UID());
    auto processor = classes[i].plugin->CreateProcessor();
    ASSERT_NE(processor, nullptr);
    EXPECT_EQ(dynamic_cast<plexa::framework::FactoryProgramProvider*>(processor.get()) != nullptr, i != 0);
  }
  // Inequality is not transitive, so all three pairs need their own check.
  EXPECT_NE(classes[0].cid, classes[1].cid);
  EXPECT_NE(classes[1].cid, classes[2].cid);
  EXPECT_NE(classes[0].cid, classes[2].cid);
}

}  // namespace
}  // namespace sundrift
