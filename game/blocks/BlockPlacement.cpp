// Placing blocks: the create and exit buttons, the temp placement blocks on the selected block's
// free sides, and the per-frame placement step.
#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Systems.h"
#include "engine/scene/Prefab.h"
#include "game/blocks/Names.h"
#include "game/blocks/Player_BlockManipulation.h"
#include "game/blocks/Tunables.h"
#include "game/frame/ScriptManager.h"
#include "game/frame/SoundManager.h"
#include "game/frame/UIManager.h"
#include "game/inventory/Inventory.h"

namespace game {

// The list is the one the latest frame collected: temp placement blocks made since are kept.
void Player_BlockManipulation::DestroyCurrentTempPlacementBlocks() {
  for (const engine::ObjectRef& block : currentTempPlacementBlocks)
    if (engine::GameObject* o = block.get()) systems().world.destroy(*o);
}

void Player_BlockManipulation::CreateButton() {
  pressedCreate = true;
  setInteractable(scriptManager->uiManager->createButton, false);
  scriptManager->soundManager->PlaySoundOnce(blocks::names::sounds::placements);
  DestroyCurrentTempPlacementBlocks();
  currentMode = blocks::names::modeNone;
  engine::GameObject* selected = currentlySelectedBlock.get();
  if (!selected) return;
  const engine::Vec3 at = selected->transform().position();
  const engine::Quat rotation = selected->transform().rotation();
  const bool sides[4] = {canPlaceUp, canPlaceDown, canPlaceLeft, canPlaceRight};
  for (size_t i = 0; i < blocks::tunables::placementOffsets.size(); ++i) {
    const engine::Vec3 cell = at + blocks::tunables::placementOffsets[i];
    if (sides[i] && !overlapsCharacter(cell)) systems().world.instantiate(*tempPlacementBlock, cell, rotation);
  }
}

// The side test's short rays miss a character standing beside a block, yet a block in a cell its
// capsule reaches into would wall it in: such a cell is no place for a block.
bool Player_BlockManipulation::overlapsCharacter(const engine::Vec3& cell) const {
  const auto* mover = gameObject().getComponent<engine::CharacterController>();
  if (!mover) return false;
  const engine::ColliderShape capsule = mover->shape();
  const engine::Vec3 centre = mover->pose().position;
  // The capsule is the points within its radius of an upright segment.
  const float segmentHalf = capsule.height / 2 - capsule.radius;
  auto gap = [](float apart, float reach) { return std::max(std::abs(apart) - reach, 0.0f); };
  const engine::Vec3 nearest(gap(centre.x - cell.x, blocks::tunables::halfBlock),
                             gap(centre.y - cell.y, blocks::tunables::halfBlock + segmentHalf),
                             gap(centre.z - cell.z, blocks::tunables::halfBlock));
  return glm::dot(nearest, nearest) < capsule.radius * capsule.radius;
}

void Player_BlockManipulation::ExitButton() {
  closeWindow();
  DestroyCurrentTempPlacementBlocks();
  currentMode = blocks::names::modeNone;
}

void Player_BlockManipulation::TempBlockInteraction() {
  const bool free = !IsPointerOverUI();
  for (const engine::Ray& ray : pointerRays(free, free)) placeWithRay(ray);
}

// Temp placement blocks are triggers on their own layer: the ray takes the nearer of the first
// solid and the first temp placement block, so that blocks in front still hide them while lava,
// jump pads and pick-ups do not. One already being removed counts no more: a placement removes
// the one it used, and a second ray of the same tap must not fill the cell twice.
engine::GameObject* Player_BlockManipulation::tempPlacementBlockHit(const engine::Ray& ray) const {
  auto& physics = systems().physics;
  const auto marker = physics.raycast(ray, engine::unlimited, engine::layerBit(blocks::tunables::tempPlacementLayer), true);
  if (!marker || !marker->object || marker->object->isDestroyed()) return nullptr;
  const auto solid = physics.raycast(ray);
  if (solid && solid->distance < marker->distance) return nullptr;
  return marker->object;
}

void Player_BlockManipulation::placeWithRay(const engine::Ray& ray) {
  engine::GameObject* hit = tempPlacementBlockHit(ray);
  if (!hit || hit->tag() != blocks::names::tempPlacementTag || !withinReach(*hit)) return;
  // The character may have walked into the cell since the create button.
  if (overlapsCharacter(hit->transform().position())) return;
  // Nothing to place from: the block item was taken off or used up since the create button.
  if (inventory->currentBlockItem.itemID == 0) return;
  PlaceBlock(*hit);
}

void Player_BlockManipulation::PlaceBlock(engine::GameObject& tempBlock) {
  selectedPlacementBlock = &tempBlock;
  scriptManager->soundManager->PlaySoundOnce(blocks::names::sounds::place);
  const std::string& itemName = inventory->currentBlockItem.itemName;
  auto material = systems().resources.load<engine::Material>(itemName);
  const engine::Transform& at = tempBlock.transform();
  engine::GameObject& block = systems().world.instantiate(*instantiatableBlock, at.position(), at.rotation());
  if (auto* renderer = block.getComponent<engine::MeshRenderer>()) renderer->setMaterial(material);
  block.setName(itemName);
  // Every marker goes: they were offered around the block selected before, which this placement
  // ends, and a tap on another must not place a second block from the same create press.
  systems().world.destroy(tempBlock);
  DestroyCurrentTempPlacementBlocks();
  inventory->useOneBlockItem();
  currentMode = blocks::names::modeNone;
  closeWindow();
}

}  // namespace game
