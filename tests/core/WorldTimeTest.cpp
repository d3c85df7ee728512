// The world's time scale: at 0 the world stands still (physics, the world's animators and
// particles, routines waiting the world's seconds), while the UI's animators and routines on the
// frame's own clock go on; at 1 the world goes on from where it stood.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Probe.h"
#include "engine/core/FieldCodec.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::Probe;

namespace {

// Runs one small scene with its clock going, stopped and going again, and compares readings taken
// at each stage. The ball, the bush, the particles and one routine depend on the world's time,
// while the same growing clip under a Canvas and a second routine do not. SetUp writes the
// animator and the scene before opening it, then runs a few frames so that everything is already
// moving when the first readings are taken.
const char* const growing = R"json({"layers": [{"name": "Base", "default": "Grow", "states": [
  {"name": "Grow", "clip": {"tracks": [
    {"property": "localScale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 4, "value": [5, 5, 5]}]}]}}]}]})json";

const char* const scene = R"json([
  {"name": "Owner", "components": [{"type": "Probe", "label": "p"}]},
  {"name": "Ball", "position": [0, 10, 0], "components": [{"type": "SphereCollider", "radius": 0.5}, {"type": "Rigidbody"}]},
  {"name": "Bush", "components": [{"type": "Animator", "controller": "Animations/Grow"}]},
  {"name": "Sparks", "components": [{"type": "ParticleSystem", "rate": 0, "burst": 5, "lifetime": 5, "loop": false,
                                     "duration": 5}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "Animator", "controller": "Animations/Grow"}]}]}
])json";

class WorldTimeTest : public testing_support::EngineFixture {
 protected:
  void registerTypes(TypeRegistry& types) override { types.add<Probe>("Probe"); }
  void SetUp() override {
    EngineFixture::SetUp();
    content.write("Resources/Animations/Grow.animator.json", growing);
    writeScene("Scene_A", scene);
    start().get<SceneManager>().open("Scene_A");
    frames(6);
  }
  Transform& at(const char* name) { return engine().world().find(name)->transform(); }
  float ballHeight() { return at("Ball").position().y; }
  float bushScale() { return at("Bush").localScale().x; }
  float panelScale() { return at("Canvas").find("Panel")->localScale().x; }
  // Needs a live particle at index 0: the burst of 5 lives for 5 s, far longer than the 46 frames
  // the test runs, and rate 0 without looping adds no younger ones.
  float sparkAge() { return engine().world().find("Sparks")->getComponent<ParticleSystem>()->particles().at(0).age; }
  int logged(const std::string& line) {
    auto lines = logLines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  Probe& probe() { return *engine().world().find("Owner")->getComponent<Probe>(); }
};

TEST_F(WorldTimeTest, AWorldThatStandsStillHoldsEveryWorldSystemWhileTheUiGoesOn) {
  ASSERT_LT(ballHeight(), 10.0f) << "the ball falls while the world runs";
  const float ball = ballHeight(), bush = bushScale(), panel = panelScale(), spark = sparkAge();
  const double worldTime = engine().time().time;
  engine().time().timeScale = 0;
  // Both routines start once the scale is 0, so the scaled one cannot use up part of its 0.1 s
  // before the world stops.
  probe().startRoutine(probe().blink(0.1f));
  probe().startRoutine(probe().blinkUnscaled(0.1f));
  frames(30);
  EXPECT_FLOAT_EQ(ballHeight(), ball) << "physics";
  EXPECT_FLOAT_EQ(bushScale(), bush) << "a world animator";
  EXPECT_FLOAT_EQ(sparkAge(), spark) << "particles";
  EXPECT_EQ(logged("blink-end:p"), 0) << "a routine waiting the world's seconds";
  EXPECT_DOUBLE_EQ(engine().time().time, worldTime);
  // The clip goes from 1 to 5 in 4 s, one unit a second, so 30 frames of 1/60 s add 0.5.
  EXPECT_NEAR(panelScale(), panel + 0.5f, 1e-3f) << "a UI animator goes on";
  EXPECT_EQ(logged("unscaled-end:p"), 1) << "a routine on the frame's own clock goes on";

  engine().time().timeScale = 1;
  // Ten frames are about 0.17 s, enough for the whole 0.1 s wait the scaled routine still has
  // ahead of it.
  frames(10);
  EXPECT_LT(ballHeight(), ball);
  EXPECT_GT(bushScale(), bush);
  EXPECT_GT(sparkAge(), spark);
  EXPECT_EQ(logged("blink-end:p"), 1);
}

}  // namespace
