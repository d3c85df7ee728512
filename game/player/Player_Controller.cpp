#include "game/player/Player_Controller.h"

#include <sstream>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/runtime/Systems.h"
#include "game/frame/ScriptManager.h"
#include "game/frame/SoundManager.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/ItemTable.h"
#include "game/player/Names.h"
#include "game/player/Tunables.h"
#include "game/player/WorldBounds.h"
#include "game/save/Data_Management.h"

namespace game {

void Player_Controller::reflect(engine::TypeBuilder<Player_Controller>& b) {
  b.field("movementVector", &Player_Controller::movementVector).field("canMove", &Player_Controller::canMove);
  b.field("movementInt", &Player_Controller::movementInt);
  b.op("MoveLeftButtonDown", &Player_Controller::MoveLeftButtonDown).op("MoveLeftButtonUp", &Player_Controller::MoveLeftButtonUp);
  b.op("MoveRightButtonDown", &Player_Controller::MoveRightButtonDown).op("MoveRightButtonUp", &Player_Controller::MoveRightButtonUp);
  b.op("JumpButtonDown", &Player_Controller::JumpButtonDown).op("JumpPad", &Player_Controller::JumpPad);
  b.op("SaveCurrentPosition", &Player_Controller::SaveCurrentPosition);
}

void Player_Controller::onCreate() {
  myController = gameObject().getComponent<engine::CharacterController>();
  animator = gameObject().getComponent<engine::Animator>();
  inventory = gameObject().getComponent<Inventory>();
  scriptManager = &ScriptManager::hub(systems());
}

void Player_Controller::onStart() { LoadSavedPosition(); }

// A new game (both zero) starts at the spawn point; a save with exactly one zero coordinate
// keeps the authored position. A position no character can be at (not a number, infinite,
// or out of the world) can only come from a damaged save: it is repaired to the spawn point.
void Player_Controller::LoadSavedPosition() {
  const Data_Management& data = *scriptManager->dataManagement;
  const float x = data.playerPosX, y = data.playerPosY;
  const engine::Vec3 spawn = data.generatedSpawn.value_or(player::tunables::spawnPoint);
  if (x == 0 && y == 0) {
    transform().setPosition(spawn);
  } else if (!restorablePositionsOf(data.enteredWorld).contains(x, y)) {
    std::ostringstream repair;
    repair << "the saved position (" << x << ", " << y
           << ") is not in the world; the character starts at the spawn point";
    systems().log.warning(repair.str());
    transform().setPosition(spawn);
  } else if (x != 0 && y != 0) {
    transform().setPosition({x, y, 0});
  }
}

void Player_Controller::onFrame() {
  if (systems().time.worldStill()) return standStill();
  const float dt = systems().time.deltaTime;
  playMovementState();
  if (movementInt >= -1 && movementInt <= 1) movementVector = {static_cast<float>(movementInt), 0, 0};
  turnTowardMovement();
  // Gravity and landing read the grounded flag the previous frame's move left.
  if (!myController->isGrounded()) verticalSpeed -= gravity * dt;
  if (myController->isGrounded() && verticalSpeed < -0.1f) verticalSpeed = 0;
  movementVector.y = verticalSpeed;
  myController->move(engine::Vec3(movementVector.x, verticalSpeed, movementVector.z) * movementSpeed * dt);
  if (!canMove) {
    movementInt = 0;
    return;
  }
  readKeys();
}

bool Player_Controller::holdsTorch() const { return inventory && inventory->currentLeftHandItem.itemName == inventory::items::torchName; }

void Player_Controller::playMovementState() {
  const auto ground = systems().physics.raycast(transform().position(), engine::Vec3(0, -1, 0), 1.0f);
  if (!ground) animState = player::names::states::fall;
  else if (movementInt != 0) animState = holdsTorch() ? player::names::states::runTorch : player::names::states::run;
  else animState = holdsTorch() ? player::names::states::idleTorch : player::names::states::idle;
  // Requested every frame: a state already playing goes on rather than restarting.
  if (animator) animator->playIfNotPlaying(animState);
}

void Player_Controller::turnTowardMovement() {
  if (movementVector == engine::Vec3(0, 0, 0)) return;
  const engine::Quat goal = glm::quatLookAtLH(glm::normalize(movementVector), engine::Vec3(0, 1, 0));
  const float t = systems().time.deltaTime * rotateSpeed;
  transform().setRotation(engine::slerp(transform().rotation(), goal, t));
}

// While the world stands still (the pause) the character neither moves, turns nor jumps, and
// its animation holds. The walk keys are still followed, so that one let go meanwhile does not
// walk the character on once the world runs again.
void Player_Controller::standStill() {
  if (canMove) followWalkKeys();
  else movementInt = 0;
}

// Right (D unless rebound) before left (A), so that with both held the later test wins and the
// character walks left. The actions follow the player's key bindings and the gamepad.
void Player_Controller::followWalkKeys() {
  using engine::Action;
  const auto& input = systems().input;
  if (input.action(Action::walkRight)) movementInt = 1;
  else if (input.actionUp(Action::walkRight)) movementInt = 0;
  if (input.action(Action::walkLeft)) movementInt = -1;
  else if (input.actionUp(Action::walkLeft)) movementInt = 0;
}

void Player_Controller::readKeys() {
  followWalkKeys();
  if (systems().input.actionDown(engine::Action::jump) && myController->isGrounded()) {
    verticalSpeed = jumpHeight;
    scriptManager->soundManager->PlaySoundOnce(player::names::sounds::jump);
  }
}

void Player_Controller::JumpButtonDown() {
  if (!myController->isGrounded()) return;
  verticalSpeed = jumpHeight;
  scriptManager->soundManager->PlaySoundOnce(player::names::sounds::jump);
}

void Player_Controller::JumpPad(float bounceHeight) {
  verticalSpeed = bounceHeight;
  scriptManager->soundManager->PlaySoundOnce(player::names::sounds::jumpPad);
}

void Player_Controller::SaveCurrentPosition() {
  const engine::Vec3 p = transform().position();
  scriptManager->dataManagement->playerPosX = p.x;
  scriptManager->dataManagement->playerPosY = p.y;
}

void JumpPad::onCreate() { playerController = gameObject().getComponent<Player_Controller>(); }

void JumpPad::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& pad = other.gameObject();
  if (pad.name() != player::names::jumpPad) return;
  if (auto* info = pad.getComponent<JumpPadInfo>()) playerController->JumpPad(info->bounceHeight);
}

}  // namespace game
