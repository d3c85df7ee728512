/*
 * Checks how renderers share a material and when one gets a copy of its own. Each renderer is
 * reached through a cube from the fixture; asking it for material() makes the instance, while
 * sharedMaterial() only reports what it draws with. The tests then compare pointers, colours and
 * versions, or count the draw groups a camera would see.
 */
#include <gtest/gtest.h>

#include "render/RenderFixture.h"

namespace render_tests {
namespace {

using engine::Colour;

const Colour grey{0.5f, 0.5f, 0.5f, 1};
const Colour white{1, 1, 1, 1};

class MaterialTest : public RenderFixture {};

TEST_F(MaterialTest, WritingOneRenderersMaterialLeavesTheSharedOneAlone) {
  auto shared = colourMaterial(1, 1, 1);
  auto& a = rendererOf(cube({0, 0, 0}, shared));
  auto& b = rendererOf(cube({1, 0, 0}, shared));

  // Asked before material(), because that call itself creates the instance.
  EXPECT_FALSE(a.hasMaterialInstance());
  const std::shared_ptr<engine::Material> own = a.material();
  own->setColour(grey);

  EXPECT_NE(own, shared);
  EXPECT_EQ(a.material(), own) << "the instance is made once";
  EXPECT_EQ(a.sharedMaterial(), own) << "the renderer draws with its instance from then on";
  EXPECT_EQ(shared->colour(), white);
  EXPECT_EQ(b.sharedMaterial(), shared);
  EXPECT_EQ(b.sharedMaterial()->colour(), white);

  // A change to the shared material reaches every renderer still sharing it, not the instance.
  shared->setColour(Colour{0, 0, 1, 1});
  EXPECT_EQ(b.sharedMaterial()->colour(), (Colour{0, 0, 1, 1}));
  EXPECT_EQ(a.sharedMaterial()->colour(), grey);

  // Assigning a shared material again drops the instance.
  a.setSharedMaterial(shared);
  EXPECT_FALSE(a.hasMaterialInstance());
  EXPECT_EQ(a.sharedMaterial(), shared);
}

TEST_F(MaterialTest, AnInstanceKeepsTheNameAndLookItWasCopiedFrom) {
  content.write("Resources/Blocks/Stone.material.json", R"({"colour": "#808080"})");
  // The file has to be written before this load, which finds it by its path below Resources
  // without the extension.
  auto stone = engine().get<engine::Resources>().load<engine::Material>("Blocks/Stone");
  ASSERT_TRUE(stone);
  auto& r = rendererOf(cube({0, 0, 0}, stone));
  EXPECT_EQ(r.material()->name(), "Stone");
  EXPECT_EQ(r.material()->colour(), stone->colour());
}

TEST_F(MaterialTest, APaintedBlockIsDrawnApartOnlyWhileItLooksDifferent) {
  auto& cam = sideCamera({0, 0, -10}, 3.6f);
  auto shared = colourMaterial(1, 1, 1);
  std::vector<engine::GameObject*> row;
  for (int x = 0; x < 5; ++x) row.push_back(&cube({float(x), 0, 0}, shared));  // one chunk
  EXPECT_EQ(look(cam).groups, 1u);

  // This already gives the third cube a separate Material object. Groups still depend on the look:
  // the object stays separate after it is painted white again, yet the count falls back to 1.
  auto own = rendererOf(*row[2]).material();
  own->setColour(grey);
  EXPECT_EQ(look(cam).groups, 2u) << "the grey block needs a draw of its own";

  // Painted back to white it joins the others again (selection paints every frame).
  own->setColour(white);
  EXPECT_EQ(look(cam).groups, 1u);
  EXPECT_EQ(shared->colour(), white);
}

TEST_F(MaterialTest, SettingTheSameColourIsNoChange) {
  auto m = colourMaterial(1, 1, 1);
  // Setting an equal colour must leave the version as it is; a real change need only raise it, by
  // whatever amount.
  const uint64_t before = m->version();
  m->setColour(white);
  EXPECT_EQ(m->version(), before);
  m->setColour(grey);
  EXPECT_GT(m->version(), before);
}

}  // namespace
}  // namespace render_tests
