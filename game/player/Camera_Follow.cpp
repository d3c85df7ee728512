#include "game/player/Camera_Follow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Systems.h"
#include "game/frame/Names.h"
#include "game/player/Names.h"
#include "game/player/Tunables.h"

namespace game {

void Camera_Follow::onCreate() {
  target = systems().world.find(frame::names::character);
  if (!target) throw engine::ContentError(gameObject().name() + "/Camera_Follow: no object \"Character\" to follow");
  camera = gameObject().getComponent<engine::Camera>();
}

// While the world stands still (the pause) the view holds too: the wheel does not zoom.
void Camera_Follow::onFrame() {
  if (systems().time.worldStill()) return;
  // The character may go before the camera does (a scene that destroys it): nothing to follow.
  if (!target) return;
  const float dt = systems().time.deltaTime;
  applyWheel();
  if (zoomed) closeUp(dt);
  else follow(dt);
}

// Scrolling forward (a positive axis value) zooms in. A reading that is no number is ignored:
// clamping NaN keeps NaN, and the camera would never recover.
void Camera_Follow::applyWheel() {
  const float turn = systems().input.axis(player::names::zoomAxis);
  if (!std::isfinite(turn)) return;
  orthographicSize = std::clamp(orthographicSize - turn, minZoomDist, maxZoomDist);
}

void Camera_Follow::closeUp(float dt) {
  zoomFloat2 = 0;
  engine::Transform& character = target->transform();
  // Face the viewer; the Euler angles take the quaternion's own x and z, as the character only
  // turns about the vertical axis (both are then 0).
  const engine::Quat q = character.rotation();
  character.setRotation(engine::eulerDegrees({q.x, player::tunables::facingViewerYaw, q.z}));
  transform().setPosition(engine::lerp(transform().position(), character.position() + player::tunables::closeUpOffset, dt * player::tunables::cameraGlideRate));
  zoomFloat += dt * zoomSpeed;
  if (camera) camera->orthographicSize = engine::lerp(orthographicSize, player::tunables::closeUpOrthographicSize, zoomFloat);
  transform().setRotation(engine::slerp(transform().rotation(), engine::eulerDegrees({zoomedInRotationX, 0, 0}), zoomFloat));
}

void Camera_Follow::follow(float dt) {
  const engine::Vec3 c = target->transform().position();
  transform().setPosition(engine::lerp(transform().position(), engine::Vec3(c.x, c.y + yOffset, c.z - viewDistance), dt * player::tunables::cameraGlideRate));
  zoomFloat2 += zoomSpeed * dt;
  if (camera) camera->orthographicSize = engine::lerp(player::tunables::closeUpOrthographicSize, orthographicSize, zoomFloat2);
  transform().setRotation(engine::slerp(transform().rotation(), engine::eulerDegrees({zoomedOutRotationX, 0, 0}), zoomFloat2));
  zoomFloat = 0;
}

}  // namespace game
