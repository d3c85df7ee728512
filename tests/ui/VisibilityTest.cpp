// What a player would see, asked headless: screen rectangles at another resolution, visibility,
// the point a script presses, and the quads handed to the renderer.
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UiFixture.h"

using namespace engine;

namespace {

// Loads one scene that sets plainly visible elements beside ones hidden in different ways, then
// asks the UI where they are, whether they show, what lies under a point and which quads it would
// draw. Each test opens the scene afresh, and may then change components. The draw list is rebuilt
// by layout(), so that call must come between such a change and reading the quads, while
// rectangles, visibility and press points are answered on request. At the fixture's default
// 1920x1080 one scene unit is one pixel; y grows downwards from the top left.
const char* const scene = R"json([
  {"name": "Back", "components": [{"type": "Canvas", "sortOrder": -1}], "children": [
    {"name": "Sky", "components": [{"type": "Image", "colour": "#8080ff"}]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Centre", "components": [{"type": "RectTransform", "sizeDelta": [300, 150]}, {"type": "Image"}, {"type": "Button"}],
     "children": [{"name": "Caption", "components": [{"type": "Text", "text": "Play", "fontSize": 40}]}]},
    {"name": "Faded", "components": [{"type": "Image", "colour": [1, 1, 1, 0], "raycastTarget": false}]},
    {"name": "Window", "scale": [0, 0, 1], "children": [
      {"name": "Shrunk", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image"}]}]},
    {"name": "Off", "components": [
      {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [0, 0], "anchoredPosition": [10, 0]},
      {"type": "Image"}]},
    {"name": "Closed", "active": false, "children": [{"name": "Inside", "components": [{"type": "Image"}]}]},
    {"name": "Group", "components": [{"type": "RectTransform", "sizeDelta": [0, 0]}], "children": [
      {"name": "Member", "components": [{"type": "RectTransform", "sizeDelta": [50, 50]}, {"type": "Image"}]}]},
    {"name": "Blank", "components": [{"type": "Text", "text": "", "raycastTarget": false}]},
    {"name": "Bar", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [400, 30]},
      {"type": "Image", "filled": true, "fillAmount": 0.25}]}]}
])json";

class VisibilityTest : public testing_support::UiFixture {};

TEST_F(VisibilityTest, ScreenRectanglesScaleFromTheReferenceResolution) {
  open(scene, PlatformKind::desktop, 1280, 720);  // two thirds of 1920x1080
  const auto centre = ui().screenRect(object("Centre"));
  ASSERT_TRUE(centre);
  // 300x150 times two thirds is 200x100, centred on (640, 360): 540 to 740 across and 310 to 410
  // down.
  EXPECT_NEAR(centre->min.x, 540, 1e-3);
  EXPECT_NEAR(centre->max.x, 740, 1e-3);
  EXPECT_NEAR(centre->min.y, 310, 1e-3);
  EXPECT_NEAR(centre->max.y, 410, 1e-3);
  EXPECT_EQ(ui().pressPoint("Centre"), Vec2(640, 360));
  // 80 pixels left of the middle, within both the button and its caption. The child lies over its
  // parent, so it comes first.
  EXPECT_EQ(ui().raycast({560, 360}).front()->name(), "Caption");

  // The window resizes the screen; the next query follows.
  engine().get<Platform>().setScreenSize(1920, 1080);
  // No frame or layout() runs in between. At scale 1 the corner is (960 - 150, 540 - 75).
  EXPECT_EQ(ui().screenRect(object("Centre"))->min, Vec2(810, 465));
}

TEST_F(VisibilityTest, VisibleMeansActiveOnScreenWithAreaAndSomethingShowing) {
  open(scene);
  struct Case {
    const char* name;
    bool visible;
  } cases[] = {
      {"Centre", true}, {"Caption", true}, {"Sky", true},
      {"Faded", false},   // fully transparent
      {"Shrunk", false},  // its parent is scaled to nothing
      {"Off", false},     // right of the screen
      {"Group", true},    // no graphic and no size of its own, but a child that shows
      {"Blank", false},   // a label with no text
  };
  for (const Case& c : cases) EXPECT_EQ(ui().isVisible(object(c.name)), c.visible) << c.name;

  // Reached by path from the canvas, because the fixture's object() finds active objects only and
  // would throw here.
  GameObject& inside = engine().world().find("Canvas")->transform().find("Closed/Inside")->gameObject();
  EXPECT_FALSE(ui().isVisible(inside)) << "under an inactive parent";
  EXPECT_FALSE(ui().pressPoint("Inside")) << "a script cannot press it";
  // Activates "Closed", the parent. Inside was active itself all along, and its press point is
  // there at once, without a frame.
  inside.transform().parent()->gameObject().setActive(true);
  EXPECT_TRUE(ui().pressPoint("Inside"));

  GameObject& loose = engine().world().create("Loose");
  // It has an image, but with no canvas above it there is nothing to place it on the screen.
  loose.addComponent<UiImage>();
  EXPECT_FALSE(ui().screenRect(loose)) << "not under a canvas";
  EXPECT_FALSE(ui().isVisible(loose));
  // Turns off the component while the object stays active; that alone hides what is under it. It
  // comes last because it affects most of the scene.
  object("Canvas").getComponent<Canvas>()->setEnabled(false);
  EXPECT_FALSE(ui().isVisible(object("Centre"))) << "its canvas is off";
}

TEST_F(VisibilityTest, TheDrawListFollowsCanvasOrderAndTheHierarchy) {
  open(scene);
  // Set before layout(), so the dimmed colour is in the quads read below.
  object("Centre").getComponent<Button>()->setInteractable(false);
  ui().layout();
  const UiDrawList& list = ui().drawList();
  // Runs of quads from one element are joined into one name, so the four glyphs of Caption count
  // once. Sky comes first because its canvas has sortOrder -1.
  std::vector<std::string> order;
  for (const UiQuad& q : list.quads)
    if (order.empty() || order.back() != q.element->name()) order.push_back(q.element->name());
  // Faded is transparent, Shrunk has no area, Blank no text; Off is drawn, if out of sight.
  EXPECT_EQ(order, (std::vector<std::string>{"Sky", "Centre", "Caption", "Off", "Member", "Bar"}));

  auto quadOf = [&](const std::string& name) {
    for (const UiQuad& q : list.quads)
      if (q.element->name() == name) return q;
    // An element without quads yields an empty one, so the comparisons fail with a message instead
    // of reading past the list.
    return UiQuad{};
  };
  const UiQuad bar = quadOf("Bar");
  // 0.25 of 400 is 100, and the height is untouched. The texture is cut at the same quarter, so
  // the picture is cropped and not squeezed.
  EXPECT_EQ(bar.rect.size(), Vec2(100, 30)) << "a quarter of the bar is filled";
  EXPECT_FLOAT_EQ(bar.uvMax.x, 0.25f);
  EXPECT_EQ(quadOf("Centre").colour, (Colour{0.78f, 0.78f, 0.78f, 0.5f})) << "a button that is off shows dimmed";

  const UiRect centre = *ui().screenRect(object("Centre"));
  int glyphs = 0;
  for (const UiQuad& q : list.quads) {
    if (q.element->name() != "Caption") continue;
    ++glyphs;
    EXPECT_EQ(q.texture, ui().atlas().texture()) << "glyphs come from the atlas";
    EXPECT_TRUE(centre.overlaps(q.rect) && q.rect.min.x >= centre.min.x && q.rect.max.y <= centre.max.y);
  }
  EXPECT_EQ(glyphs, 4) << "P, l, a, y";

  // The glyphs' pixels are in the texture handed to the renderer.
  for (const UiQuad& q : list.quads) {
    if (q.element->name() != "Caption") continue;
    const Texture& t = *q.texture;
    int covered = 0;
    // Texture coordinates run from 0 to 1, so they are multiplied by the texture's size to get
    // pixels. Each pixel takes four bytes and the fourth is its alpha; the loop counts those more
    // than half covered.
    for (int y = static_cast<int>(q.uvMin.y * t.height()); y < static_cast<int>(q.uvMax.y * t.height()); ++y)
      for (int x = static_cast<int>(q.uvMin.x * t.width()); x < static_cast<int>(q.uvMax.x * t.width()); ++x)
        covered += t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4 + 3] > 128;
    // A glyph placed in the atlas without its pixels would count 0.
    EXPECT_GT(covered, 10);
  }
}

TEST_F(VisibilityTest, SlicedSpritesKeepTheirBordersAndAspectKeepsTheShape) {
  open(scene);
  // A 40x20 sprite in the lower half of an 80x40 texture, with 5-pixel borders left and right
  // and 4 pixels top and bottom.
  Image pixels{80, 40, std::vector<uint8_t>(80 * 40 * 4, 255)};
  // The rect is x, y, width, height: it starts halfway along both sides of the texture, which
  // gives the 0.5 coordinates below.
  auto sprite = std::make_shared<Sprite>(std::make_shared<Texture>(pixels), Sprite::Rect{40, 20, 40, 20},
                                         Sprite::Border{5, 4, 5, 4});
  auto& bar = *object("Bar").getComponent<UiImage>();  // 400x30 at the top-left
  bar.setSprite(sprite);
  // The scene makes Bar a filled image, so that mode is switched off before slicing is checked.
  bar.setFilled(false);
  bar.setSliced(true);
  ui().layout();
  std::vector<UiQuad> quads;
  for (const UiQuad& q : ui().drawList().quads)
    if (q.element == &object("Bar")) quads.push_back(q);
  // Three rows of three, from the top left: 0 is the first corner, 4 the centre and 8 the last
  // corner. An ASSERT, since these are indexed next.
  ASSERT_EQ(quads.size(), 9u);
  EXPECT_EQ(quads[0].rect, (UiRect{{0, 0}, {5, 4}})) << "a corner keeps its size";
  // The borders come off both ends: 400 - 5 is 395 and 30 - 4 is 26.
  EXPECT_EQ(quads[4].rect, (UiRect{{5, 4}, {395, 26}})) << "the centre takes the rest";
  EXPECT_EQ(quads[8].rect, (UiRect{{395, 26}, {400, 30}}));
  EXPECT_EQ(quads[0].uvMin, Vec2(0.5f, 0.5f)) << "texture coordinates of the sprite's rect";
  // The centre starts one border inside the sprite: 40 + 5 of 80 across, and 20 + 4 of 40 down.
  EXPECT_EQ(quads[4].uvMin, Vec2(45 / 80.0f, 24 / 40.0f));
  EXPECT_EQ(quads[8].uvMax, Vec2(1, 1));
  for (const UiQuad& q : quads) EXPECT_EQ(q.texture, sprite->texture());

  // Slicing goes off first, so the image is one quad again and its shape can be checked.
  bar.setSliced(false);
  bar.setPreserveAspect(true);
  ui().layout();
  for (const UiQuad& q : ui().drawList().quads) {
    if (q.element != &object("Bar")) continue;
    // The height limits it: 30 high makes 60 wide, and (400 - 60) / 2 leaves 170 on either side.
    EXPECT_EQ(q.rect, (UiRect{{170, 0}, {230, 30}})) << "2:1 fitted into 400x30, centred";
  }
}

}  // namespace
