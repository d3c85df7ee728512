/*
 * Keeps a light listed in the engine's RenderScene while enabled, and does without one if none
 * exists.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderScene.h"

namespace engine {

void Light::onEnable() {
  scene_ = engine().find<RenderScene>();
  if (scene_) scene_->add(*this);
}

void Light::onDisable() {
  if (scene_) scene_->remove(*this);
  scene_ = nullptr;
}

}  // namespace engine
