/*
 * Ties a mesh and a material to the RenderScene, telling it of each effective change while the
 * component is enabled.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderScene.h"

namespace engine {

void MeshRenderer::setMesh(std::shared_ptr<const Mesh> mesh) {
  if (mesh == mesh_) return;
  mesh_ = std::move(mesh);
  changed();
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
  // Passing the renderer's own instance back in is not a no-op: it becomes shared again, and the
  // next material() call copies it.
  if (material == material_ && !ownsMaterial_) return;
  material_ = std::move(material);
  ownsMaterial_ = false;
  changed();
}

const std::shared_ptr<Material>& MeshRenderer::material() {
  if (!ownsMaterial_) {
    // Without a material, the instance starts as a default one.
    material_ = material_ ? material_->clone() : std::make_shared<Material>();
    ownsMaterial_ = true;
    changed();
  }
  return material_;
}

void MeshRenderer::changed() {
  if (scene_) scene_->changed(*this);
}

void MeshRenderer::onEnable() {
  scene_ = engine().find<RenderScene>();
  if (scene_) scene_->add(*this);
}

void MeshRenderer::onDisable() {
  if (scene_) scene_->remove(*this);
  scene_ = nullptr;
}

}  // namespace engine
