#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/input/Bindings.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Keys.h"

namespace engine {

enum class TouchPhase { began, moved, stationary, ended, cancelled };

struct Touch {
  int id = 0;
  Vec2 position{0, 0};  // screen pixels, origin top-left
  TouchPhase phase = TouchPhase::began;
};

// This frame's keyboard, mouse, touch and gamepad state. The platform (or a script) feeds events
// at any time; beginFrame() latches them, so that every component sees the same state all frame.
class Input : public Service {
 public:
  bool key(Key k) const { return held_[index(k)]; }
  bool keyDown(Key k) const { return down_[index(k)]; }
  bool keyUp(Key k) const { return up_[index(k)]; }
  // The first key that went down this frame, for a rebinding waiting for the next key.
  std::optional<Key> firstKeyDown() const { return firstKeyDown_; }

  // The player's actions: the bound key, or the gamepad (walking: the d-pad or the left stick
  // past its dead zone; jumping: the south button, unless the UI took that press).
  bool action(Action a) const { return key(bindings_.key(a)) || padAction(a); }
  bool actionDown(Action a) const { return keyDown(bindings_.key(a)) || (padAction(a) && !padActionBefore_[actionIndex(a)]); }
  bool actionUp(Action a) const { return keyUp(bindings_.key(a)) || (!padAction(a) && padActionBefore_[actionIndex(a)]); }
  const KeyBindings& bindings() const { return bindings_; }
  KeyBindings& bindings() { return bindings_; }

  bool gamepadConnected() const { return padConnected_; }
  // The player's latest input came from the gamepad: a press of its buttons or a stick pushed
  // past the dead zone, after any key or mouse button pressed, mouse moved, wheel turned, touch
  // or text (the UI hands the focus to what opens then, Ui.h).
  bool usingGamepad() const { return usingGamepad_; }
  bool gamepadButtonDown(GamepadButton b) const { return padDown_[index(b)]; }
  // The UI took this press of the button (it pressed the focused element with it): until the
  // button is let go it drives no action.
  void claimGamepadButton(GamepadButton b) { padClaimed_[index(b)] = padHeld_[index(b)]; }

  Vec2 mousePosition() const { return mouse_; }
  bool mouseButton(int button) const { return mouseHeld_[clampButton(button)]; }
  bool mouseButtonDown(int button) const { return mouseDown_[clampButton(button)]; }
  bool mouseButtonUp(int button) const { return mouseUp_[clampButton(button)]; }

  // "Horizontal": -1..1 from the walk actions (the bound keys, the d-pad), the arrow keys that are
  // bound to nothing else, eased in and out as a stick would be; or the left stick itself.
  // "Mouse ScrollWheel": the wheel's movement this frame, and the gamepad's zoom (the right
  // stick held up or down, the shoulder buttons) at gamepadZoomRate per second.
  float axis(std::string_view name) const;
  float axisRaw(std::string_view name) const;

  const std::vector<Touch>& touches() const { return touches_; }
  // Anything that went down this frame: a key, a mouse button, a finger or a gamepad button.
  bool anyPressed() const;
  // What was typed this frame for focused text fields, in the order it came: UTF-8 text, with
  // erase (U+0008) for each press of Backspace and each of its repeats, so that edits a slow frame
  // gathers are all kept and none changes places with the letters around it.
  const std::string& text() const { return text_; }
  static constexpr char erase = '\b';

  // Event feed, applied at the next beginFrame().
  void keyEvent(Key k, bool down) { pending_.push_back({Event::key, static_cast<int>(k), down, {}, 0, {}}); }
  void mouseMove(Vec2 p) { pending_.push_back({Event::move, 0, false, p, 0, {}}); }
  void mouseButtonEvent(int button, bool down) { pending_.push_back({Event::button, button, down, {}, 0, {}}); }
  void wheel(float amount) { pending_.push_back({Event::wheel, 0, false, {}, amount, {}}); }
  void touchEvent(int id, TouchPhase phase, Vec2 p) { pending_.push_back({Event::touch, id, phase == TouchPhase::began, p, static_cast<float>(phase), {}}); }
  void textEvent(std::string utf8) { pending_.push_back({Event::text, 0, false, {}, 0, std::move(utf8)}); }
  // A held key's repeat, as the system sends it: only Backspace's counts, as one more erase.
  void keyRepeatEvent(Key k) {
    if (k == Key::Backspace) pending_.push_back({Event::erase, 0, false, {}, 0, {}});
  }
  void gamepadButtonEvent(GamepadButton b, bool down) { pending_.push_back({Event::padButton, static_cast<int>(b), down, {}, 0, {}}); }
  void gamepadAxisEvent(GamepadAxis a, float value) { pending_.push_back({Event::padAxis, static_cast<int>(a), false, {}, value, {}}); }
  // A pad came or went. Going lets go of everything it held, so a walk stops with it.
  void gamepadConnectionEvent(bool connected) { pending_.push_back({Event::padConnection, 0, connected, {}, 0, {}}); }

  static constexpr float gamepadZoomRate = 4.0f;

  void beginFrame(float deltaTime);

 private:
  struct Event {
    enum Kind { key, move, button, wheel, touch, text, erase, padButton, padAxis, padConnection } kind;
    int code;
    bool down;
    Vec2 position;
    float amount;
    std::string utf8;
  };
  static size_t index(Key k) { return static_cast<size_t>(k); }
  static size_t index(GamepadButton b) { return static_cast<size_t>(b); }
  static size_t index(GamepadAxis a) { return static_cast<size_t>(a); }
  static size_t actionIndex(Action a) { return static_cast<size_t>(a); }
  bool padAction(Action a) const;
  bool padFree(GamepadButton b) const { return padHeld_[index(b)] && !padClaimed_[index(b)]; }
  float horizontalTarget() const;
  float padZoom() const;
  void applyPadButton(const Event& e);
  void releasePad();
  static size_t clampButton(int b) { return b < 0 || b > 2 ? 0 : static_cast<size_t>(b); }
  void apply(const Event& e);
  void noteDevice(const Event& e);
  void applyTouch(const Event& e);

  static constexpr size_t keyCount = static_cast<size_t>(Key::count);
  std::array<bool, keyCount> held_{}, down_{}, up_{};
  std::array<bool, 3> mouseHeld_{}, mouseDown_{}, mouseUp_{};
  Vec2 mouse_{0, 0};
  std::optional<Key> firstKeyDown_;
  float wheel_ = 0;
  float padZoom_ = 0;
  float horizontal_ = 0;
  KeyBindings bindings_;
  static constexpr size_t padButtonCount = static_cast<size_t>(GamepadButton::count);
  bool padConnected_ = false;
  bool usingGamepad_ = false;
  std::array<bool, padButtonCount> padHeld_{}, padDown_{}, padClaimed_{};
  std::array<float, static_cast<size_t>(GamepadAxis::count)> padAxes_{};
  std::array<bool, KeyBindings::actionCount> padActionBefore_{};
  std::vector<Touch> touches_;
  std::string text_;
  std::vector<Event> pending_;
  std::vector<Event> deferred_;  // touch ends held back a frame
};

}  // namespace engine
