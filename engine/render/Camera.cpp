/*
 * Turns a camera's transform and lens settings into matrices, and converts points between world
 * and screen. Both directions go through viewProjection: world points are multiplied by it, pixels
 * by its inverse, so the same screen size must be used both ways for a round trip to agree.
 * Nothing is cached between calls except the render scene the camera registers with while enabled.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderScene.h"

namespace engine {
namespace {

// Our world looks along +z, OpenGL's eye space along -z: the view matrix mirrors z.
const Mat4 mirrorZ = glm::scale(Mat4(1), Vec3(1, 1, -1));

Vec3 unproject(const Mat4& inverseViewProjection, const Vec3& ndc) {
  const Vec4 p = inverseViewProjection * Vec4(ndc, 1);
  // The inverse of a perspective matrix leaves w different from 1, so the divide is needed to get
  // a world position.
  return Vec3(p) / p.w;
}

Vec2 toNdc(const Vec2& pixel, const Vec2& screen) {
  // Pixel y grows downwards and ndc y upwards, hence the flip: on a 1280x720 screen, (0, 0) gives
  // (-1, 1) and (640, 360) gives (0, 0).
  return {pixel.x / screen.x * 2 - 1, 1 - pixel.y / screen.y * 2};
}

}  // namespace

Mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  const Mat4 cameraToWorld = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
  // The object's scale is left out, so scaling it does not distort the view.
  return mirrorZ * glm::inverse(cameraToWorld);
}

Mat4 Camera::projectionMatrix(float aspect) const {
  if (orthographic) {
    const float h = orthographicHalfHeight(aspect), w = h * aspect;
    return glm::ortho(-w, w, -h, h, nearClip, farClip);
  }
  return glm::perspective(glm::radians(verticalFieldOfView(aspect)), aspect, nearClip, farClip);
}

float Camera::verticalFieldOfView(float aspect) const {
  if (minHorizontalFieldOfView <= 0 || aspect <= 0) return fieldOfView;
  // tan(horizontal / 2) = aspect * tan(vertical / 2); a view may not open past 180 degrees.
  const float halfWidth = std::tan(glm::radians(std::min(minHorizontalFieldOfView, 179.0f)) / 2);
  // For example, 90 degrees across at aspect 0.5 needs 2 * atan(1 / 0.5), about 126.9 degrees
  // vertically.
  const float needed = glm::degrees(2 * std::atan(halfWidth / aspect));
  return std::max(fieldOfView, needed);
}

float Camera::orthographicHalfHeight(float aspect) const {
  if (minOrthographicAspect <= 0 || aspect <= 0 || aspect >= minOrthographicAspect) return orthographicSize;
  // With size 5 and a minimum aspect of 1, aspect 0.5 gives 10, and the half width stays 10 * 0.5
  // = 5.
  return orthographicSize * minOrthographicAspect / aspect;
}

Mat4 Camera::viewProjection(const Vec2& screen) const { return projectionMatrix(screen.x / screen.y) * viewMatrix(); }

Vec3 Camera::worldToScreenPoint(const Vec3& world) const { return worldToScreenPoint(world, screenSize()); }

Vec3 Camera::worldToScreenPoint(const Vec3& world, const Vec2& screen) const {
  const Vec4 clip = viewProjection(screen) * Vec4(world, 1);
  const Vec3 ndc = Vec3(clip) / clip.w;
  // Measured along forward, not as a straight line, to match the z that screenToWorldPoint takes;
  // it is negative behind the camera.
  const float distance = glm::dot(world - transform().position(), transform().forward());
  return {(ndc.x + 1) * 0.5f * screen.x, (1 - ndc.y) * 0.5f * screen.y, distance};
}

Vec3 Camera::screenToWorldPoint(const Vec3& point) const { return screenToWorldPoint(point, screenSize()); }

Vec3 Camera::screenToWorldPoint(const Vec3& point, const Vec2& screen) const {
  const Ray ray = screenPointToRay(Vec2(point), screen);
  // The ray leaves the near plane; walk on to the plane `point.z` in front of the camera.
  const Vec3 forward = transform().forward();
  const float along = glm::dot(ray.direction, forward);
  const float start = glm::dot(ray.origin - transform().position(), forward);
  // Off-centre perspective rays lean away from forward, so the remaining depth is divided by the
  // ray's forward part per unit length.
  return ray.origin + ray.direction * ((point.z - start) / along);
}

Ray Camera::screenPointToRay(const Vec2& point) const { return screenPointToRay(point, screenSize()); }

Ray Camera::screenPointToRay(const Vec2& point, const Vec2& screen) const {
  const Mat4 inverse = glm::inverse(viewProjection(screen));
  const Vec2 ndc = toNdc(point, screen);
  const Vec3 nearPoint = unproject(inverse, Vec3(ndc, -1));
  if (orthographic) return {nearPoint, transform().forward()};
  // Perspective rays all pass through the camera's position, while orthographic ones run parallel.
  return {nearPoint, glm::normalize(nearPoint - transform().position())};
}

Vec2 Camera::screenSize() const {
  // A minimised window may report no pixels at all; keep the matrices finite.
  if (const auto* platform = engine().find<Platform>()) return glm::max(platform->screenSize(), Vec2(1));
  return {1280, 720};
}

void Camera::onEnable() {
  scene_ = engine().find<RenderScene>();
  if (scene_) scene_->add(*this);
}

void Camera::onDisable() {
  // Uses the scene remembered by onEnable, which is null if none was found.
  if (scene_) scene_->remove(*this);
  scene_ = nullptr;
}

Camera* Camera::main(Engine& engine) { return firstEnabled(engine.world().findAllWithTag(mainTag)); }

Camera* Camera::firstEnabled(const std::vector<GameObject*>& tagged) {
  for (GameObject* o : tagged)
    for (Camera* c : o->getComponents<Camera>())
      if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

}  // namespace engine
