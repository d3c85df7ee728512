// Player_BlockManipulation's creation, its frame, the pointer test, selection and the mode step.
#include "game/blocks/Player_BlockManipulation.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Systems.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Ui.h"
#include "game/blocks/BlockLinks.h"
#include "game/blocks/Names.h"
#include "game/blocks/Tunables.h"
#include "game/frame/AnimationManager.h"
#include "game/frame/Names.h"
#include "game/frame/ScriptManager.h"
#include "game/frame/SoundManager.h"
#include "game/frame/UIManager.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/Item_Database.h"
#include "game/inventory/Names.h"
#include "game/save/Data_Management.h"

namespace game {

namespace {

// An empty reference, or an object without a renderer or material, is passed over, so callers may
// hand in a selection that is unset or already destroyed.
void paint(const engine::ObjectRef& block, const engine::Colour& colour) {
  engine::GameObject* o = block.get();
  if (auto* renderer = o ? o->getComponent<engine::MeshRenderer>() : nullptr)
    if (renderer->sharedMaterial()) renderer->material()->setColour(colour);
}

}  // namespace

// Templates, inventory and item database are required: a missing one throws here, and later code
// uses them without a check. The block links and the camera may stay null, and their users test
// for that.
void Player_BlockManipulation::onCreate() {
  const std::string where = gameObject().name() + "/Player_BlockManipulation: ";
  auto& resources = systems().resources;
  auto templateAt = [&](const char* path) {
    auto prefab = resources.load<engine::Prefab>(path);
    if (!prefab) throw engine::ContentError(where + "no object template \"" + path + "\"");
    return prefab;
  };
  tempPlacementBlock = templateAt(blocks::names::tempPlacementTemplate);
  instantiatableBlock = templateAt(blocks::names::instantiatableTemplate);
  blockPickup = templateAt(blocks::names::pickupTemplate);
  inventory = gameObject().getComponent<Inventory>();
  if (!inventory) throw engine::ContentError(where + "no Inventory on the same object");
  if (engine::GameObject* database = systems().world.findWithTag(inventory::names::databaseTag))
    itemsDatabase = database->getComponent<Item_Database>();
  if (!itemsDatabase) throw engine::ContentError(where + "no object tagged \"ItemDatabase\" with an Item_Database");
  scriptManager = &ScriptManager::hub(systems());
  characterLinks = gameObject().getComponent<BlockLinks>();
  if (engine::GameObject* camera = systems().world.find(frame::names::mainCamera))
    mainCamera = camera->getComponent<engine::Camera>();
}

// The order matters. DestroyProgress still works on the markers collected last frame; the list is
// then rebuilt for selection and placement. ModeStep comes last, so a mode set by any earlier step
// takes effect in the same frame.
void Player_BlockManipulation::onFrame() {
  DestroyProgress();
  currentTempPlacementBlocks.clear();
  for (engine::GameObject* o : systems().world.findAllWithTag(blocks::names::tempPlacementTag))
    currentTempPlacementBlocks.emplace_back(o);
  paint(currentlySelectedBlock, blocks::tunables::grey);
  InitialBlockInteraction();
  TempBlockInteraction();
  ModeStep();
}

// On mobile only the first touch is tested, and its answer holds for all of the frame's rays;
// without a touch the pointer counts as off the UI. Elements that are neither a button nor an
// image do not block the world behind them.
bool Player_BlockManipulation::IsPointerOverUI() const {
  const auto& input = systems().input;
  engine::Vec2 pointer = input.mousePosition();
  if (scriptManager->dataManagement->onMobile) {
    if (input.touches().empty()) return false;
    pointer = input.touches().front().position;
  }
  for (engine::GameObject* element : systems().ui.raycast(pointer))
    if (element->getComponent<engine::Button>() || element->getComponent<engine::UiImage>()) return true;
  return false;
}

// The rays of this frame's new touches, in order, then of the primary button's press.
std::vector<engine::Ray> Player_BlockManipulation::pointerRays(bool includeTouches, bool includeMouse) const {
  std::vector<engine::Ray> rays;
  // Without a camera there are no rays, so selection and placement quietly do nothing.
  if (!mainCamera) return rays;
  const auto& input = systems().input;
  if (includeTouches)
    for (const engine::Touch& touch : input.touches())
      if (touch.phase == engine::TouchPhase::began) rays.push_back(mainCamera->screenPointToRay(touch.position));
  if (includeMouse && input.mouseButtonDown(0)) rays.push_back(mainCamera->screenPointToRay(input.mousePosition()));
  return rays;
}

// Over the UI or with the inventory open, both flags are false and the ray list is empty, so the
// selection stays as it was.
void Player_BlockManipulation::InitialBlockInteraction() {
  const bool open = !IsPointerOverUI() && !inventory->inventoryOpen;
  for (const engine::Ray& ray : pointerRays(open, open)) selectWithRay(ray);
}

bool Player_BlockManipulation::withinReach(const engine::GameObject& target) const {
  return glm::distance(transform().position(), target.transform().position()) < blocks::tunables::reach;
}

// A side is free when a ray from the block's centre hits nothing within sideRayLength. The
// directions are the block's own axes, so they turn with it. Front and back are not tested, so a
// block open only there counts as enclosed.
Player_BlockManipulation::FreeSides Player_BlockManipulation::SideTest(const engine::GameObject& block) const {
  auto& physics = systems().physics;
  const engine::Transform& t = block.transform();
  const engine::Vec3 at = t.position();
  auto free = [&](const engine::Vec3& direction) { return !physics.raycast(at, direction, blocks::tunables::sideRayLength); };
  FreeSides sides;
  sides.right = free(t.right());
  sides.left = free(-t.right());
  sides.up = free(t.up());
  sides.down = free(-t.up());
  return sides;
}

// One pointer ray of the selection step; returning early is the step's "stop".
void Player_BlockManipulation::selectWithRay(const engine::Ray& ray) {
  const auto hit = systems().physics.raycast(ray);
  if (!hit || !hit->object) return;
  engine::GameObject& block = *hit->object;
  // Only the first thing hit is considered: a block behind something out of reach or on another
  // layer is not selected.
  if (!withinReach(block) || block.layer() != blocks::tunables::blockLayer) return;
  const FreeSides sides = SideTest(block);
  const bool isTempBlock = block.tag() == blocks::names::tempPlacementTag;
  // Markers belong to the previous selection, so a hit on a valid block removes them even if it is
  // the same block again.
  DestroyCurrentTempPlacementBlocks();
  if (!sides.any()) {
    // Enclosed: only destroy is open, and the side flags keep what they were.
    if (increaseDestroyTimer) return;
    if (!isTempBlock) scriptManager->animationManager->BlockManipulationWindowAnimation(blocks::names::cues::windowOpen);
    currentMode = blocks::names::modeMinus;
    SelectBlock(block);
    return;
  }
  canPlaceRight = canPlaceLeft = canPlaceUp = canPlaceDown = false;
  // While a destroy runs, the selected block and the mode must not change, as the routine acts on
  // whatever is selected when its wait ends. Only the side flags are still updated.
  if (!increaseDestroyTimer) {
    if (!isTempBlock) scriptManager->animationManager->BlockManipulationWindowAnimation(blocks::names::cues::windowOpen);
    // An itemID of 0 means no block item is held, so there is nothing to place and only destroying
    // is offered; any other ID offers both.
    currentMode = inventory->currentBlockItem.itemID != 0 ? blocks::names::modePlusMinus : blocks::names::modeMinus;
    SelectBlock(block);
  }
  canPlaceRight = sides.right;
  canPlaceLeft = sides.left;
  canPlaceUp = sides.up;
  canPlaceDown = sides.down;
}

void Player_BlockManipulation::SelectBlock(engine::GameObject& hit) {
  // Selecting the same block again must stop here. Otherwise it would also become
  // lastSelectedBlock, and the mode step, which paints the selected block grey and then the last
  // one white, would leave it white.
  if (currentlySelectedBlock.get() == &hit) return;
  if (currentlySelectedBlock) {
    DestroyCurrentTempPlacementBlocks();
    // Selecting A and then B leaves A here, so that the next mode step can take its grey off.
    lastSelectedBlock = currentlySelectedBlock;
  }
  currentlySelectedBlock = &hit;
  // Kept for dropPickup, which gives the pick-up the look of the block it came from.
  if (auto* renderer = hit.getComponent<engine::MeshRenderer>())
    if (renderer->sharedMaterial()) currentlySelectedBlockMaterial = renderer->material();
}

// Exactly one handler runs per frame, and it runs again every frame the mode lasts, so button
// states set elsewhere can be overwritten here. A mode of any other name does nothing.
void Player_BlockManipulation::ModeStep() {
  if (currentMode == blocks::names::modeNone) idleMode();
  else if (currentMode == blocks::names::modePlusMinus) plusMinusMode();
  else if (currentMode == blocks::names::modeMinus) minusMode();
}

// Ends whatever ran: a destroy stops, the selection goes, only the exit button keeps its state.
void Player_BlockManipulation::idleMode() {
  const UIManager& ui = *scriptManager->uiManager;
  setPitch(1);
  showDestroyBar(false);
  // A routine stopped during its wait never reaches the part that destroys the block, which is
  // what makes a cancel harmless to it.
  stopRoutine(blocks::names::destroyRoutine);
  timer = destroyPercentage = 0;
  // Clearing these lets the next selection start afresh: both would otherwise hold plusMinusMode
  // back from enabling its buttons.
  increaseDestroyTimer = pressedCreate = false;
  forgetSelection();
  setInteractable(ui.createButton, false);
  setInteractable(ui.destroyButton, false);
}

// While a destroy runs or after the create button, the buttons are left as they are.
void Player_BlockManipulation::plusMinusMode() {
  const UIManager& ui = *scriptManager->uiManager;
  if (inventory->currentBlockItem.itemID != 0) {
    canCreate = true;
    setInteractable(ui.createButton, true);
  }
  paint(currentlySelectedBlock, blocks::tunables::grey);
  paint(lastSelectedBlock, blocks::tunables::white);
  // Returning here keeps the destroy button disabled, as DestroyBlock left it, until the routine
  // has ended.
  if (increaseDestroyTimer || pressedCreate) return;
  if (canCreate) setInteractable(ui.createButton, true);
  setInteractable(ui.destroyButton, true);
  setInteractable(ui.exitButton, true);
}

// Used when no block item is held or no tested side is free. The destroy button is enabled on each
// pass, even during a destroy; DestroyButton itself turns away a second press.
void Player_BlockManipulation::minusMode() {
  const UIManager& ui = *scriptManager->uiManager;
  paint(currentlySelectedBlock, blocks::tunables::grey);
  paint(lastSelectedBlock, blocks::tunables::white);
  setInteractable(ui.createButton, false);
  setInteractable(ui.destroyButton, true);
  setInteractable(ui.exitButton, true);
}

// The white goes on before the references are emptied; afterwards there would be no way to reach
// the blocks that still carry the grey.
void Player_BlockManipulation::forgetSelection() {
  paint(currentlySelectedBlock, blocks::tunables::white);
  paint(lastSelectedBlock, blocks::tunables::white);
  currentlySelectedBlock = {};
  lastSelectedBlock = {};
}

void Player_BlockManipulation::setInteractable(const engine::ObjectRef& button, bool interactable) const {
  if (auto* b = button ? button->getComponent<engine::Button>() : nullptr) b->setInteractable(interactable);
}

// Switches the bar's containing object; the fill inside it is a separate reference that
// DestroyProgress sets.
void Player_BlockManipulation::showDestroyBar(bool shown) const {
  if (engine::GameObject* bar = scriptManager->uiManager->blockDestroyLoadingBarGO.get()) bar->setActive(shown);
}

void Player_BlockManipulation::setPitch(float pitch) const {
  if (engine::AudioSource* source = scriptManager->soundManager->audioSource) source->setPitch(pitch);
}

// Only plays the closing animation. Mode, selection and markers are left to the caller.
void Player_BlockManipulation::closeWindow() const {
  scriptManager->animationManager->BlockManipulationWindowAnimation(blocks::names::cues::windowClose);
}

}  // namespace game
