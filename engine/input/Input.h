#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

enum class Key {
  A, D, S, W, Space, O, P, Num1, Left, Right, Up, Down, Escape, Return, Backspace, Delete, Home, End, Tab, F12,
  count
};
// Script and log names: "A", "Space", "1", "Left", ...
std::optional<Key> keyFromName(std::string_view name);
std::string_view keyName(Key key);

enum class TouchPhase { began, moved, stationary, ended, cancelled };

struct Touch {
  int id = 0;
  Vec2 position{0, 0};  // screen pixels, origin top-left
  TouchPhase phase = TouchPhase::began;
};

// This frame's keyboard, mouse and touch state. The platform (or a script) feeds events at any
// time; beginFrame() latches them, so that every component sees the same state all frame.
class Input : public Service {
 public:
  bool key(Key k) const { return held_[index(k)]; }
  bool keyDown(Key k) const { return down_[index(k)]; }
  bool keyUp(Key k) const { return up_[index(k)]; }

  Vec2 mousePosition() const { return mouse_; }
  bool mouseButton(int button) const { return mouseHeld_[clampButton(button)]; }
  bool mouseButtonDown(int button) const { return mouseDown_[clampButton(button)]; }
  bool mouseButtonUp(int button) const { return mouseUp_[clampButton(button)]; }

  // "Horizontal": -1..1 from A/D and the arrow keys, eased in and out as a stick would be.
  // "Mouse ScrollWheel": the wheel's movement this frame.
  float axis(std::string_view name) const;
  float axisRaw(std::string_view name) const;

  const std::vector<Touch>& touches() const { return touches_; }
  // Text typed this frame (UTF-8), for focused text fields.
  const std::string& text() const { return text_; }

  // Event feed, applied at the next beginFrame().
  void keyEvent(Key k, bool down) { pending_.push_back({Event::key, static_cast<int>(k), down, {}, 0, {}}); }
  void mouseMove(Vec2 p) { pending_.push_back({Event::move, 0, false, p, 0, {}}); }
  void mouseButtonEvent(int button, bool down) { pending_.push_back({Event::button, button, down, {}, 0, {}}); }
  void wheel(float amount) { pending_.push_back({Event::wheel, 0, false, {}, amount, {}}); }
  void touchEvent(int id, TouchPhase phase, Vec2 p) { pending_.push_back({Event::touch, id, phase == TouchPhase::began, p, static_cast<float>(phase), {}}); }
  void textEvent(std::string utf8) { pending_.push_back({Event::text, 0, false, {}, 0, std::move(utf8)}); }

  void beginFrame(float deltaTime);

 private:
  struct Event {
    enum Kind { key, move, button, wheel, touch, text } kind;
    int code;
    bool down;
    Vec2 position;
    float amount;
    std::string utf8;
  };
  static size_t index(Key k) { return static_cast<size_t>(k); }
  static size_t clampButton(int b) { return b < 0 || b > 2 ? 0 : static_cast<size_t>(b); }
  void apply(const Event& e);
  void applyTouch(const Event& e);

  static constexpr size_t keyCount = static_cast<size_t>(Key::count);
  std::array<bool, keyCount> held_{}, down_{}, up_{};
  std::array<bool, 3> mouseHeld_{}, mouseDown_{}, mouseUp_{};
  Vec2 mouse_{0, 0};
  float wheel_ = 0;
  float horizontal_ = 0;
  std::vector<Touch> touches_;
  std::string text_;
  std::vector<Event> pending_;
  std::vector<Event> deferred_;  // touch ends held back a frame
};

}  // namespace engine
