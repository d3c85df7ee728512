// The draw list kept between frames: a change through any path shows in the next draw list, the
// kept list is the one a paint from nothing would give, and frames with no change leave it as it was.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/DrawListCheck.h"
#include "ui/UiFixture.h"

using namespace engine;

namespace {

// Fade takes alpha from 1 at time 0 down to 0 at time 1. Started at 0.5 it should leave the Panel
// at about half alpha, which the animator case checks to within 0.02.
const char* const controller = R"json({"layers": [{"name": "Base", "states": [
  {"name": "Fade", "clip": {"tracks": [{"property": "image.alpha", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]}]}}]}]})json";

// A 1920x1080 screen at the reference resolution: one canvas unit is one pixel.
const char* const scene = R"json([
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [
      {"type": "RectTransform", "sizeDelta": [400, 200]}, {"type": "Image", "colour": "#336699"},
      {"type": "Animator", "controller": "Animations/Panel.animator.json"}],
     "children": [
      {"name": "Label", "components": [{"type": "Text", "text": "Hi", "fontSize": 40}]},
      {"name": "Icon", "components": [{"type": "RectTransform", "sizeDelta": [50, 50]}, {"type": "Image"}]}]},
    {"name": "Slot", "components": [{"type": "RectTransform", "sizeDelta": [60, 60]}]},
    {"name": "Closed", "active": false, "children": [
      {"name": "Inside", "components": [{"type": "RectTransform", "sizeDelta": [20, 20]}, {"type": "Image"}]}]},
    {"name": "Bar", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [400, 30]},
      {"type": "Image", "filled": true, "fillAmount": 1}]},
    {"name": "Go", "components": [
      {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [200, 80]},
      {"type": "Image"}, {"type": "Button"}]}]},
  {"name": "Elsewhere"}
])json";

// Opens the same scene for each test and finds elements by their path below the Canvas, such as
// Panel/Icon. A test changes an element or component, asks the UI for its draw list and picks out
// the quads that belong to the element in question.
class RetainedDrawListTest : public testing_support::UiFixture {
 public:
  // Public, for the table of cases.
  using UiFixture::engine;
  using UiFixture::ui;
  // Runs before each test and again for each row of the table of changes, so it has to start from
  // a fresh scene every time. The controller is written first because the Panel's Animator names
  // that file.
  void SetUp() override {
    content.write("Resources/Animations/Panel.animator.json", controller);
    open(scene);
  }
  // Found through the canvas: the element may be inactive.
  GameObject& element(const std::string& path) { return engine().world().find("Canvas")->transform().find(path)->gameObject(); }
  // The result is dereferenced unchecked, so the path must lead to an element that has a T.
  template <class T>
  T& component(const std::string& path) {
    return *element(path).getComponent<T>();
  }
  // Compares element addresses, not names, and looks the path up from the Canvas. An element moved
  // out of the Canvas can't be found this way; quadsNamed is for that case.
  std::vector<UiQuad> quadsOf(const std::string& path) {
    std::vector<UiQuad> found;
    for (const UiQuad& q : ui().drawList().quads)
      if (q.element == &element(path)) found.push_back(q);
    return found;
  }
  std::vector<UiQuad> quadsNamed(const std::string& name) {
    std::vector<UiQuad> found;
    for (const UiQuad& q : ui().drawList().quads)
      if (q.element->name() == name) found.push_back(q);
    return found;
  }
  // An opaque white 8x8 image used whole, without a border. Each call makes a new texture, so the
  // sprite case compares its quad with the sprite held by the component and not with a second
  // call.
  std::shared_ptr<Sprite> sprite() {
    Image pixels{8, 8, std::vector<uint8_t>(8 * 8 * 4, 255)};
    return std::make_shared<Sprite>(std::make_shared<Texture>(pixels), Sprite::Rect{0, 0, 8, 8}, Sprite::Border{});
  }
};

TEST_F(RetainedDrawListTest, EveryPathOfChangeShowsInTheNextFramesDrawList) {
  using Self = RetainedDrawListTest;
  struct Case {
    const char* path;
    std::function<void(Self&)> change;
    std::function<void(Self&)> check;
  };
  // The expected numbers follow from the scene. Text gives a quad per letter, so Hello has five
  // where Hi had two. Half of the Bar's 400 units ends at x = 200. A reference resolution of
  // 960x540 on the 1920x1080 screen doubles the 400 x 200 Panel to 800 x 400, and a UI scale of
  // 1.5 makes it 600 x 300.
  const std::vector<Case> cases = {
      {"text", [](Self& t) { t.component<Text>("Panel/Label").setText("Hello"); },
       [](Self& t) { EXPECT_EQ(t.quadsOf("Panel/Label").size(), 5u); }},
      {"sprite", [](Self& t) { t.component<UiImage>("Panel/Icon").setSprite(t.sprite()); },
       [](Self& t) { EXPECT_EQ(t.quadsOf("Panel/Icon").at(0).texture, t.component<UiImage>("Panel/Icon").sprite()->texture()); }},
      {"colour", [](Self& t) { t.component<UiImage>("Panel").setColour({1, 0, 0, 1}); },
       [](Self& t) { EXPECT_EQ(t.quadsOf("Panel").at(0).colour, (Colour{1, 0, 0, 1})); }},
      {"fill amount", [](Self& t) { t.component<UiImage>("Bar").setFillAmount(0.5f); },
       [](Self& t) { EXPECT_EQ(t.quadsOf("Bar").at(0).rect.max.x, 200); }},
      {"text colour", [](Self& t) { t.component<Text>("Panel/Label").setColour({0, 1, 0, 1}); },
       [](Self& t) { EXPECT_EQ(t.quadsOf("Panel/Label").at(0).colour, (Colour{0, 1, 0, 1})); }},
      {"active flag", [](Self& t) { t.element("Panel/Label").setActive(false); },
       [](Self& t) { EXPECT_TRUE(t.quadsOf("Panel/Label").empty()); }},
      {"activated", [](Self& t) { t.element("Closed").setActive(true); },
       [](Self& t) { EXPECT_EQ(t.quadsOf("Closed/Inside").size(), 1u) << "the child of a plain object shows"; }},
      {"graphic added", [](Self& t) { t.element("Slot").addComponent<UiImage>(); },
       [](Self& t) { EXPECT_EQ(t.quadsOf("Slot").at(0).rect.size(), Vec2(60, 60)); }},
      {"parent's active flag", [](Self& t) { t.element("Panel").setActive(false); },
       [](Self& t) { EXPECT_TRUE(t.quadsOf("Panel/Label").empty() && t.quadsOf("Panel/Icon").empty()); }},
      {"enabled flag", [](Self& t) { t.component<Text>("Panel/Label").setEnabled(false); },
       [](Self& t) { EXPECT_TRUE(t.quadsOf("Panel/Label").empty()); }},
      {"rect", [](Self& t) { t.component<RectTransform>("Panel").setSizeDelta({600, 200}); },
       [](Self& t) { EXPECT_EQ(t.quadsOf("Panel").at(0).rect.size(), Vec2(600, 200)); }},
      {"scale", [](Self& t) { t.element("Panel").transform().setLocalScale({0.5f, 0.5f, 1}); },
       [](Self& t) { EXPECT_EQ(t.quadsOf("Panel/Icon").at(0).rect.size(), Vec2(25, 25)) << "children scale with it"; }},
      {"re-parented", [](Self& t) { t.element("Panel/Icon").transform().setParent(&t.engine().world().find("Elsewhere")->transform()); },
       [](Self& t) { EXPECT_TRUE(t.quadsNamed("Icon").empty()) << "outside the canvas"; }},
      {"animator", [](Self& t) { t.component<Animator>("Panel").play("Fade", 0.5f); },
       [](Self& t) { EXPECT_NEAR(t.quadsOf("Panel").at(0).colour.a, 0.5f, 0.02f); }},
      {"button state", [](Self& t) { t.component<Button>("Go").setInteractable(false); },
       [](Self& t) { EXPECT_EQ(t.quadsOf("Go").at(0).colour.a, 0.5f) << "dimmed"; }},
      {"canvas size", [](Self& t) { t.engine().world().find("Canvas")->getComponent<Canvas>()->setReferenceResolution({960, 540}); },
       [](Self& t) { EXPECT_EQ(t.quadsOf("Panel").at(0).rect.size(), Vec2(800, 400)); }},
      {"UI scale", [](Self& t) { t.ui().setScale(1.5f); },
       [](Self& t) { EXPECT_EQ(t.quadsOf("Panel").at(0).rect.size(), Vec2(600, 300)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Without a fresh scene the changes would pile up: once a row has made the Panel inactive,
    // later rows would find no quad of it to look at.
    SetUp();
    // A copy, because the list the UI keeps is about to change.
    const std::vector<UiQuad> before = ui().drawList().quads;
    c.change(*this);
    frame();
    c.check(*this);
    // Guards the rows themselves: a check that already held before the change would prove nothing.
    EXPECT_FALSE(testing_support::sameQuads(before, ui().drawList().quads)) << "the list changed";
    // The row's own check looks at one or two elements. This one compares the entire list, so it
    // also catches a partial update that leaves some other quad stale.
    testing_support::expectKeptMatchesFresh(ui());
  }
}

TEST_F(RetainedDrawListTest, AValueSetToWhatItWasAndFramesWithoutChangeKeepTheList) {
  frames(3);
  const std::vector<UiQuad> before = ui().drawList().quads;
  // Read after the draw list was fetched, so that any painting done for that fetch is already in
  // the count.
  const uint64_t paints = ui().paintCount();
  // Game code that sets the same values every frame, as a health bar does.
  component<UiImage>("Bar").setFillAmount(1);
  component<Text>("Panel/Label").setText("Hi");
  element("Panel").transform().setLocalScale({1, 1, 1});
  frames(30);
  // Equal quads alone would also result from a needless repaint, which is why the paint count is
  // compared as well.
  EXPECT_TRUE(testing_support::sameQuads(before, ui().drawList().quads));
  EXPECT_EQ(ui().paintCount(), paints) << "nothing was painted again";
  // Objects outside every canvas move as they like.
  engine().world().find("Elsewhere")->transform().setLocalScale({2, 2, 2});
  // Elsewhere has no Canvas above it, so its new scale must cause no painting.
  frame();
  EXPECT_TRUE(testing_support::sameQuads(before, ui().drawList().quads));
  EXPECT_EQ(ui().paintCount(), paints);
}

// No frame is run after the changes: asking for the draw list is enough to bring both into it.
TEST_F(RetainedDrawListTest, ChangesMadeWithinAFrameShowInThatFramesList) {
  // A change during the frame (an onFrame, a routine) comes before the layout that frame runs:
  // the list asked for after the frame is current, and asking twice paints nothing new.
  component<Text>("Panel/Label").setText("Go");
  component<UiImage>("Panel").setAlpha(0.25f);
  const std::vector<UiQuad> after = ui().drawList().quads;
  // The value 0.25 is exact in binary, so it can be compared without a tolerance.
  EXPECT_EQ(quadsOf("Panel").at(0).colour.a, 0.25f);
  EXPECT_TRUE(testing_support::sameQuads(after, ui().drawList().quads));
  testing_support::expectKeptMatchesFresh(ui());
}

}  // namespace
