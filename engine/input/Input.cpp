#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A stick-like "Horizontal": moves toward the held direction at this rate per second and
// snaps to 0 when the direction reverses.
constexpr float axisSensitivity = 3.0f;

}  // namespace

bool Input::padAction(Action a) const {
  const float stick = withoutDeadZone(padAxes_[index(GamepadAxis::leftx)]);
  switch (a) {
    case Action::walkLeft: return padFree(GamepadButton::dpleft) || stick < 0;
    case Action::walkRight: return padFree(GamepadButton::dpright) || stick > 0;
    case Action::jump: return padFree(GamepadButton::a);
    case Action::count: break;
  }
  return false;
}

// The stick, when it is pushed, reads as itself; otherwise the digital directions.
float Input::horizontalTarget() const {
  if (const float stick = withoutDeadZone(padAxes_[index(GamepadAxis::leftx)]); stick != 0) return stick;
  const auto arrow = [&](Key k) { return key(k) && !bindings_.actionOf(k); };
  const bool right = action(Action::walkRight) || arrow(Key::Right);
  const bool left = action(Action::walkLeft) || arrow(Key::Left);
  return static_cast<float>(right) - static_cast<float>(left);
}

// Pushing the right stick up (negative, as pads report it) zooms in, like the wheel turned forward.
float Input::padZoom() const {
  const float shoulders = static_cast<float>(padFree(GamepadButton::rightshoulder)) -
                          static_cast<float>(padFree(GamepadButton::leftshoulder));
  return std::clamp(shoulders - withoutDeadZone(padAxes_[index(GamepadAxis::righty)]), -1.0f, 1.0f);
}

float Input::axisRaw(std::string_view name) const {
  if (name == "Horizontal") return horizontalTarget();
  if (name == "Mouse ScrollWheel") return wheel_ + padZoom_;
  return 0;
}

float Input::axis(std::string_view name) const {
  if (name == "Horizontal") return horizontal_;
  return axisRaw(name);
}

void Input::beginFrame(float deltaTime) {
  for (size_t a = 0; a < KeyBindings::actionCount; ++a) padActionBefore_[a] = padAction(static_cast<Action>(a));
  firstKeyDown_.reset();
  padDown_.fill(false);
  down_.fill(false);
  up_.fill(false);
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  wheel_ = 0;
  text_.clear();
  // Fingers that ended last frame are gone; the rest stand still unless an event moves them.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::ended || t.phase == TouchPhase::cancelled; });
  for (Touch& t : touches_) t.phase = TouchPhase::stationary;

  std::vector<Event> events;
  events.swap(pending_);
  for (const Event& e : events) apply(e);
  pending_.insert(pending_.begin(), deferred_.begin(), deferred_.end());
  deferred_.clear();

  padZoom_ = padZoom() * gamepadZoomRate * deltaTime;
  const float target = horizontalTarget();
  if (target != 0 && target * horizontal_ < 0) horizontal_ = 0;
  const float step = axisSensitivity * deltaTime;
  horizontal_ = horizontal_ < target ? std::min(target, horizontal_ + step) : std::max(target, horizontal_ - step);
}

void Input::noteDevice(const Event& e) {
  switch (e.kind) {
    case Event::key:
    case Event::button: usingGamepad_ = usingGamepad_ && !e.down; break;
    case Event::move:
    case Event::wheel:
    case Event::touch:
    case Event::text:
    case Event::erase: usingGamepad_ = false; break;
    case Event::padButton: usingGamepad_ = usingGamepad_ || e.down; break;
    case Event::padAxis: usingGamepad_ = usingGamepad_ || (std::isfinite(e.amount) && withoutDeadZone(e.amount) != 0); break;
    case Event::padConnection: break;
  }
}

void Input::apply(const Event& e) {
  noteDevice(e);
  switch (e.kind) {
    case Event::key: {
      const auto k = static_cast<size_t>(e.code);
      if (e.down && !held_[k]) {
        down_[k] = true;
        if (!firstKeyDown_) firstKeyDown_ = static_cast<Key>(k);
        if (static_cast<Key>(k) == Key::Backspace) text_ += erase;
      }
      if (!e.down && held_[k]) up_[k] = true;
      held_[k] = e.down;
      break;
    }
    case Event::move: mouse_ = e.position; break;
    case Event::button: {
      const size_t b = clampButton(e.code);
      if (e.down && !mouseHeld_[b]) mouseDown_[b] = true;
      if (!e.down && mouseHeld_[b]) mouseUp_[b] = true;
      mouseHeld_[b] = e.down;
      break;
    }
    case Event::wheel: wheel_ += e.amount; break;
    case Event::touch: applyTouch(e); break;
    // Typed text never erases: an erase stands only for a Backspace.
    case Event::text:
      for (char c : e.utf8)
        if (c != erase) text_ += c;
      break;
    case Event::erase: text_ += erase; break;
    case Event::padButton: applyPadButton(e); break;
    case Event::padAxis:
      padAxes_[static_cast<size_t>(e.code)] = std::isfinite(e.amount) ? std::clamp(e.amount, -1.0f, 1.0f) : 0.0f;
      break;
    case Event::padConnection:
      if (!e.down) releasePad();
      padConnected_ = e.down;
      break;
  }
}

void Input::applyPadButton(const Event& e) {
  const auto b = static_cast<size_t>(e.code);
  if (e.down && !padHeld_[b]) padDown_[b] = true;
  padHeld_[b] = e.down;
  if (!e.down) padClaimed_[b] = false;
}

void Input::releasePad() {
  padHeld_.fill(false);
  padClaimed_.fill(false);
  padAxes_.fill(0);
}

void Input::applyTouch(const Event& e) {
  const auto phase = static_cast<TouchPhase>(static_cast<int>(e.amount));
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == e.code; });
  if (phase == TouchPhase::began) {
    if (it == touches_.end()) touches_.push_back({e.code, e.position, TouchPhase::began});
    return;
  }
  if (it == touches_.end()) return;
  it->position = e.position;
  // A finger that began this frame keeps "began" so the press is not lost if it moves at once.
  if (phase == TouchPhase::moved && it->phase == TouchPhase::began) return;
  // A tap that begins and ends within one frame still shows "began" for a frame, then "ended".
  if (it->phase == TouchPhase::began && (phase == TouchPhase::ended || phase == TouchPhase::cancelled)) {
    deferred_.push_back(e);
    return;
  }
  it->phase = phase;
}

bool Input::anyPressed() const {
  auto any = [](const auto& downs) { return std::find(downs.begin(), downs.end(), true) != downs.end(); };
  const bool fingerDown = std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) { return t.phase == TouchPhase::began; });
  return firstKeyDown_ || any(mouseDown_) || any(padDown_) || fingerDown;
}

}  // namespace engine
