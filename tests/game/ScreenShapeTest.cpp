// The real scenes at the window shapes the game supports, from a phone held upright to an
// ultra-wide monitor, and at every UI scale the settings allow: the player's name fits the
// labels that show it, the character creator's model stays on screen beside its panel, and
// every window that can open keeps what the player presses on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "InventoryFixture.h"
#include "engine/ads/Ads.h"
#include "engine/ads/HouseAdNetwork.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/loot/LootSystem.h"
#include "game/player/Player_HealthSystem.h"
#include "game/settings/SettingsFile.h"

using engine::UiRect;
using engine::Vec3;

namespace {

struct Shape {
  int width, height;
};

std::string describe(const Shape& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }
void PrintTo(const Shape& s, std::ostream* out) { *out << describe(s); }

class ScreenShapeTest : public testing_support::InventoryFixture {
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

// One window shape at one UI scale, on a desktop or a phone.
struct Reach {
  Shape shape;
  int uiScale;
  engine::PlatformKind platform = engine::PlatformKind::desktop;
};

std::string describe(const Reach& r) {
  return describe(r.shape) + "_at" + std::to_string(r.uiScale) +
         (r.platform == engine::PlatformKind::phone ? "_phone" : "");
}
void PrintTo(const Reach& r, std::ostream* out) { *out << describe(r); }

// Every window that can open, opened once as a player opens it, with its buttons checked where
// they stand: on screen, and the first thing a pointer at their centre meets; and what must not
// cover something else kept apart from it.
class WindowsOnScreenTest : public ScreenShapeTest, public ::testing::WithParamInterface<Reach> {
 protected:
  void SetUp() override {
    const Reach r = GetParam();
    screenWidth = r.shape.width;
    screenHeight = r.shape.height;
    houseAds = true;
    game::settings::Settings settings;
    settings.uiScale = r.uiScale;
    ASSERT_EQ(game::settings::SettingsFile(files(), data.path().string()).save(settings), "");
    // A save on file, so that a new game asks first.
    ASSERT_TRUE(saveFile().write(named()).ok());
    startGame(r.platform);
    ASSERT_EQ(dump()["settings"]["uiScale"], r.uiScale);
  }

  UiRect screen() const {
    return {{0, 0}, {static_cast<float>(screenWidth), static_cast<float>(screenHeight)}};
  }
  // The active element at a path of names: the first is looked up in the world, each next one
  // among the descendants of the one before.
  engine::GameObject* find(const std::string& path) {
    engine::GameObject* at = nullptr;
    size_t start = 0;
    while (start <= path.size()) {
      const size_t end = std::min(path.find('/', start), path.size());
      const std::string name = path.substr(start, end - start);
      at = at ? below(*at, name) : engine().world().find(name);
      if (!at) return nullptr;
      start = end + 1;
    }
    return at && at->activeInHierarchy() ? at : nullptr;
  }
  static engine::GameObject* below(engine::GameObject& parent, const std::string& name) {
    for (engine::Transform* child : parent.transform().children()) {
      if (child->gameObject().name() == name) return &child->gameObject();
      if (engine::GameObject* found = below(child->gameObject(), name)) return found;
    }
    return nullptr;
  }
  static bool within(const engine::GameObject* o, const engine::GameObject& element) {
    for (; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
      if (o == &element) return true;
    return false;
  }
  static std::string show(const UiRect& r) {
    return "(" + std::to_string(int(r.min.x)) + "," + std::to_string(int(r.min.y)) + ")-(" + std::to_string(int(r.max.x)) +
           "," + std::to_string(int(r.max.y)) + ")";
  }

  // Wholly on screen.
  void expectShown(const std::string& step, std::initializer_list<std::string> paths) {
    for (const std::string& path : paths) {
      engine::GameObject* o = find(path);
      EXPECT_TRUE(o) << step << ": no active " << path;
      if (!o) continue;
      const UiRect r = screenRect(*o);
      EXPECT_TRUE(inside(r, screen())) << step << ": " << path << " at " << show(r) << " runs off the screen";
    }
  }
  // Wholly on screen, and pressed by a pointer at its centre.
  void expectPressable(const std::string& step, std::initializer_list<std::string> paths) {
    expectShown(step, paths);
    for (const std::string& path : paths) {
      engine::GameObject* o = find(path);
      if (!o) continue;
      const std::vector<engine::GameObject*> hits = engine().get<engine::Ui>().raycast(screenRect(*o).centre());
      EXPECT_TRUE(!hits.empty() && within(hits.front(), *o))
          << step << ": " << path << " is covered by " << (hits.empty() ? "nothing it catches" : hits.front()->name());
    }
  }
  void expectApart(const std::string& step, const std::string& a, const std::string& b) {
    engine::GameObject *oa = find(a), *ob = find(b);
    ASSERT_TRUE(oa && ob) << step;
    EXPECT_FALSE(screenRect(*oa).overlaps(screenRect(*ob)))
        << step << ": " << a << " at " << show(screenRect(*oa)) << " and " << b << " at " << show(screenRect(*ob)) << " overlap";
  }
  // The digits of an amount lie inside the frame of the slot that shows them.
  void expectAmountInside(const std::string& step, const std::string& slotPath) {
    engine::GameObject* slot = find(slotPath);
    ASSERT_TRUE(slot) << step << ": no " << slotPath;
    const engine::GameObject& amount = slot->transform().child(1)->gameObject();
    const UiRect digits = glyphExtent(amount);
    ASSERT_LT(digits.min.x, digits.max.x) << step << ": " << slotPath << " shows no amount";
    EXPECT_TRUE(inside(digits, innerArea(*slot), 0))
        << step << ": the amount " << show(digits) << " runs over the frame of " << slotPath << " " << show(innerArea(*slot));
  }
  // The element's rectangle less the frame its sliced sprite draws around it.
  UiRect innerArea(engine::GameObject& element) {
    UiRect r = screenRect(element);
    const auto* image = element.getComponent<engine::UiImage>();
    if (!image || !image->sprite()) return r;
    const engine::Sprite& sprite = *image->sprite();
    const engine::Vec2 perPixel = r.size() / sprite.size();
    r.min += engine::Vec2(sprite.border().left, sprite.border().top) * perPixel;
    r.max -= engine::Vec2(sprite.border().right, sprite.border().bottom) * perPixel;
    return r;
  }

  engine::Ads& ads() { return engine().get<engine::Ads>(); }
  bool adShowing() { return ads().showing().has_value(); }
  // The full-screen ad on screen, checked, then closed. It may be closed at once: what is
  // checked is where its button stands, not how long it waits.
  void checkAndCloseAd(const std::string& step, const std::string& root) {
    ASSERT_TRUE(adShowing()) << step;
    expectShown(step, {root + "(Clone)/Picture"});
    expectPressable(step, {"UI_Button_AdClose"});
    closeAnyAd();
    EXPECT_FALSE(adShowing()) << step;
  }
  void closeAnyAd() {
    engine().world().forEachObject([](engine::GameObject& o) {
      if (auto* view = o.getComponent<engine::HouseAdView>()) view->closableAfter = 0;
    });
    if (adShowing()) run("frames 1\npress UI_Button_AdClose\nframes 1");
  }
  void checkSettings(const std::string& step) {
    run("press UI_Button_Settings\nframes 1");
    expectShown(step, {"UI_Window_Settings/Panel", "UI_Window_Settings/Panel/Title"});
    expectPressable(step, {"UI_Slider_Music", "UI_Slider_Effects", "UI_Slider_UiScale", "UI_Button_Bind_Left",
                           "UI_Button_Bind_Right", "UI_Button_Bind_Jump", "UI_Button_Bind_Reset", "UI_Toggle_Fullscreen",
                           "UI_Button_SettingsClose"});
    run("press UI_Button_SettingsClose");
  }
  void waitForScene(const std::string& scene) {
    const auto& scenes = engine().get<engine::SceneManager>();
    for (int i = 0; i < 600 && scenes.activeSceneName() != scene; ++i) run("frames 1");
    ASSERT_EQ(scenes.activeSceneName(), scene);
  }
  engine::GameObject& character() { return object("Character"); }
  // The nearest box, standing where the character stands: its window opens.
  void intoLootBox() {
    const engine::Vec3 at = character().transform().position();
    engine::GameObject* nearest = nullptr;
    engine().world().forEachObject([&](engine::GameObject& o) {
      if (o.name() != "LootBox" || o.isDestroyed()) return;
      if (!nearest || glm::distance(o.transform().position(), at) < glm::distance(nearest->transform().position(), at))
        nearest = &o;
    });
    ASSERT_TRUE(nearest);
    character().transform().setPosition(nearest->transform().position());
    run("seconds 0.5");
  }
  void die() {
    auto* health = character().getComponent<game::Player_HealthSystem>();
    health->startRoutine(health->TakeDamage(100));
    run("seconds 1.2");
  }
};

TEST_P(WindowsOnScreenTest, KeepEveryButtonThePlayerMustReachOnScreen) {
  const bool phone = GetParam().platform == engine::PlatformKind::phone;
  run("frames 2");
  expectShown("consent", {"UI_Window_Consent/Window"});
  expectPressable("consent", {"UI_Button_ConsentYes", "UI_Button_ConsentNo"});
  run("press UI_Button_ConsentNo");

  expectShown("main menu", {"Canvas/Title"});
  expectPressable("main menu", {"UI_Button_NewGame", "UI_Button_LoadGame", "UI_Button_Settings"});
  expectApart("main menu", "Canvas/Title", "UI_Button_Settings");
  if (!phone) {
    expectPressable("main menu", {"UI_Button_Quit"});
    expectApart("main menu", "Canvas/Title", "UI_Button_Quit");
  }
  checkSettings("main menu settings");

  // The house network fills a few seconds after it starts: no ad yet.
  run("press UI_Button_NewGame\nseconds 0.5");
  expectShown("confirm", {"UI_Window_NewSave"});
  expectPressable("confirm", {"UI_Button_Yes", "UI_Button_No"});

  run("press UI_Button_Yes");
  ASSERT_NO_FATAL_FAILURE(waitForScene("Scene_PlayerCreation"));
  run("frames 2");
  expectShown("creator", {"SidePanel", "SidePanel/Title"});
  expectPressable("creator", {"UI_InputField_Name", "UI_Button_HeadPlus", "UI_Button_UpperBodyPlus",
                              "UI_Button_LowerBodyPlus", "UI_Button_Play", "UI_Button_NewWorld", "UI_Button_Back"});
  float nearestDepth = 0;
  const UiRect model = projectedModel(nearestDepth);
  for (const char* covering : {"UI_Button_Play", "UI_Button_NewWorld", "SidePanel", "UI_Button_Back"})
    EXPECT_FALSE(model.overlaps(screenRect(object(covering)))) << "creator: " << covering << " covers the model";
  expectApart("creator", "UI_Button_Play", "UI_Button_NewWorld");

  run("press UI_Button_NewWorld\nseconds 0.3");
  expectShown("world choice", {"UI_Window_WorldChoice/Panel", "UI_Window_WorldChoice/Panel/Title",
                               "UI_Window_WorldChoice/Panel/Message"});
  expectPressable("world choice", {"UI_InputField_Seed", "UI_Button_SizeSmall", "UI_Button_SizeMedium",
                                   "UI_Button_SizeLarge", "UI_Button_WorldStart", "UI_Button_WorldChoiceClose"});
  run("press UI_Button_WorldChoiceClose\nframes 1");

  // Play asks for an interstitial, once the house network has one.
  for (int i = 0; i < 600 && !(ads().interstitialAvailable() && ads().rewardedVideoAvailable()); ++i) run("frames 1");
  run("press UI_InputField_Name\ntype Ann\nframes 1\npress UI_Button_Play\nframes 1");
  checkAndCloseAd("interstitial", "HouseAd_Interstitial");
  ASSERT_NO_FATAL_FAILURE(waitForScene("Scene_World_01"));
  run("frames 2");
  closeAnyAd();
  expectShown("world", {"PlayerCard"});
  expectPressable("world", {"UI_Button_Inventory", "UI_Button_Save", "UI_Button_Settings"});
  expectApart("world", "PlayerCard", "UI_Button_Settings");
  if (phone) expectPressable("world", {"UI_Button_MoveLeft", "UI_Button_MoveRight", "UI_Button_Jump", "UI_Button_Pause"});

  ASSERT_TRUE(ads().rewardedVideoAvailable());
  ads().showRewardedVideo([](bool) {});
  run("frames 1");
  checkAndCloseAd("rewarded", "HouseAd_Rewarded");
  for (const auto& [position, root] : {std::pair{engine::BannerPosition::top, "HouseAd_BannerTop(Clone)"},
                                       std::pair{engine::BannerPosition::bottom, "HouseAd_BannerBottom(Clone)"}}) {
    ads().showBanner(position, engine::BannerType::standard);
    run("frames 1");
    expectShown("banner", {std::string(root) + "/Strip"});
  }
  ads().hideBanner();

  // A stack of one and a full one in the slots, one block held.
  put(0, 1, 1);
  put(1, 4, 64);
  inventory().currentBlockItem.copyItemFrom(*database().byId(5));
  inventory().currentBlockItem.slotAmount = 1;
  run("press UI_Button_Inventory\nseconds 0.5");
  expectShown("inventory", {"UI_InventoryWindow", "UI_InventoryWindow/Title"});
  expectPressable("inventory", {"UI_Button_InventoryClose", "UI_Button_Use", "UI_Button_Delete", "UI_Button_HeadItem",
                                "UI_Button_TorsoItem", "UI_Button_RightHandItem", "UI_Button_LeftHandItem",
                                "UI_Button_BlockItem"});
  for (int i = 1; i <= 27; ++i) expectPressable("inventory", {"UI_Slot_" + std::to_string(i)});
  expectAmountInside("inventory", "UI_Slot_1");
  expectAmountInside("inventory", "UI_Slot_2");
  expectAmountInside("inventory", "UI_Button_BlockItem");
  run("press UI_Button_InventoryClose\nseconds 0.4");

  run("press UI_Button_Save\nseconds 0.5");
  expectShown("save", {"UI_SaveWindow"});
  expectPressable("save", {"UI_Button_SaveYes", "UI_Button_SaveNo"});
  run("press UI_Button_SaveNo\nseconds 0.4");

  checkSettings("world settings");

  run(std::string(phone ? "press UI_Button_Pause" : "key tap Escape") + "\nseconds 0.5");
  expectShown("pause", {"UI_Window_Pause/Panel"});
  expectPressable("pause", {"UI_Button_PauseResume", "UI_Button_PauseSettings", "UI_Button_PauseQuit"});
  run("press UI_Button_PauseQuit\nseconds 0.5");
  expectShown("quit", {"UI_Window_QuitSave/Panel"});
  expectPressable("quit", {"UI_Button_QuitSave", "UI_Button_QuitNoSave", "UI_Button_QuitBack"});
  run("press UI_Button_QuitBack\nseconds 0.5\npress UI_Button_PauseResume\nframes 2");

  intoLootBox();
  ASSERT_TRUE(character().getComponent<game::LootSystem>()->CurrentLootBox()) << "no loot box entered";
  expectShown("loot", {"UI_LootWindow"});
  int shown = 0;
  for (int k = 1; k <= 5; ++k) {
    const std::string button = "UI_Button_Loot" + std::to_string(k);
    if (find(button)) expectPressable("loot", {button}), ++shown;
  }
  EXPECT_GT(shown, 0) << "loot: the box shows no item";

  die();
  expectShown("game over", {"UI_GameOverWindow"});
  expectPressable("game over", {"UI_Button_Respawn", "UI_Button_Exit"});
}

// Every shape at the usual size; the extremes at the smallest and the largest UI scale the
// settings allow, where a window runs short of room first; a phone held upright at the largest.
std::vector<Reach> reachCases() {
  constexpr int smallest = game::settings::tunables::minUiScale, largest = game::settings::tunables::maxUiScale;
  std::vector<Reach> cases;
  // 1080x1920 is left out: the canvas scales with the screen, so it lays out as 720x1280 does.
  for (Shape s : {Shape{800, 600}, Shape{720, 1280}, Shape{1280, 577}, Shape{1280, 720}, Shape{2560, 1080},
                  Shape{2560, 457}, Shape{3840, 1080}, Shape{3840, 2160}})
    cases.push_back({s, 100});
  for (Shape s : {Shape{720, 1280}, Shape{2560, 457}}) cases.push_back({s, smallest});
  for (Shape s : {Shape{800, 600}, Shape{720, 1280}, Shape{1280, 720}, Shape{2560, 457}, Shape{3840, 1080}})
    cases.push_back({s, largest});
  cases.push_back({{720, 1280}, largest, engine::PlatformKind::phone});
  return cases;
}

std::string reachName(const ::testing::TestParamInfo<Reach>& info) { return describe(info.param); }

INSTANTIATE_TEST_SUITE_P(Windows, WindowsOnScreenTest, ::testing::ValuesIn(reachCases()), reachName);

std::string shapeName(const ::testing::TestParamInfo<Shape>& info) { return describe(info.param); }

INSTANTIATE_TEST_SUITE_P(Windows, LongNameTest, ::testing::Values(Shape{800, 600}, Shape{1280, 720}, Shape{720, 1280}),
                         shapeName);
// 9:16, 16:9 and 21:9.
INSTANTIATE_TEST_SUITE_P(Windows, CreatorModelTest,
                         ::testing::Values(Shape{720, 1280}, Shape{1280, 720}, Shape{2520, 1080}), shapeName);

}  // namespace
