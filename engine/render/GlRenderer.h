#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace engine {

// Installs the OpenGL renderer (library engine_render_gl), drawing into the context current on
// this thread, the window's. Needs the render scene and the platform (for the screen size).
// Null with a reason when the context cannot run it (too old, shaders rejected).
Renderer* installGlRenderer(Engine& engine, std::string& error);

}  // namespace engine
