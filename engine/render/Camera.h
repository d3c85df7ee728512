#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class RenderScene;

// A view of the world from its object's transform, looking along the object's forward (+z) with
// its up (+y) on top of the screen. Screen points are pixels with the origin at the top left,
// over the platform's screen size. All of it works without a GPU.
class Camera : public Component {
 public:
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in world units
  float fieldOfView = 60;      // vertical, in degrees
  // Above 0: in a window too narrow to show this much horizontally (degrees) at `fieldOfView`,
  // the view widens vertically instead, so that what is framed stays on screen from a wide
  // window to a phone held upright.
  float minHorizontalFieldOfView = 0;
  // The same for an orthographic view, as an aspect (width / height): in a window narrower than
  // this, the view grows vertically instead, so that it spans as much across as at this aspect.
  float minOrthographicAspect = 0;
  float nearClip = 0.3f;
  float farClip = 1000;
  Colour clearColour{0.19f, 0.30f, 0.47f, 1};
  float depth = 0;  // cameras draw in increasing depth; the first clears the screen

  Mat4 viewMatrix() const;
  Mat4 projectionMatrix(float aspect) const;
  // The vertical field of view (degrees) at that aspect (width / height): `fieldOfView`, or more
  // where `minHorizontalFieldOfView` asks for it.
  float verticalFieldOfView(float aspect) const;
  // Half the view height (world units) at that aspect: `orthographicSize`, or more where
  // `minOrthographicAspect` asks for it.
  float orthographicHalfHeight(float aspect) const;
  Mat4 viewProjection(const Vec2& screen) const;

  // x, y: the pixel where the point appears; z: its distance in front of the camera along forward.
  Vec3 worldToScreenPoint(const Vec3& world) const;
  Vec3 worldToScreenPoint(const Vec3& world, const Vec2& screen) const;
  // The point at `point.z` in front of the camera that appears at pixel (point.x, point.y).
  Vec3 screenToWorldPoint(const Vec3& point) const;
  Vec3 screenToWorldPoint(const Vec3& point, const Vec2& screen) const;
  // From the near plane through the pixel, with a unit direction.
  Ray screenPointToRay(const Vec2& point) const;
  Ray screenPointToRay(const Vec2& point, const Vec2& screen) const;

  // The platform's screen size in pixels (1280x720 when there is no platform service).
  Vec2 screenSize() const;

  // The main camera: the first enabled Camera on an active object tagged "MainCamera", or null.
  static constexpr std::string_view mainTag = "MainCamera";
  static Camera* main(Engine& engine);
  // The same among the objects that carry mainTag, for code that finds them itself.
  static Camera* firstEnabled(const std::vector<GameObject*>& tagged);

  void onEnable() override;
  void onDisable() override;

  static void reflect(TypeBuilder<Camera>& b) {
    b.field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("fieldOfView", &Camera::fieldOfView)
        .field("minHorizontalFieldOfView", &Camera::minHorizontalFieldOfView)
        .field("minOrthographicAspect", &Camera::minOrthographicAspect)
        .field("near", &Camera::nearClip)
        .field("far", &Camera::farClip)
        .field("clearColour", &Camera::clearColour)
        .field("depth", &Camera::depth);
  }

 private:
  RenderScene* scene_ = nullptr;
};

}  // namespace engine
