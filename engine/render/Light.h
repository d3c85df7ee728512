#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class RenderScene;

// A directional light shining along its object's forward, with the ambient light of the scene.
// The first enabled one lights the world; without one, surfaces show their plain colour.
class Light : public Component {
 public:
  Colour colour;
  float intensity = 1;
  Colour ambient{0.4f, 0.4f, 0.4f, 1};

  Vec3 direction() const { return transform().forward(); }

  void onEnable() override;
  void onDisable() override;

  static void reflect(TypeBuilder<Light>& b) {
    b.field("colour", &Light::colour).field("intensity", &Light::intensity).field("ambient", &Light::ambient);
  }

 private:
  RenderScene* scene_ = nullptr;
};

}  // namespace engine
