#include "app/soak/SoakActions.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "app/ScriptRunner.h"
#include "engine/input/Input.h"

namespace app {

namespace {

// What players type into a name field: plain, accented, wide and emoji text, spaces, and more
// than any field keeps.
const std::vector<std::string> typedTexts = {
    "Ann", "Bo", "J\xc3\xb6rg", "\xe5\x90\x8d\xe5\x89\x8d", "\xf0\x9f\x99\x82", " ", "a b c",
    "Abcdefghijklmnopqrstuvwxyz0123456789", "#", "x#y"};

// The ways back: the main menu's Quit (which ends the game, and with it the session), the
// creator's Back and the pause's Quit to main menu. Like a player, the random one seldom takes
// them, and looks around where it is first.
constexpr std::string_view waysBack[] = {"UI_Button_Quit", "UI_Button_Back", "UI_Button_PauseQuit"};
constexpr double wayBackChance = 0.01;

// The ways on to the next scene: the menu's games, the creator's Play and its new world's Start.
// A screen with more buttons (the creator's world choice) must not keep the random player from
// ever going on, so now and then it takes one of these when it can.
constexpr std::string_view waysOn[] = {"UI_Button_NewGame", "UI_Button_LoadGame", "UI_Button_Yes", "UI_Button_Play",
                                       "UI_Button_WorldStart"};
constexpr double wayOnChance = 0.15;

template <size_t N>
bool isOneOf(const std::string_view (&names)[N], const std::string& name) {
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

bool isWayBack(const std::string& name) { return isOneOf(waysBack, name); }
bool isWayOn(const std::string& name) { return isOneOf(waysOn, name); }

}  // namespace

std::vector<std::string> SoakActions::next(const SoakView& view) {
  // A player who has just chosen a text field mostly types into it (a name must be typed before
  // the creator lets the player on).
  if (view.textFocused && chance(0.8)) return type();
  // Weights of the kinds of action, in the order of the cases below.
  std::discrete_distribution<int> kind({30, 15, 10, 10, 5, 3, 5, 6, 4, 9, 3});
  switch (kind(random_)) {
    case 0: if (!view.pressable.empty()) return press(view); break;
    case 1: return walk();
    case 2: return tapKey();
    case 3: if (view.character) return clickWorld(view); break;
    case 4: return clickScreen(view);
    case 5: return {"wheel " + std::to_string(chance(0.5) ? 1 : -1) + "." + std::to_string(between(0, 9))};
    case 6: return touch(view);
    case 7: if (view.textFocused) return type(); break;
    case 8: if (!view.pressable.empty()) return hold(view); break;
    case 9: return wait();
    case 10: if (view.editor && view.character) return hurt(); break;
  }
  return wait();
}

std::vector<std::string> SoakActions::press(const SoakView& view) {
  std::vector<std::string> options, fresh, on;
  for (const std::string& name : view.pressable)
    if (isWayOn(name)) on.push_back(name);
  if (!on.empty() && chance(wayOnChance)) return {"press " + pick(on)};
  for (const std::string& name : view.pressable)
    if (!isWayBack(name) || chance(wayBackChance)) options.push_back(name);
  if (options.empty()) return wait();
  for (const std::string& name : options)
    if (!pressed_.contains({view.scene, name})) fresh.push_back(name);
  const std::string& name = !fresh.empty() && chance(0.7) ? pick(fresh) : pick(options);
  pressed_.insert({view.scene, name});
  return {"press " + name};
}

std::vector<std::string> SoakActions::walk() {
  const std::string key = pick<std::string>({"A", "D", "Left", "Right"});
  std::vector<std::string> lines = {"key down " + key, "frames " + std::to_string(between(1, 90))};
  if (chance(0.4)) lines.insert(lines.end(), {"key tap Space", "frames " + std::to_string(between(1, 40))});
  lines.push_back("key up " + key);
  return lines;
}

std::vector<std::string> SoakActions::tapKey() {
  static const std::vector<std::string> keys = ScriptRunner::scriptKeyNames();
  return {"key tap " + pick(keys)};
}

// Blocks sit on whole numbers: aim at the cells around the character, and now and then far off.
std::vector<std::string> SoakActions::clickWorld(const SoakView& view) {
  const int reach = chance(0.8) ? 5 : 40;
  const int x = static_cast<int>(std::lround(view.character->x)) + between(-reach, reach);
  const int y = static_cast<int>(std::lround(view.character->y)) + between(-reach, reach);
  if (!view.inFrontOfCamera(engine::Vec3(static_cast<float>(x), static_cast<float>(y), 0))) return wait();
  return {"click-world " + std::to_string(x) + " " + std::to_string(y) + " 0"};
}

std::vector<std::string> SoakActions::clickScreen(const SoakView& view) {
  return {"click " + std::to_string(between(0, view.width - 1)) + " " + std::to_string(between(0, view.height - 1))};
}

std::vector<std::string> SoakActions::touch(const SoakView& view) {
  const std::string id = std::to_string(between(0, 3));
  auto point = [&] { return std::to_string(between(0, view.width - 1)) + " " + std::to_string(between(0, view.height - 1)); };
  return {"touch begin " + id + " " + point(), "frames " + std::to_string(between(1, 20)),
          "touch move " + id + " " + point(), "frames " + std::to_string(between(1, 20)), "touch end " + id, "frames 1"};
}

std::vector<std::string> SoakActions::type() {
  std::vector<std::string> lines;
  for (int i = between(0, 3); i > 0; --i) lines.push_back("key tap Backspace");
  lines.push_back("type " + pick(typedTexts));
  lines.push_back("frames 1");
  return lines;
}

std::vector<std::string> SoakActions::hold(const SoakView& view) {
  const std::string& name = pick(view.pressable);
  return {"hold " + name, "frames " + std::to_string(between(1, 60)), "release " + name};
}

std::vector<std::string> SoakActions::wait() {
  if (chance(0.7)) return {"frames " + std::to_string(between(1, 90))};
  return {"seconds " + std::to_string(between(1, 4))};
}

std::vector<std::string> SoakActions::hurt() {
  std::vector<std::string> lines;
  for (int i = between(1, 12); i > 0; --i) lines.insert(lines.end(), {"key tap P", "frames " + std::to_string(between(1, 10))});
  return lines;
}

}  // namespace app
