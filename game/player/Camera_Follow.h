#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Camera;
}

namespace game {

// The world's side-on camera: trails the character, zooms with the wheel, and switches to a
// close-up while the inventory window is open. Both switches ramp over half a second.
class Camera_Follow : public engine::Component {
 public:
  void onCreate() override;
  void onFrame() override;

  bool Zoomed() const { return zoomed; }
  void Zoomed(bool value) { zoomed = value; }

  static void reflect(engine::TypeBuilder<Camera_Follow>&) {}

 private:
  void applyWheel();
  void closeUp(float dt);
  void follow(float dt);

  engine::ObjectRef target;
  bool zoomed = false;
  float viewDistance = 10;
  float yOffset = 3;
  float orthographicSize = 3.6f;
  float zoomedOutRotationX = 14.63f;
  float zoomedInRotationX = 5.67f;
  float zoomFloat = 0;
  float zoomFloat2 = 0;
  float minZoomDist = 3.6f;
  float maxZoomDist = 12;
  float zoomSpeed = 2;
  engine::Camera* camera = nullptr;
};

}  // namespace game
