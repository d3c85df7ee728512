// The real scenes at the window shapes the game supports, from a phone held upright to an
// ultra-wide monitor: the player's name fits the labels that show it, and the character
// creator's model stays on screen beside its panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "support/GameFixture.h"

using engine::UiRect;
using engine::Vec3;

namespace {

struct Shape {
  int width, height;
};

std::string describe(const Shape& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }
void PrintTo(const Shape& s, std::ostream* out) { *out << describe(s); }

class ScreenShapeTest : public testing_support::GameFixture {
 protected:
  void toCreatorAt(const Shape& shape) {
    screenWidth = shape.width;
    screenHeight = shape.height;
    startGame();
    answerConsent();
    run("press UI_Button_NewGame\nseconds 1.5\nexpect /scene \"Scene_PlayerCreation\"");
  }
  engine::GameObject& object(const char* name) {
    engine::GameObject* o = engine().world().find(name);
    EXPECT_TRUE(o) << name;
    if (!o) throw std::runtime_error(std::string("no object ") + name);
    return *o;
  }
  UiRect screenRect(engine::GameObject& o) { return *engine().get<engine::Ui>().screenRect(o); }
  // Where the label's glyphs are drawn, in screen pixels (the caret, a plain bar, left out).
  UiRect glyphExtent(const engine::GameObject& label) {
    UiRect extent{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const engine::UiQuad& q : engine().get<engine::Ui>().drawList().quads) {
      if (q.element != &label || !q.texture) continue;
      extent.min = glm::min(extent.min, q.rect.min);
      extent.max = glm::max(extent.max, q.rect.max);
    }
    return extent;
  }
  // The corners of every mesh of the model and its parts, projected by the main camera.
  UiRect projectedModel(float& nearestDepth) {
    UiRect extent{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    nearestDepth = 1e9f;
    project(object("Character"), *engine::Camera::main(engine()), extent, nearestDepth);
    return extent;
  }
  static void project(engine::GameObject& o, const engine::Camera& camera, UiRect& extent, float& nearestDepth) {
    if (const engine::MeshRenderer* r = o.getComponent<engine::MeshRenderer>(); r && r->mesh()) {
      const engine::Bounds b = r->mesh()->bounds();
      const engine::Mat4 toWorld = o.transform().localToWorld();
      for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local{corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y, corner & 4 ? b.max.z : b.min.z};
        const Vec3 p = camera.worldToScreenPoint(Vec3(toWorld * engine::Vec4(local, 1)));
        extent.min = glm::min(extent.min, engine::Vec2(p));
        extent.max = glm::max(extent.max, engine::Vec2(p));
        nearestDepth = std::min(nearestDepth, p.z);
      }
    }
    for (engine::Transform* child : o.transform().children()) project(child->gameObject(), camera, extent, nearestDepth);
  }
};

bool inside(const UiRect& inner, const UiRect& outer, float slack = 1) {
  return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
         inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}

class LongNameTest : public ScreenShapeTest, public ::testing::WithParamInterface<Shape> {};
class CreatorModelTest : public ScreenShapeTest, public ::testing::WithParamInterface<Shape> {};

// Sixteen of the widest letter, the name field's limit: typed in the creator and shown on the
// world's player card.
TEST_P(LongNameTest, FitsTheNameFieldAndThePlayerCard) {
  const std::string name(16, 'W');
  toCreatorAt(GetParam());
  run("press UI_InputField_Name\ntype " + name + "\nframes 1");
  engine::GameObject& typed = object("Text_NameInput");
  ASSERT_EQ(typed.getComponent<engine::Text>()->text(), name);
  EXPECT_TRUE(inside(glyphExtent(typed), screenRect(typed))) << "the typed name runs past the field";

  run("press UI_Button_Play\nseconds 3\nexpect /scene \"Scene_World_01\"\nframes 1");
  engine::GameObject& card = object("UI_Text_CharacterName");
  ASSERT_EQ(card.getComponent<engine::Text>()->text(), name);
  const UiRect drawn = glyphExtent(card);
  EXPECT_TRUE(inside(drawn, screenRect(card))) << "the name runs past its label";
  EXPECT_TRUE(inside(drawn, screenRect(object("PlayerCard")))) << "the name runs past the player card";
}

TEST_P(CreatorModelTest, StaysOnScreenBesideThePanel) {
  const Shape shape = GetParam();
  toCreatorAt(shape);
  float nearestDepth = 0;
  const UiRect model = projectedModel(nearestDepth);
  const UiRect screen{{0, 0}, {static_cast<float>(shape.width), static_cast<float>(shape.height)}};
  EXPECT_GT(nearestDepth, engine::Camera::main(engine())->nearClip);
  EXPECT_TRUE(inside(model, screen, 0)) << "model from " << model.min.x << "," << model.min.y << " to " << model.max.x
                                        << "," << model.max.y;
  EXPECT_GE(model.min.x, screenRect(object("SidePanel")).max.x) << "the panel covers the model";
  EXPECT_FALSE(model.overlaps(screenRect(object("UI_Button_Play")))) << "the play button covers the model";
}

std::string shapeName(const ::testing::TestParamInfo<Shape>& info) { return describe(info.param); }

INSTANTIATE_TEST_SUITE_P(Windows, LongNameTest, ::testing::Values(Shape{800, 600}, Shape{1280, 720}, Shape{720, 1280}),
                         shapeName);
// 9:16, 16:9 and 21:9.
INSTANTIATE_TEST_SUITE_P(Windows, CreatorModelTest,
                         ::testing::Values(Shape{720, 1280}, Shape{1280, 720}, Shape{2520, 1080}), shapeName);

}  // namespace
