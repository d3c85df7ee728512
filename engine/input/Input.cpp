#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr std::string_view keyNames[] = {"A",    "D",     "S",      "W",      "Space",     "O",      "P",
                                         "1",    "Left",  "Right",  "Up",     "Down",      "Escape", "Return",
                                         "Backspace", "Delete", "Home", "End", "Tab", "F12"};
static_assert(std::size(keyNames) == static_cast<size_t>(Key::count));

// A stick-like "Horizontal": moves toward the held direction at this rate per second and
// snaps to 0 when the direction reverses.
constexpr float axisSensitivity = 3.0f;

}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
  for (size_t i = 0; i < std::size(keyNames); ++i)
    if (keyNames[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

std::string_view keyName(Key key) { return keyNames[static_cast<size_t>(key)]; }

float Input::axisRaw(std::string_view name) const {
  if (name == "Horizontal") {
    const bool right = key(Key::D) || key(Key::Right);
    const bool left = key(Key::A) || key(Key::Left);
    return static_cast<float>(right) - static_cast<float>(left);
  }
  if (name == "Mouse ScrollWheel") return wheel_;
  return 0;
}

float Input::axis(std::string_view name) const {
  if (name == "Horizontal") return horizontal_;
  return axisRaw(name);
}

void Input::beginFrame(float deltaTime) {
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

  const float target = axisRaw("Horizontal");
  if (target != 0 && target * horizontal_ < 0) horizontal_ = 0;
  const float step = axisSensitivity * deltaTime;
  horizontal_ = horizontal_ < target ? std::min(target, horizontal_ + step) : std::max(target, horizontal_ - step);
}

void Input::apply(const Event& e) {
  switch (e.kind) {
    case Event::key: {
      const auto k = static_cast<size_t>(e.code);
      if (e.down && !held_[k]) down_[k] = true;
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
    case Event::text: text_ += e.utf8; break;
  }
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

}  // namespace engine
