/*
 * Turns a seed text and a size button into the generated world that PlayerCreation enters.
 * onCreate resolves the window's elements once and throws if one is lacking, so the other methods
 * use them unchecked. The size buttons only record a size and move the mark; the seed stays as
 * text in its field until Start parses it and hands both to PlayerCreation::PlayInto.
 */
#include "game/menus/WorldChoiceWindow.h"

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/runtime/Systems.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/frame/ScriptManager.h"
#include "game/frame/SoundManager.h"
#include "game/menus/Names.h"
#include "game/menus/PlayerCreation.h"
#include "game/world/Tunables.h"

namespace game {

namespace {

namespace n = menus::names;

// The position here is the index choose takes, and the same index picks the button's mark, so the
// order must match that of the size buttons.
constexpr std::array<world::WorldSize, 3> sizes = {world::tunables::smallWorld, world::tunables::mediumWorld,
                                                   world::tunables::largeWorld};

// Null when the element is unset or has no such child, so lookups can be chained and checked
// together at the end.
engine::GameObject* below(const engine::ObjectRef& element, std::string_view path) {
  engine::Transform* t = element ? element->transform().find(path) : nullptr;
  return t ? &t->gameObject() : nullptr;
}

std::string choicePanelPath(std::string_view element) { return std::string(n::panel) + "/" + std::string(element); }

}  // namespace

void WorldChoiceWindow::reflect(engine::TypeBuilder<WorldChoiceWindow>& b) {
  b.op("Open", &WorldChoiceWindow::Open).op("Close", &WorldChoiceWindow::Close).op("Start", &WorldChoiceWindow::Start);
  b.op("SizeSmall", &WorldChoiceWindow::SizeSmall).op("SizeMedium", &WorldChoiceWindow::SizeMedium);
  b.op("SizeLarge", &WorldChoiceWindow::SizeLarge);
}

void WorldChoiceWindow::onCreate() {
  scriptManager = &ScriptManager::hub(systems());
  window_ = below(gameObject().ref(), n::worldChoiceWindow);
  engine::GameObject* field = below(window_, choicePanelPath(n::seedField));
  seedField_ = field ? field->getComponent<engine::InputField>() : nullptr;
  engine::GameObject* message = below(window_, choicePanelPath(n::worldChoiceMessage));
  message_ = message ? message->getComponent<engine::Text>() : nullptr;
  for (std::size_t i = 0; i < chosenMarks_.size(); ++i) {
    engine::GameObject* button = below(window_, choicePanelPath(n::sizeButtons[i]));
    chosenMarks_[i] = button ? below(button->ref(), n::chosenMark) : nullptr;
  }
  // Checked before choose(0) below, which reads the window's state and sets every mark.
  const bool marked = std::all_of(chosenMarks_.begin(), chosenMarks_.end(), [](const auto& m) { return bool(m); });
  if (!window_ || !seedField_ || !message_ || !marked)
    throw engine::ContentError(gameObject().name() +
                               ": the world choice lacks its window, its seed field, its message or a size button's mark");
  choose(0);
}

// Escape and the pad's start step back to the creator, as they step back out of the pause.
void WorldChoiceWindow::onFrame() {
  const engine::Input& input = systems().input;
  if (isOpen() && (input.keyDown(engine::Key::Escape) || input.gamepadButtonDown(engine::GamepadButton::start))) Close();
}

bool WorldChoiceWindow::isOpen() const { return window_->activeSelf(); }

// The seed is drawn as the window first opens, not with the scene: a creator left through Play
// draws nothing, and replays of scripts that never open it stay as they were.
void WorldChoiceWindow::Open() {
  if (isOpen()) return;
  scriptManager->soundManager->PlaySoundOnce("Inventory_Open");
  // The exchange yields the old flag: false on the first opening, which draws, and true
  // afterwards, so a seed the player typed survives closing and reopening.
  if (!std::exchange(seedDrawn_, true))
    seedField_->setText(std::to_string(systems().random.next() % (world::tunables::maxSeed + 1)));
  // Clears a refusal left by an earlier Start.
  message_->setText("");
  window_->setActive(true);
}

void WorldChoiceWindow::Close() {
  if (!isOpen()) return;
  scriptManager->soundManager->PlaySoundOnce("Inventory_Close");
  seedField_->unfocus();
  window_->setActive(false);
}

void WorldChoiceWindow::SizeSmall() { choose(0); }
void WorldChoiceWindow::SizeMedium() { choose(1); }
void WorldChoiceWindow::SizeLarge() { choose(2); }

void WorldChoiceWindow::choose(std::size_t size) {
  // Silent while the window is hidden, as when onCreate sets the first size.
  if (isOpen()) scriptManager->soundManager->PlaySoundOnce("Inventory_SlotPress");
  size_ = sizes[size];
  // Exactly one mark stays on: choose(1) sets them off, on, off.
  for (std::size_t i = 0; i < chosenMarks_.size(); ++i) chosenMarks_[i]->setActive(i == size);
}

// A name the creator refuses is refused as Play refuses it, on the creator's own screen.
void WorldChoiceWindow::Start() {
  if (!isOpen()) return;
  auto seed = world::parseSeed(seedField_->text());
  // A refused seed returns before PlayInto, so no ad is requested and nothing is written to the
  // save data.
  if (!seed) {
    scriptManager->soundManager->PlaySoundOnce("Inventory_SlotPress");
    message_->setText(seed.error());
    return;
  }
  engine::GameObject* holder = systems().world.find(n::playerCreation);
  PlayerCreation* creation = holder ? holder->getComponent<PlayerCreation>() : nullptr;
  if (!creation) throw engine::ContentError(gameObject().name() + ": no PlayerCreation to start the world with");
  // PlayInto refuses an empty name on the creator's name field, so the window closes first; with a
  // name it stays open while PlayInto saves and loads.
  if (!creation->hasName()) Close();
  creation->PlayInto(world::WorldChoice::generated(*seed, size_));
}

}  // namespace game
