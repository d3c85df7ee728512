#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "game/player/Tunables.h"

namespace engine {
class Animator;
class CharacterController;
}  // namespace engine

namespace game {

class Inventory;
class ScriptManager;

// Walking, turning, gravity, jumping and jump pads of the character, on the engine's kinematic
// character controller. `movementInt` is the one input state, shared by keys and touch buttons.
class Player_Controller : public engine::Component {
 public:
  engine::Vec3 movementVector{0, 0, 0};
  engine::CharacterController* myController = nullptr;
  bool canMove = false;
  int movementInt = 0;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;

  void MoveLeftButtonDown() { movementInt = -1; }
  void MoveLeftButtonUp() { movementInt = 0; }
  void MoveRightButtonDown() { movementInt = 1; }
  void MoveRightButtonUp() { movementInt = 0; }
  void JumpButtonDown();
  void JumpPad(float bounceHeight);
  void SaveCurrentPosition();

  float VerticalSpeed() const { return verticalSpeed; }
  const std::string& AnimState() const { return animState; }

  static void reflect(engine::TypeBuilder<Player_Controller>& b);

 private:
  void LoadSavedPosition();
  void playMovementState();
  void turnTowardMovement();
  void readKeys();
  void followWalkKeys();
  void standStill();
  bool holdsTorch() const;

  float movementSpeed = player::tunables::movementSpeed;
  float rotateSpeed = player::tunables::rotateSpeed;
  float verticalSpeed = 0;
  float jumpHeight = player::tunables::jumpHeight;
  float gravity = player::tunables::gravity;
  engine::Animator* animator = nullptr;
  Inventory* inventory = nullptr;
  ScriptManager* scriptManager = nullptr;
  std::string animState;
};

// Throws the character up when it enters the trigger of an object named "JumpPad".
class JumpPad : public engine::Component {
 public:
  Player_Controller* playerController = nullptr;
  void onCreate() override;
  void onTriggerEnter(engine::Collider& other) override;
  static void reflect(engine::TypeBuilder<JumpPad>&) {}
};

// How hard one jump pad throws.
class JumpPadInfo : public engine::Component {
 public:
  float bounceHeight = 0;
  static void reflect(engine::TypeBuilder<JumpPadInfo>& b) { b.field("bounceHeight", &JumpPadInfo::bounceHeight); }
};

}  // namespace game
