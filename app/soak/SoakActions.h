#pragma once
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace app {

// What the random player sees of the game before it acts.
struct SoakView {
  std::string scene;
  std::vector<std::string> pressable;  // discovered elements that are active and visible now
  bool phone = false;
  bool editor = false;       // the development keys work
  bool textFocused = false;  // a text field takes typing
  std::optional<engine::Vec3> character;
  // Whether the main camera sees the point in front of it (where click-world can aim).
  std::function<bool(const engine::Vec3&)> inFrontOfCamera;
  int width = 1280, height = 720;
};

// A seeded random player: the next few script lines (docs/automation.md) of whatever a player
// can do: press any element on screen (those not yet pressed in this scene first, so that every
// one is reached, scene switches included; the ways back seldom), walk and jump, tap any
// key, click or tap the world and the screen, turn the wheel, type, hold the on-screen buttons,
// wait, and on the editor platform hurt the character until it dies.
class SoakActions {
 public:
  explicit SoakActions(std::uint64_t seed) : random_(seed) {}

  std::vector<std::string> next(const SoakView& view);

 private:
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
  template <class T>
  const T& pick(const std::vector<T>& options) {
    return options[static_cast<size_t>(between(0, static_cast<int>(options.size()) - 1))];
  }

  std::vector<std::string> press(const SoakView& view);
  std::vector<std::string> walk();
  std::vector<std::string> tapKey();
  std::vector<std::string> clickWorld(const SoakView& view);
  std::vector<std::string> clickScreen(const SoakView& view);
  std::vector<std::string> touch(const SoakView& view);
  std::vector<std::string> type();
  std::vector<std::string> hold(const SoakView& view);
  std::vector<std::string> wait();
  std::vector<std::string> hurt();

  std::mt19937_64 random_;
  std::set<std::pair<std::string, std::string>> pressed_;  // (scene, element)
};

}  // namespace app
