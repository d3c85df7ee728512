#pragma once
// Setting up rendering in an engine.
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Resources.h"

namespace engine {

class RenderScene;

// "MeshRenderer", "Camera", "Light" and "ParticleSystem" for scene files.
void registerRenderTypes(TypeRegistry& types);
// Textures and sprites (".png"), materials (".material.json") and box models (".mesh.json").
void installRenderResources(Resources& resources);
// The render scene; install it before any scene loads, so that every renderer joins it.
RenderScene& installRenderScene(Engine& engine);
// The renderer twin for --headless: draws nothing, screenshots fail. (The OpenGL one is in
// GlRenderer.h.)
Renderer& installHeadlessRenderer(Engine& engine);

}  // namespace engine
