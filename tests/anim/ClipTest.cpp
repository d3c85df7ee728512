// Keyframe sampling and the checks on controller and clip files.
#include <gtest/gtest.h>

#include "engine/anim/AnimatorController.h"
#include "engine/core/ContentError.h"
#include "engine/scene/Resources.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Checks keyframe sampling on a track built in memory, then the loading of controllers and clips
// from JSON. The file tests share a fixture that pairs a temporary folder with a resource cache
// rooted in it: a test writes files there, then loads them by path without the extension. One test
// follows a good controller to its clip, and the other expects each faulty controller to throw a
// ContentError with a useful message.
TEST(Track, SamplesLinearEasedAndConstantSegments) {
  Track track;
  // The uneven gaps show that time is scaled per segment: time 2 is halfway from 1 to 3, so linear
  // gives 20. Ease at 0.25 gives 3(0.25)^2 - 2(0.25)^3 = 0.15625 of the way from 0 to 10, hence
  // 1.5625.
  track.keys = {{0, Vec4(0)}, {1, Vec4(10)}, {3, Vec4(30)}};
  struct Case {
    Interpolation interpolation;
    float time, value;
  } cases[] = {
      {Interpolation::linear, -1, 0},   {Interpolation::linear, 0.25f, 2.5f}, {Interpolation::linear, 2, 20},
      {Interpolation::linear, 5, 30},   {Interpolation::ease, 0.25f, 1.5625f}, {Interpolation::ease, 0.5f, 5},
      {Interpolation::ease, 2, 20},     {Interpolation::constant, 0.99f, 0},  {Interpolation::constant, 1, 10},
      {Interpolation::constant, 2.9f, 10},
  };
  for (const Case& c : cases) {
    track.interpolation = c.interpolation;
    EXPECT_NEAR(track.sample(c.time).x, c.value, 1e-5f) << static_cast<int>(c.interpolation) << " at " << c.time;
  }
}

class ControllerFiles : public ::testing::Test {
 protected:
  void SetUp() override { installAnimationLoaders(resources); }
  testing_support::TempDir root;
  // Must stay declared after root, since members are initialised in declaration order and this one
  // reads root's path.
  Resources resources{root.path()};
};

TEST_F(ControllerFiles, ClipsDefaultToTheirLastKeyAndResolveByPath) {
  root.write("Anim/Grow.clip.json", R"({"tracks": [
    {"path": "Lid", "property": "rotation", "interpolation": "ease", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.8, "value": [-90, 0, 0]}]},
    {"property": "image.colour", "keys": [{"time": 0.2, "value": "#ff000080"}]}]})");
  root.write("Anim/Box.animator.json", R"({"layers": [{"states": [{"name": "LootBoxTop_Open", "clip": "Anim/Grow", "speed": 2}]}]})");
  auto c = resources.load<AnimatorController>("Anim/Box");
  ASSERT_TRUE(c);
  const AnimatorState& s = c->layers[0].states[0];
  // No length is written in the clip, so it comes from the latest key of any track: 0.8 on the
  // first, against 0.2 on the second.
  EXPECT_FLOAT_EQ(s.clip->length, 0.8f);
  EXPECT_FLOAT_EQ(s.speed, 2);
  EXPECT_FALSE(s.loops());
  EXPECT_EQ(s.clip->tracks[0].path, "Lid");
  // The last two hex digits are alpha: 80 is 128, stored as 128/255.
  EXPECT_NEAR(s.clip->tracks[1].keys[0].value.w, 128 / 255.0f, 1e-6f);
  EXPECT_EQ(s.clip.get(), resources.load<AnimationClip>("Anim/Grow").get()) << "clips are shared";
}

TEST_F(ControllerFiles, FaultsNameTheFileAndTheKey) {
  struct Case {
    const char* what;
    const char* json;
    // For the unknown property this is a name absent from the JSON, so the message has to list
    // properties that are accepted.
    const char* key;  // expected in the message
  } cases[] = {
      {"unknown property", R"({"layers": [{"states": [{"name": "S", "clip": {"tracks": [{"property": "colour", "keys": [{"time": 0, "value": 1}]}]}}]}]})", "image.fillAmount"},
      {"keys out of order", R"({"layers": [{"states": [{"name": "S", "clip": {"tracks": [{"property": "image.alpha", "keys": [{"time": 1, "value": 1}, {"time": 0, "value": 0}]}]}}]}]})", "keys[1]"},
      {"wrong value shape", R"({"layers": [{"states": [{"name": "S", "clip": {"tracks": [{"property": "localScale", "keys": [{"time": 0, "value": [1, 1]}]}]}}]}]})", "keys[0]"},
      {"no such clip", R"({"layers": [{"states": [{"name": "S", "clip": "Anim/Missing"}]}]})", "Anim/Missing"},
      {"default names no state", R"({"layers": [{"default": "Idle", "states": []}]})", "layers[0].default"},
      {"same state twice", R"({"layers": [{"states": [{"name": "S", "clip": {"tracks": []}}, {"name": "S", "clip": {"tracks": []}}]}]})", "a second state named 'S'"},
      {"unknown key", R"({"layers": [{"states": [{"name": "S", "clip": {"tracks": []}, "sped": 2}]}]})", "sped"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A fresh path per case keeps a cached result from standing in for a later load.
    const std::string path = "Bad/" + std::to_string(n++);
    root.write(path + ".animator.json", c.json);
    try {
      resources.load<AnimatorController>(path);
      // Reached only when the load returns; the failure is not fatal, so the remaining cases still
      // run.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const ContentError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(path + ".animator.json"), std::string::npos) << c.what << ": " << message;
      EXPECT_NE(message.find(c.key), std::string::npos) << c.what << ": " << message;
    }
  }
}

}  // namespace
