/*
 * Gives render tests a running engine without a window, and short ways to fill its world and see
 * what a camera would draw. Tests place cubes and a camera through the helpers, then call look(),
 * which collects the visible chunks and renderers from the scene and adds up their groups and
 * faces. The helpers return references to objects that the world owns.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderScene.h"
#include "support/EngineFixture.h"

namespace render_tests {

// The headless engine as the game starts it: render scene, types and resources installed.
class RenderFixture : public testing_support::EngineFixture {
 protected:
  // The base is set up first, then the engine started; scene() and the other helpers need both.
  void SetUp() override {
    EngineFixture::SetUp();
    start();
  }

  engine::RenderScene& scene() { return engine().get<engine::RenderScene>(); }

  engine::GameObject& cube(const engine::Vec3& at, std::shared_ptr<engine::Material> material,
                           const engine::Quat& rotation = engine::Quat(1, 0, 0, 0)) {
    engine::GameObject& o = engine().world().create("Block");
    o.transform().setPosition(at);
    o.transform().setRotation(rotation);
    auto& r = o.addComponent<engine::MeshRenderer>();
    r.setMesh(engine::builtinMesh("cube"));
    r.setSharedMaterial(std::move(material));
    // Awakened last, once transform, mesh and material are set.
    engine().world().awaken(o);
    return o;
  }
  // Only for objects with a MeshRenderer, such as those from cube().
  static engine::MeshRenderer& rendererOf(engine::GameObject& o) { return *o.getComponent<engine::MeshRenderer>(); }

  // An orthographic side-view camera tagged as the main camera.
  engine::Camera& sideCamera(const engine::Vec3& at, float size, float pitch = 0) {
    engine::GameObject& o = engine().world().create("Main Camera");
    o.setTag("MainCamera");
    o.transform().setPosition(at);
    o.transform().setRotation(engine::eulerDegrees({pitch, 0, 0}));
    auto& c = o.addComponent<engine::Camera>();
    c.orthographic = true;
    c.orthographicSize = size;
    engine().world().awaken(o);
    return c;
  }

  // What the camera would draw now: chunks (up to date) and single renderers.
  struct Seen {
    std::vector<engine::Chunk*> chunks;
    std::vector<engine::MeshRenderer*> singles;
    size_t groups = 0, faces = 0;
  };
  Seen look(const engine::Camera& camera) {
    Seen s;
    // Comes before collect() on each look, so changes made since the last one are counted.
    scene().beginFrame();
    // The view has a fixed 1280 by 720 size, so results do not depend on a screen.
    scene().collect(engine::viewOf(camera, {1280, 720}), s.chunks, s.singles);
    for (auto* c : s.chunks) {
      s.groups += c->groups.size();
      s.faces += c->faceCount;
    }
    return s;
  }
};

// Each call makes a new material, so cubes share one only if given the same pointer. Alpha stays
// 1; transparency is set by the flag alone.
inline std::shared_ptr<engine::Material> colourMaterial(float r, float g, float b, bool transparent = false) {
  return std::make_shared<engine::Material>(engine::Colour{r, g, b, 1}, nullptr, transparent);
}

}  // namespace render_tests
