#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ray.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Camera;
class Material;
class Prefab;
}  // namespace engine

namespace game {

class BlockLinks;
class Inventory;
class Item_Database;
class ScriptManager;

// The character's editing of the block world: selecting a block within reach by tap or click,
// the mode that decides which buttons of the block manipulation window work, placing blocks
// through temp placement blocks on the selected block's free sides, and destroying the selected
// block over a time set by its hardness and the tool in the right hand.
//
// Frame order: destroy progress, collect the temp placement blocks, paint the selection grey,
// selection, placement, mode step. The first three and the last live in this file's source;
// placement in BlockPlacement.cpp, destruction in BlockDestruction.cpp.
class Player_BlockManipulation : public engine::Component {
 public:
  void onCreate() override;
  void onFrame() override;

  const std::string& CurrentMode() const { return currentMode; }
  void CurrentMode(std::string mode) { currentMode = std::move(mode); }

  // Whether the pointer (the first touch on a phone, else the mouse) is over a UI button or image.
  bool IsPointerOverUI() const;
  void InitialBlockInteraction();
  void TempBlockInteraction();
  void DestroyCurrentTempPlacementBlocks();

  void CreateButton();
  void ExitButton();
  void DestroyButton();
  // The destroy of the selected block, `destroyFloat` seconds long; started by the name
  // "DestroyBlock" and stopped by it when the mode becomes "None".
  engine::Routine DestroyBlock(float destroyFloat);

  // For the state dump.
  engine::GameObject* SelectedBlock() const { return currentlySelectedBlock.get(); }
  bool DestroyInProgress() const { return increaseDestroyTimer; }
  float DestroyPercentage() const { return destroyPercentage; }

  static void reflect(engine::TypeBuilder<Player_BlockManipulation>& b) {
    b.op("CreateButton", &Player_BlockManipulation::CreateButton)
        .op("ExitButton", &Player_BlockManipulation::ExitButton)
        .op("DestroyButton", &Player_BlockManipulation::DestroyButton);
    b.routine("DestroyBlock", &Player_BlockManipulation::DestroyBlock);
  }

 private:
  // Which sides of a block no collider touches.
  struct FreeSides {
    bool right = false, left = false, up = false, down = false;
    bool any() const { return right || left || up || down; }
  };
  FreeSides SideTest(const engine::GameObject& block) const;

  void DestroyProgress();
  void turnTowardSelectedBlock();
  void ModeStep();
  void idleMode();
  void plusMinusMode();
  void minusMode();
  void forgetSelection();

  std::vector<engine::Ray> pointerRays(bool includeTouches, bool includeMouse) const;
  void selectWithRay(const engine::Ray& ray);
  void SelectBlock(engine::GameObject& hit);
  void placeWithRay(const engine::Ray& ray);
  engine::GameObject* tempPlacementBlockHit(const engine::Ray& ray) const;
  void PlaceBlock(engine::GameObject& tempBlock);
  void dropPickup(const engine::GameObject& block);

  bool withinReach(const engine::GameObject& target) const;
  bool overlapsCharacter(const engine::Vec3& cell) const;
  void setInteractable(const engine::ObjectRef& button, bool interactable) const;
  void showDestroyBar(bool shown) const;
  void setPitch(float pitch) const;
  void closeWindow() const;

  std::string currentMode = "None";
  bool canPlaceRight = false;
  bool canPlaceLeft = false;
  bool canPlaceUp = false;
  bool canPlaceDown = false;
  engine::ObjectRef lastSelectedBlock;
  engine::ObjectRef currentlySelectedBlock;
  std::shared_ptr<engine::Material> currentlySelectedBlockMaterial;
  std::shared_ptr<engine::Prefab> tempPlacementBlock;
  std::shared_ptr<engine::Prefab> instantiatableBlock;
  std::shared_ptr<engine::Prefab> blockPickup;
  engine::ObjectRef selectedPlacementBlock;
  std::vector<engine::ObjectRef> currentTempPlacementBlocks;
  float timer = 0;
  bool increaseDestroyTimer = false;
  float destroyPercentage = 0;
  float destroyTime = 0;
  bool pressedCreate = false;
  float blockHardness = 0;
  Inventory* inventory = nullptr;
  Item_Database* itemsDatabase = nullptr;
  ScriptManager* scriptManager = nullptr;
  bool canCreate = false;

  BlockLinks* characterLinks = nullptr;
  engine::Camera* mainCamera = nullptr;
};

}  // namespace game
