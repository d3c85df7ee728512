#include "game/menus/PauseMenu.h"

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/runtime/Systems.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/frame/LoadingManager.h"
#include "game/frame/Names.h"
#include "game/frame/ScriptManager.h"
#include "game/frame/SoundManager.h"
#include "game/menus/Names.h"
#include "game/player/Player_HealthSystem.h"
#include "game/save/Data_Management.h"
#include "game/save/SavedMessage.h"
#include "game/settings/Names.h"
#include "game/settings/Settings_Window.h"

namespace game {

namespace {

engine::GameObject* childAt(const engine::ObjectRef& element, std::string_view path) {
  engine::Transform* t = element ? element->transform().find(path) : nullptr;
  return t ? &t->gameObject() : nullptr;
}

std::string panelPath(std::string_view element) { return std::string(menus::names::panel) + "/" + std::string(element); }

}  // namespace

void PauseMenu::reflect(engine::TypeBuilder<PauseMenu>& b) {
  b.op("Pause", &PauseMenu::Pause).op("Resume", &PauseMenu::Resume).op("OpenSettings", &PauseMenu::OpenSettings);
  b.op("Quit", &PauseMenu::Quit).op("QuitSave", &PauseMenu::QuitSave).op("QuitNoSave", &PauseMenu::QuitNoSave);
  b.op("QuitBack", &PauseMenu::QuitBack);
}

void PauseMenu::onCreate() {
  namespace n = menus::names;
  scriptManager = &ScriptManager::hub(systems());
  window_ = childAt(gameObject().ref(), n::pauseWindow);
  quitWindow_ = childAt(gameObject().ref(), n::quitSaveWindow);
  engine::GameObject* message = childAt(quitWindow_, panelPath(n::quitMessage));
  message_ = message ? message->getComponent<engine::Text>() : nullptr;
  if (!window_ || !quitWindow_ || !message_)
    throw engine::ContentError(gameObject().name() +
                               ": the pause lacks its window, its quit question or the question's message");
}

// The phone's button shows on phones only; the other scenes' components are made by now.
void PauseMenu::onStart() {
  if (engine::GameObject* button = systems().world.find(menus::names::pauseButton))
    button->setActive(scriptManager->dataManagement->onMobile);
  if (engine::GameObject* holder = systems().world.find(settings::names::element))
    settings_ = holder->getComponent<Settings_Window>();
  if (engine::GameObject* character = systems().world.find(frame::names::character))
    health_ = character->getComponent<Player_HealthSystem>();
}

// A pause left open as the scene goes (quitting) must not leave the next scene standing still.
void PauseMenu::onDestroy() {
  if (paused_) holdWorld(false);
}

bool PauseMenu::canPause() const { return !paused_ && !leaving_ && health_ && health_->CurrentHealth() > 0; }

bool PauseMenu::settingsOpen() const { return settings_ && settings_->isOpen(); }

void PauseMenu::onFrame() {
  const bool settingsNowOpen = settingsOpen();
  // Back from the settings to the pause window: a gamepad player finds its first button again.
  if (settingsWereOpen_ && !settingsNowOpen && paused_) focusFirstButton();
  settingsWereOpen_ = settingsNowOpen;
  const engine::Input& input = systems().input;
  if (settingsNowOpen || leaving_) return;
  if (input.keyDown(engine::Key::Escape) || input.gamepadButtonDown(engine::GamepadButton::start)) stepBack();
}

void PauseMenu::stepBack() {
  if (!paused_) Pause();
  else if (quitWindow_->activeSelf()) QuitBack();
  else Resume();
}

void PauseMenu::Pause() {
  if (!canPause()) return;
  scriptManager->soundManager->PlaySoundOnce(menus::names::sounds::windowOpen);
  holdWorld(true);
  show(window_);
}

void PauseMenu::Resume() {
  if (!paused_ || leaving_) return;
  scriptManager->soundManager->PlaySoundOnce(menus::names::sounds::windowClose);
  show({});
  holdWorld(false);
}

// The settings window draws above the pause window, which shows again when it closes.
void PauseMenu::OpenSettings() {
  if (!paused_ || leaving_ || !settings_) return;
  settings_->Open();
}

void PauseMenu::Quit() {
  if (!paused_ || leaving_) return;
  scriptManager->soundManager->PlaySoundOnce(menus::names::sounds::windowOpen);
  message_->setText("");
  show(quitWindow_);
}

void PauseMenu::QuitBack() {
  if (!paused_ || leaving_) return;
  scriptManager->soundManager->PlaySoundOnce(menus::names::sounds::windowClose);
  show(window_);
}

void PauseMenu::QuitSave() {
  if (!paused_ || leaving_) return;
  startRoutine(quitOnceSaved(scriptManager->dataManagement->SaveFunctions()));
}

// On a browser page the save lasts only once the page has written it back, a frame or more
// later; until then the question's buttons do nothing more.
engine::Routine PauseMenu::quitOnceSaved(Result<void, SaveFileError> saved) {
  leaving_ = true;
  std::optional<Result<void, SaveFileError>> outcome;
  while (!(outcome = scriptManager->dataManagement->SaveOutcome(saved))) co_await engine::nextFrame();
  leaving_ = false;
  if (!*outcome) {
    message_->setText(savedMessageFor(*outcome));
    co_return;
  }
  leave();
}

void PauseMenu::QuitNoSave() {
  if (!paused_ || leaving_) return;
  leave();
}

// The question stays on screen under the growing loading screen, its buttons doing nothing more.
void PauseMenu::leave() {
  leaving_ = true;
  scriptManager->soundManager->PlaySoundOnce(menus::names::sounds::button);
  scriptManager->loadingManager->LoadScene(std::string(frame::names::mainMenuScene));
}

// One of the two windows, or none.
void PauseMenu::show(const engine::ObjectRef& window) {
  window_->setActive(window == window_);
  quitWindow_->setActive(window == quitWindow_);
  if (window) focusFirstButton();
}

void PauseMenu::holdWorld(bool still) {
  paused_ = still;
  systems().time.timeScale = still ? 0.0f : 1.0f;
}

// With a gamepad there is no pointer to reach the window: its first button takes the focus.
void PauseMenu::focusFirstButton() {
  if (!systems().input.gamepadConnected()) return;
  namespace n = menus::names;
  const bool asking = quitWindow_->activeSelf();
  const engine::ObjectRef& window = asking ? quitWindow_ : window_;
  if (engine::GameObject* first = childAt(window, panelPath(asking ? n::quitSaveButton : n::resumeButton)))
    systems().ui.setNavigationFocus(first);
}

}  // namespace game
