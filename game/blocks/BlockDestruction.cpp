// Destroying the selected block: the destroy button, the timed routine that ends with the block
// gone and its pick-up flying, and the per-frame progress that fills the bar or cancels.
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Systems.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Image.h"
#include "game/blocks/Names.h"
#include "game/blocks/Player_BlockManipulation.h"
#include "game/blocks/BlockLinks.h"
#include "game/blocks/Tunables.h"
#include "game/frame/ScriptManager.h"
#include "game/frame/SoundManager.h"
#include "game/frame/UIManager.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/Item_Database.h"

namespace game {

void Player_BlockManipulation::DestroyButton() {
  // One destroy at a time: a second press while the window closes would start a second routine,
  // and with it a second pick-up from the same block.
  if (!currentlySelectedBlock || increaseDestroyTimer) return;
  // The block's object name is the key into the item database, so a placed block must carry its
  // item's name, as PlaceBlock gives it.
  for (const Inventory_Item& item : itemsDatabase->itemsDatabase)
    if (item.itemName == currentlySelectedBlock->name()) blockHardness = item.blockHardness;
  closeWindow();
  // The multiplier depends on the item in the right hand. An empty result means no destroy starts,
  // though the window has closed by then.
  const auto multiplier = blocks::tunables::destroyMultiplier(inventory->currentRightHandItem.destroyRating);
  if (!multiplier) return;
  // The product is the routine's waiting time: hardness 4 with a multiplier of 0.5 waits 2
  // seconds.
  startRoutine(blocks::names::destroyRoutine, engine::Value(blockHardness * *multiplier));
}

// Runs beside the frame step: while this waits, DestroyProgress advances the bar and watches for a
// cancel. A cancel sets the mode to None, and idleMode then stops the routine at its wait, so
// nothing below the wait happens and the block stays.
engine::Routine Player_BlockManipulation::DestroyBlock(float destroyFloat) {
  const UIManager& ui = *scriptManager->uiManager;
  increaseDestroyTimer = true;
  destroyTime = destroyFloat;
  showDestroyBar(true);
  setInteractable(ui.destroyButton, false);
  setInteractable(ui.createButton, false);
  co_await engine::wait(destroyFloat);

  // Looked up only after the wait, since the block may have gone meanwhile; the bar, pitch and
  // mode are still put back in that case.
  engine::GameObject* block = currentlySelectedBlock.get();
  if (engine::MeshRenderer* renderer = block ? block->getComponent<engine::MeshRenderer>() : nullptr)
    if (renderer->sharedMaterial()) renderer->material()->setColour(blocks::tunables::white);
  scriptManager->soundManager->PlaySoundOnce(blocks::names::sounds::destroy);
  increaseDestroyTimer = false;
  timer = 0;
  showDestroyBar(false);
  setPitch(1);
  if (block) {
    // Only a block whose name has a sprite leaves a pick-up. It is made before the block is
    // destroyed because it takes the block's name and position.
    if (systems().resources.load<engine::Sprite>(block->name())) dropPickup(*block);
    systems().world.destroy(*block);
  }
  DestroyCurrentTempPlacementBlocks();
  currentMode = blocks::names::modeNone;
}

// The draws come in the order x, y, a, b, so that a seed replays the same flight.
void Player_BlockManipulation::dropPickup(const engine::GameObject& block) {
  // The rotation is the identity, so the pick-up starts upright however the block was turned.
  engine::GameObject& pickup =
      systems().world.instantiate(*blockPickup, block.transform().position(), engine::Quat(1, 0, 0, 0));
  pickup.setName(block.name());
  auto& random = systems().random;
  const float x = random.range(-blocks::tunables::pushSideways, blocks::tunables::pushSideways);
  const float y = random.range(blocks::tunables::pushUpMin, blocks::tunables::pushUpMax);
  const float a = random.range(blocks::tunables::spinMin, blocks::tunables::spinMax);
  const float b = random.range(blocks::tunables::spinMin, blocks::tunables::spinMax);
  // All four numbers are drawn before the body is looked up, so a pick-up without one uses up the
  // same draws.
  if (auto* body = pickup.getComponent<engine::Rigidbody>()) {
    body->addForce({x, y, 0});
    body->addTorque({0, a, b});
  }
  if (auto* renderer = pickup.getComponentInChildren<engine::MeshRenderer>())
    renderer->setMaterial(currentlySelectedBlockMaterial);
}

void Player_BlockManipulation::DestroyProgress() {
  if (!increaseDestroyTimer) {
    showDestroyBar(false);
    return;
  }
  const auto& input = systems().input;
  const float dt = systems().time.deltaTime;
  // A reading short of the threshold in either direction lets the destroy go on; the absolute
  // value makes left and right cancel alike.
  if (std::abs(input.axis(blocks::names::cancelAxisName)) < blocks::tunables::cancelAxis) {
    timer += dt;
    // With a destroyTime of 4 and a timer of 1 this gives 25, and a fill of 0.25. A time of zero
    // counts as finished, which avoids the division.
    destroyPercentage = destroyTime > 0 ? timer / destroyTime * 100 : 100;
    if (engine::GameObject* fill = scriptManager->uiManager->blockDestroyLoadingBar.get())
      if (auto* image = fill->getComponent<engine::UiImage>()) image->setFillAmount(std::min(destroyPercentage / 100, 1.0f));
    DestroyCurrentTempPlacementBlocks();
    if (destroyPercentage < 100) {
      turnTowardSelectedBlock();
      // The pitch climbs by one for each second of destroying, until the routine's end or idleMode
      // sets it back to 1.
      if (engine::AudioSource* source = scriptManager->soundManager->audioSource) source->setPitch(source->pitch() + dt);
      scriptManager->soundManager->PlaySoundOnce(blocks::names::sounds::destroy);
    }
  } else {
    // Selection leaves the mode alone while a destroy runs, so ModeStep sees None later in this
    // same frame and stops the routine.
    currentMode = blocks::names::modeNone;
  }
  if (characterLinks && characterLinks->characterWalks()) currentMode = blocks::names::modeNone;
}

void Player_BlockManipulation::turnTowardSelectedBlock() {
  engine::GameObject* block = currentlySelectedBlock.get();
  if (!block) return;
  engine::Vec3 toward = block->transform().position() - transform().position();
  // Dropping the height keeps the character upright while it turns.
  toward.y = 0;
  // A block straight above or below gives no direction to face.
  if (glm::length(toward) < 1e-4f) return;
  const engine::Quat goal = glm::quatLookAtLH(glm::normalize(toward), engine::Vec3(0, 1, 0));
  // Each frame covers a share of the angle still left, so the turn slows as it nears the block.
  transform().setRotation(engine::slerp(transform().rotation(), goal, systems().time.deltaTime * blocks::tunables::turnRate));
}

}  // namespace game
