#include "engine/runtime/Frame.h"

#include "engine/ads/Ads.h"
#include "engine/anim/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/cells/Cells.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Ui.h"

namespace engine {
namespace {

void advanceTime(Time& time, float dt) {
  time.unscaledDeltaTime = dt;
  time.unscaledTime += dt;
  time.deltaTime = dt * time.timeScale;
  time.time += time.deltaTime;
  ++time.frameCount;
}

}  // namespace

// The world's systems (physics, the world's animators and particles, routines' waits) step by
// the world's clock; input, the UI, advertisements and sounds by the frame's own.
void runFrame(Engine& engine, float dt) {
  Time& time = engine.time();
  advanceTime(time, dt);
  // 1. Input: this frame's keys, mouse and touches; UI pointer events run their handlers.
  engine.get<Input>().beginFrame(dt);
  engine.get<Ui>().processInput();
  // 2. Physics: fixed steps, then trigger events.
  engine.get<Physics>().step(time.deltaTime);
  // 3. Start: onStart of components that have not started.
  engine.world().runStart();
  // 4. Frame: onFrame of enabled components on active objects.
  engine.world().runFrame();
  // 5. Timed routines whose wait is over; advertisements load and close; spatial sounds follow
  // what moved.
  engine.routines().resumeDue();
  engine.get<Ads>().update(dt);
  engine.get<Audio>().followMoves();
  // 6. Animation: animators and particle systems.
  engine.get<Animation>().advance(time.deltaTime, time.unscaledDeltaTime);
  engine.get<RenderScene>().advanceParticles(time.deltaTime);
  // 7. UI layout, then render.
  engine.get<Ui>().layout();
  engine.get<Renderer>().render();
  // 8. End of frame: destroyed objects go; scene loads advance and switch (a load that fails
  // leaves the scene as it was and throws its ContentError).
  // Cell objects left as they were made go back into their cells, placed blocks join theirs.
  if (Cells* cells = engine.find<Cells>()) cells->endFrame();
  engine.world().endFrame(time.time);
  engine.get<SceneManager>().advance();
}

void drawStill(Engine& engine) {
  engine.get<Input>().beginFrame(0);
  engine.get<Ui>().layout();
  engine.get<Renderer>().render();
}

}  // namespace engine
