// Animators on UI elements and objects: cues, restarts, holding, layers, the enabled flag, and
// clips that switch their element off.
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/scene/Binding.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/UiFixture.h"

using namespace engine;

namespace {

// Base names no default state, so it stays empty until something is played, while Tint starts in
// Steady. The tests rely on that difference, and on every state name belonging to one layer only.
// Window_Close switches the element off by its own key at 0.5, and Pulse takes its clip from a
// separate resource.
const char* const controller = R"json({"layers": [
  {"name": "Base", "states": [
    {"name": "Window_Open", "clip": {"tracks": [
      {"property": "localScale", "keys": [{"time": 0, "value": [0, 0, 1]}, {"time": 1, "value": [1, 1, 1]}]},
      {"path": "Fill", "property": "image.fillAmount", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}]}},
    {"name": "Window_Close", "clip": {"tracks": [
      {"property": "localScale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.5, "value": [0, 0, 1]}]},
      {"property": "active", "keys": [{"time": 0.5, "value": false}]}]}},
    {"name": "Pulse", "loop": true, "clip": "Animations/Pulse"}]},
  {"name": "Tint", "default": "Steady", "states": [
    {"name": "Steady", "clip": {"tracks": [{"property": "image.alpha", "keys": [{"time": 0, "value": 1}]}]}},
    {"name": "Flash", "clip": {"tracks": [{"property": "image.alpha", "interpolation": "constant",
      "keys": [{"time": 0, "value": 0.5}, {"time": 0.6, "value": 1}]}]}}]}
]})json";

// The width runs from 100 to 200 over one second, so a time within the loop reads straight off it:
// 0.5 gives 150.
const char* const pulse = R"json({"loop": true, "tracks": [
  {"property": "rect.sizeDelta", "keys": [{"time": 0, "value": [100, 100]}, {"time": 1, "value": [200, 100]}]}]})json";

// The animator starts disabled, so each test chooses the moment it comes on. Fill starts at 0, so
// that any fill seen later was written by a clip or by the test.
const char* const scene = R"json([
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Window", "components": [
      {"type": "RectTransform", "sizeDelta": [400, 300]},
      {"type": "Image"},
      {"type": "Animator", "controller": "Animations/Window.animator.json", "enabled": false}],
     "children": [{"name": "Fill", "components": [{"type": "Image", "filled": true, "fillAmount": 0}]}]}]}
])json";

class AnimatorTest : public testing_support::UiFixture {
 protected:
  // A quarter is exact in binary floating point, so summed frames land exactly on key times: two
  // make 0.5 and four make 1.
  static constexpr float quarter = 0.25f;

  void SetUp() override {
    // Both files are written before the scene opens, because the scene names the controller by
    // path and the controller names the Pulse clip.
    content.write("Resources/Animations/Window.animator.json", controller);
    content.write("Resources/Animations/Pulse.clip.json", pulse);
    open(scene);
  }
  // Found through the canvas: the window may be inactive.
  GameObject& window() { return engine().world().find("Canvas")->transform().find("Window")->gameObject(); }
  Animator& animator() { return *window().getComponent<Animator>(); }
  float scale() { return window().transform().localScale().x; }
  float fill() { return window().transform().find("Fill")->gameObject().getComponent<UiImage>()->fillAmount(); }
  float alpha() { return window().getComponent<UiImage>()->colour().a; }
  // What the game's cue does: switch the animator on, play the state from its start.
  void cue(const std::string& state) {
    animator().setEnabled(true);
    animator().play(state);
  }
};

TEST_F(AnimatorTest, ACueSwitchesTheAnimatorOnAndRestartsItsState) {
  frames(4, quarter);
  EXPECT_EQ(scale(), 1) << "an animator that is off does not advance";
  cue("Window_Open");
  EXPECT_EQ(animator().currentState(), "Window_Open");
  EXPECT_EQ(animator().normalizedTime(), 0);
  frame(quarter);
  EXPECT_FLOAT_EQ(scale(), 0.25f);
  EXPECT_FLOAT_EQ(fill(), 0.25f) << "a child's image, by path";
  // The window is 400 wide, and 400 * 0.25 = 100.
  EXPECT_FLOAT_EQ(ui().screenRect(window())->size().x, 100) << "the layout follows the animated scale";
  frame(quarter);
  cue("Window_Open");
  EXPECT_EQ(animator().normalizedTime(), 0) << "a cue played again restarts its state";
  frame(quarter);
  // One frame after the restart gives 0.25; without the restart this third frame would have
  // reached 0.75.
  EXPECT_FLOAT_EQ(scale(), 0.25f);

  // Four more frames bring the time to 1.25, past the clip's end at 1, so the scale must stop at
  // its last key.
  frames(4, quarter);
  EXPECT_FLOAT_EQ(scale(), 1);
  EXPECT_EQ(animator().currentState(), "Window_Open") << "an ended state stays current";
  EXPECT_FALSE(animator().isPlaying("Window_Open"));
  // Once ended it holds without writing, so game code may take the property over.
  window().transform().setLocalScale({1, 1, 1});
  // The value differs from the clip's last key of 1, so a held state that still wrote would show
  // in the next frame.
  window().transform().find("Fill")->gameObject().getComponent<UiImage>()->setFillAmount(0.6f);
  frame(quarter);
  EXPECT_FLOAT_EQ(fill(), 0.6f);
}

TEST_F(AnimatorTest, AClipThatEndsInactiveLeavesItsElementInactive) {
  cue("Window_Close");
  // Two frames reach 0.5, the time of the key that switches the window off.
  frames(2, quarter);
  EXPECT_FALSE(window().activeSelf());
  EXPECT_FALSE(ui().isVisible(window()));
  frames(3, quarter);
  EXPECT_FALSE(window().activeSelf());
  // Shown again with its animator still on: the animator starts over from its default states
  // and does not run the closing clip again.
  window().setActive(true);
  // Three frames make 0.75, longer than the closing clip's 0.5, so a rerun of it would have hidden
  // the window again by now.
  frames(3, quarter);
  EXPECT_TRUE(window().activeSelf());
  // Base has no default state to return to, so its current state is empty.
  EXPECT_EQ(animator().currentState(0), "");
  EXPECT_EQ(animator().currentState(1), "Steady");
}

TEST_F(AnimatorTest, PlayRestartsAndPlayIfNotPlayingDoesNot) {
  cue("Pulse");
  frames(3, quarter);
  EXPECT_FLOAT_EQ(animator().normalizedTime(), 0.75f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(animator().playIfNotPlaying("Pulse"));  // as the character asks every frame
    frame(quarter);
  }
  // The clip lasts one second, so 0.75 and three more quarters make 1.5: normalized time counts
  // whole loops and is not wrapped.
  EXPECT_FLOAT_EQ(animator().normalizedTime(), 1.5f) << "no restart, and a looping state runs on";
  auto* rect = window().getComponent<RectTransform>();
  // The time 1.5 wraps to 0.5 in the clip, and 100 + 0.5 * 100 = 150.
  EXPECT_FLOAT_EQ(rect->sizeDelta().x, 150) << "wrapped to the middle of the clip";
  EXPECT_TRUE(animator().isPlaying("Pulse"));
  animator().playIfNotPlaying("Window_Open");
  EXPECT_EQ(animator().currentState(), "Window_Open") << "a different state does start";
  EXPECT_EQ(animator().normalizedTime(), 0);
}

TEST_F(AnimatorTest, AStateTheAnimatorLacksChangesNothing) {
  cue("Window_Open");
  frame(quarter);
  EXPECT_FALSE(animator().hasState("Button_Press"));
  EXPECT_FALSE(animator().play("Button_Press"));
  EXPECT_FALSE(animator().playIfNotPlaying("Button_Press"));
  EXPECT_EQ(animator().currentState(), "Window_Open");
  EXPECT_FLOAT_EQ(animator().normalizedTime(), 0.25f);
  frame(quarter);
  // The running state went on from 0.25 to 0.5, so the refused requests neither stopped nor
  // restarted it.
  EXPECT_FLOAT_EQ(scale(), 0.5f);
}

TEST_F(AnimatorTest, LayersPlaySideBySideAndStartFromTheirDefaults) {
  animator().setEnabled(true);
  EXPECT_EQ(animator().currentState(1), "Steady") << "a layer's default state starts when the animator comes on";
  animator().play("Window_Open");
  // No layer is given: the state's name decides which layer plays it, so Base keeps Window_Open.
  animator().play("Flash");
  EXPECT_EQ(animator().currentState(0), "Window_Open") << "Flash lives in the other layer";
  frame(quarter);
  // Linear interpolation would already give about 0.71 here, since 0.25 of the 0.6 between the
  // keys has passed.
  EXPECT_FLOAT_EQ(alpha(), 0.5f);
  frame(quarter);
  EXPECT_FLOAT_EQ(alpha(), 0.5f) << "constant interpolation holds each key until the next";
  frame(quarter);
  // The third frame stands at 0.75, past the key at 0.6.
  EXPECT_FLOAT_EQ(alpha(), 1);
  EXPECT_FLOAT_EQ(scale(), 0.75f);
}

TEST_F(AnimatorTest, TheEnabledFlagStopsAdvancingAndAStateAskedForWhileOffStands) {
  cue("Window_Open");
  frame(quarter);
  animator().setEnabled(false);
  // Had the animator still been advancing, these two frames would have taken the scale to 0.75.
  frames(2, quarter);
  EXPECT_FLOAT_EQ(scale(), 0.25f) << "off: nothing moves";
  EXPECT_FLOAT_EQ(animator().normalizedTime(), 0.25f);

  // Switching on starts default states, but must not drop a state requested beforehand. The old
  // run stood at 0.25, so continuing it would give 0.5 after the next frame, not 0.25.
  animator().play("Window_Open");  // asked for while off, then switched on
  animator().setEnabled(true);
  EXPECT_EQ(animator().currentState(), "Window_Open");
  frame(quarter);
  EXPECT_FLOAT_EQ(scale(), 0.25f) << "played from its start";

  // stopPlayback ends a recording replay, which nothing starts: states and the flag stay.
  animator().stopPlayback();
  EXPECT_TRUE(animator().enabled());
  EXPECT_EQ(animator().currentState(), "Window_Open");
  frame(quarter);
  // This is the second frame since the restart, so stopPlayback neither paused the state nor
  // rewound it.
  EXPECT_FLOAT_EQ(scale(), 0.5f);
  animator().stop();
  EXPECT_EQ(animator().currentState(), "");
  frame(quarter);
  EXPECT_FLOAT_EQ(scale(), 0.5f) << "stopped states leave their values";
}

// Idle animators cost nothing per frame: the step advances only those with something to play.
TEST_F(AnimatorTest, AnAnimatorWithNothingLeftToPlayLeavesTheStepUntilAStateStarts) {
  Animation& animation = engine().get<Animation>();
  EXPECT_EQ(animation.playingCount(), 0u) << "switched off";
  cue("Window_Open");
  // The count is of animators, not layers: Window_Open and Steady both start here, yet it rises by
  // one.
  EXPECT_EQ(animation.playingCount(), 1u);
  frames(5, quarter);
  EXPECT_FLOAT_EQ(scale(), 1);
  frame(quarter);
  EXPECT_EQ(animation.playingCount(), 0u) << "both layers hold their ended states";
  // A scale of 0.3 is no key's value, so it survives only if the ended clip has stopped writing.
  window().transform().setLocalScale(Vec3(0.3f, 0.3f, 1));
  frames(4, quarter);
  EXPECT_FLOAT_EQ(scale(), 0.3f) << "a held state writes nothing more";
  EXPECT_EQ(animator().currentState(), "Window_Open");

  animator().play("Pulse");
  // Twelve frames are three seconds, or three full loops of Pulse.
  frames(12, quarter);
  EXPECT_EQ(animation.playingCount(), 1u) << "a looping state never ends";
  animator().stop();
  frame(quarter);
  EXPECT_EQ(animation.playingCount(), 0u);

  animator().play("Window_Close");
  // Playing a state brings the animator back into the step at once, before a frame has run.
  EXPECT_EQ(animation.playingCount(), 1u);
  frames(3, quarter);
  EXPECT_FALSE(window().activeSelf());
  // The clip switched its own window off at 0.5, and an inactive element's animator leaves the
  // step too.
  EXPECT_EQ(animation.playingCount(), 0u);
  window().setActive(true);
  EXPECT_EQ(animation.playingCount(), 1u) << "coming on starts the default states over";
}

TEST_F(AnimatorTest, ScenesCanBindButtonsToAnimatorOperations) {
  animator().setEnabled(true);
  Binding b;
  // The text holds the object's path, the component, the operation and its argument in brackets. A
  // failed parse ends the test here, since there would be no usable binding to invoke.
  ASSERT_EQ(Binding::parse("Canvas/Window/Animator.Play(Window_Close)", b), "");
  EXPECT_EQ(invoke(engine(), b), "");
  EXPECT_EQ(animator().currentState(), "Window_Close");
}

}  // namespace
