/*
 * Binds the settings window's elements to the settings manager. The elements are found by name
 * once, at creation; opening copies the current settings into them, and the change handlers pass
 * the player's values back. Rebinding is a small state held in `waiting_`: a bind button sets it,
 * the frame step looks for a key while it is set, and takeKey() ends it or leaves it set for
 * another try.
 */
#include "game/settings/Settings_Window.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Systems.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/settings/Names.h"
#include "game/settings/Settings_Manager.h"

namespace game {

namespace {

// Depth first in child order, so of several elements with one name the first met wins. The root
// itself is not tested.
engine::GameObject* findBelow(engine::Transform& root, std::string_view name) {
  for (engine::Transform* child : root.children()) {
    if (child->gameObject().name() == name) return &child->gameObject();
    if (engine::GameObject* found = findBelow(*child, name)) return found;
  }
  return nullptr;
}

template <class C>
C* componentBelow(engine::Transform& root, std::string_view name) {
  engine::GameObject* o = findBelow(root, name);
  return o ? o->getComponent<C>() : nullptr;
}

// The label of a bind button: its "Key" child.
engine::Text* keyLabelOf(engine::Transform& root, std::string_view button) {
  // The search starts at the button because the label name is the same under each one; from the
  // window's root it would find the first button's label every time.
  engine::GameObject* b = findBelow(root, button);
  return b ? componentBelow<engine::Text>(b->transform(), settings::names::keyLabel) : nullptr;
}

std::string actionTitle(engine::Action action) {
  switch (action) {
    case engine::Action::walkLeft: return "walk left";
    case engine::Action::walkRight: return "walk right";
    default: return "jump";
  }
}

// Rounds to the nearest whole percent: 79.6 gives 80, where a plain cast would give 79.
int percentOf(const engine::ComponentRef<engine::Slider>& slider) { return static_cast<int>(std::lround(slider->value())); }

// The slider's "Value" label, in percent.
void showPercent(const engine::ComponentRef<engine::Slider>& slider) {
  // The label is optional; a slider without one still works.
  if (auto* label = componentBelow<engine::Text>(slider->transform(), settings::names::valueLabel))
    label->setText(std::to_string(percentOf(slider)) + " %");
}

}  // namespace

void Settings_Window::reflect(engine::TypeBuilder<Settings_Window>& b) {
  b.op("Open", &Settings_Window::Open).op("Close", &Settings_Window::Close);
  b.op("MusicChanged", &Settings_Window::MusicChanged).op("EffectsChanged", &Settings_Window::EffectsChanged);
  b.op("UiScaleChanged", &Settings_Window::UiScaleChanged).op("FullscreenChanged", &Settings_Window::FullscreenChanged);
  b.op("BindLeft", &Settings_Window::BindLeft).op("BindRight", &Settings_Window::BindRight);
  b.op("BindJump", &Settings_Window::BindJump).op("ResetBindings", &Settings_Window::ResetBindings);
}

void Settings_Window::onCreate() {
  namespace n = settings::names;
  engine::Transform& root = transform();
  window_ = findBelow(root, n::window);
  music_ = componentBelow<engine::Slider>(root, n::musicSlider);
  effects_ = componentBelow<engine::Slider>(root, n::effectsSlider);
  uiScale_ = componentBelow<engine::Slider>(root, n::uiScaleSlider);
  fullscreen_ = componentBelow<engine::Toggle>(root, n::fullscreenToggle);
  // The slots follow the numeric order of engine::Action, because showKeys() casts the index to an
  // action. Reordering one without the other would put keys on the wrong buttons.
  keyLabels_[0] = keyLabelOf(root, n::bindLeftButton);
  keyLabels_[1] = keyLabelOf(root, n::bindRightButton);
  keyLabels_[2] = keyLabelOf(root, n::bindJumpButton);
  message_ = componentBelow<engine::Text>(root, n::messageLabel);
  // What is checked here may be used without a test in the methods below. Key labels are left out
  // of the check, and showKeys() skips those that are missing.
  if (!window_ || !music_ || !effects_ || !uiScale_ || !fullscreen_ || !message_)
    throw engine::ContentError(gameObject().name() + ": the settings window lacks one of its elements");
  // Fullscreen is a desktop's: elsewhere the game fills whatever screen it is given.
  const engine::PlatformKind kind = systems().platform.kind();
  fullscreen_->setInteractable(kind == engine::PlatformKind::desktop || kind == engine::PlatformKind::editor);
}

Settings_Manager* Settings_Window::manager() { return Settings_Manager::find(systems()); }

// The test of `window_` lets this be asked before onCreate() has found the window.
bool Settings_Window::isOpen() const { return window_ && window_->activeSelf(); }

std::string Settings_Window::message() const { return message_ ? message_->text() : std::string(); }

void Settings_Window::Open() {
  window_->setActive(true);
  // Dropped before show(), or a key label could still read "..." from an earlier wait.
  waiting_.reset();
  say("");
  show();
}

void Settings_Window::Close() {
  // This component sits above the window it hides, so a wait left standing would let onFrame()
  // take a key pressed after closing.
  waiting_.reset();
  window_->setActive(false);
  if (Settings_Manager* m = manager()) m->SaveNow();
}

void Settings_Window::show() {
  const Settings_Manager* m = manager();
  if (!m) return;
  const settings::Settings& s = m->current();
  music_->setValue(static_cast<float>(s.musicVolume));
  effects_->setValue(static_cast<float>(s.effectsVolume));
  uiScale_->setValue(static_cast<float>(s.uiScale));
  fullscreen_->setOn(s.fullscreen);
  // Comes after the values are set, because the labels are worked out from the sliders and not
  // from the settings.
  for (auto* slider : {&music_, &effects_, &uiScale_}) showPercent(*slider);
  showKeys();
}

void Settings_Window::showKeys() {
  const Settings_Manager* m = manager();
  for (size_t i = 0; i < engine::KeyBindings::actionCount; ++i) {
    if (!keyLabels_[i] || !m) continue;
    const auto action = static_cast<engine::Action>(i);
    // An empty `waiting_` equals no action, so without a rebinding every label shows its key.
    keyLabels_[i]->setText(waiting_ == action ? "..." : std::string(engine::keyName(m->current().bindings.key(action))));
  }
}

void Settings_Window::say(const std::string& text) { message_->setText(text); }

// Label and setting use the same rounding of the slider, so the player sees the number that is
// handed on.
void Settings_Window::MusicChanged() {
  showPercent(music_);
  if (Settings_Manager* m = manager()) m->SetMusicVolume(percentOf(music_));
}

void Settings_Window::EffectsChanged() {
  showPercent(effects_);
  if (Settings_Manager* m = manager()) m->SetEffectsVolume(percentOf(effects_));
}

void Settings_Window::UiScaleChanged() {
  showPercent(uiScale_);
  if (Settings_Manager* m = manager()) m->SetUiScale(percentOf(uiScale_));
}

void Settings_Window::FullscreenChanged() {
  if (Settings_Manager* m = manager()) m->SetFullscreen(fullscreen_->isOn());
}

void Settings_Window::ResetBindings() {
  // Resetting also ends a pending rebinding; otherwise the next key would change the defaults just
  // restored.
  waiting_.reset();
  if (Settings_Manager* m = manager()) m->ResetBindings();
  say("The keys are A, D and Space again.");
  showKeys();
}

// Pressing a second bind button while one waits moves the wait to the new action, and showKeys()
// gives the first its key name back.
void Settings_Window::startBinding(engine::Action action) {
  waiting_ = action;
  waitingSince_ = systems().time.frameCount;
  say("Press a key to " + actionTitle(action) + " (Escape cancels).");
  showKeys();
}

// The key that went down in the frame of the press itself (Return on a focused button) is the
// press's, not the new binding.
void Settings_Window::onFrame() {
  // With the button pressed in frame 100, keys of frame 100 are ignored and frame 101 is the first
  // that counts.
  if (!waiting_ || systems().time.frameCount <= waitingSince_) return;
  if (const auto key = systems().input.firstKeyDown()) takeKey(*key);
}

// Needs `waiting_` to be set, which onFrame() has checked. Escape is dealt with before binding, so
// it cancels and never becomes a key here.
void Settings_Window::takeKey(engine::Key key) {
  const engine::Action action = *waiting_;
  const std::string name(engine::keyName(key));
  if (key == engine::Key::Escape) {
    waiting_.reset();
    say("Nothing changed.");
    return showKeys();
  }
  Settings_Manager* m = manager();
  if (!m) return;
  // Must be read before Bind(): the swap gives the key to the new action, and its former owner
  // could no longer be found.
  const std::optional<engine::Action> before = m->current().bindings.actionOf(key);
  // A refused key leaves `waiting_` set, so the player can press another straight away.
  if (std::string why = m->Bind(action, key); !why.empty()) {
    systems().log.info("settings: " + why);
    return say(why + ".");
  }
  waiting_.reset();
  // With left on A and right on D, pressing D for left says "D is walk left now; walk right is A."
  // Pressing an action's own key again takes the plain message.
  if (before && *before != action)
    say(name + " is " + actionTitle(action) + " now; " + actionTitle(*before) + " is " +
        std::string(engine::keyName(m->current().bindings.key(*before))) + ".");
  else
    say(name + " is " + actionTitle(action) + " now.");
  showKeys();
}

}  // namespace game
