/*
 * Fills the type registry with the component types that scenes name, registers the loaders for
 * render resources, and adds the render scene and the headless renderer to an engine, which takes
 * ownership and hands back a reference.
 */
#include "engine/render/RenderModule.h"

#include "engine/core/FieldCodec.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Sprite.h"

namespace engine {

void registerRenderTypes(TypeRegistry& types) {
  types.add<MeshRenderer>("MeshRenderer");
  types.add<Camera>("Camera");
  types.add<Light>("Light");
  types.add<ParticleSystem>("ParticleSystem");
}

void installRenderResources(Resources& resources) {
  installTextureLoader(resources);
  installSpriteLoader(resources);
  installMaterialLoader(resources);
  installMeshLoader(resources);
}

RenderScene& installRenderScene(Engine& engine) { return engine.add(std::make_unique<RenderScene>(engine.world())); }

Renderer& installHeadlessRenderer(Engine& engine) {
  // Added as a Renderer, so callers depend on the interface and not on the headless class.
  return engine.add<Renderer>(std::make_unique<HeadlessRenderer>());
}

}  // namespace engine
