#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// Plays the states of an animator controller on its object and the object's children.
//   {"type": "Animator", "controller": "Animations/UI/Window", "enabled": false}
//
// Each layer plays one state at a time. A state runs from time 0 at the state's speed; a looping
// one wraps, any other applies its last keys once when it reaches its end and then holds them
// (it stays the layer's current state but writes nothing more, so game code may change the
// properties afterwards).
//
// An animator advances in the frame's animation step while it is enabled and its object active:
// on a UI element by the frame's own time, elsewhere by the world's (Animation.h).
// Each time it comes on (enabled, or its object activated) its layers start over from their
// default states, unless a state was asked for while it was off: that request stands. Nothing
// is restored when it goes off; the objects keep what it wrote last.
class Animator : public Component {
 public:
  std::shared_ptr<AnimatorController> controller;
  float speed = 1;

  // Plays `state` from `normalizedTime` (0 = its start) in the layer that holds it, replacing
  // what that layer played, and restarting it if it was already playing. False, changing
  // nothing, when there is no such state.
  bool play(std::string_view state, float normalizedTime = 0);
  // Plays `state` unless it is already its layer's current state (for states asked for every
  // frame).
  bool playIfNotPlaying(std::string_view state);
  // Ends playback mode, the replay of recorded frames. Our animators record nothing, so this
  // leaves states, times and the enabled flag as they are.
  void stopPlayback();
  // Every layer stops, with no current state; the objects keep their values.
  void stop();

  bool hasState(std::string_view state) const;
  size_t layerCount() const;
  // "" when the layer plays nothing.
  std::string_view currentState(size_t layer = 0) const;
  // Time into the layer's state in lengths of its clip: 0 at the start, 1 at the end (and above
  // once a held state has ended, or after loops).
  float normalizedTime(size_t layer = 0) const;
  // The state is its layer's current state and has not ended.
  bool isPlaying(std::string_view state) const;

  // The animation step (from the Animation service). False once nothing is left to play: no
  // layer has a state that has not ended.
  bool advance(float dt);

  void onEnable() override;
  void onDisable() override;
  static void reflect(TypeBuilder<Animator>& b);

 private:
  struct Layer {
    int state = -1;
    float time = 0;
    bool ended = false;
    std::vector<ObjectRef> targets;  // per track of the state's clip
  };
  void syncLayers();
  void start(size_t layer, size_t state, float time);
  void resetToDefaults();
  void apply(const AnimatorState& state, const Layer& layer, float time);
  const AnimatorState* stateOf(const Layer& layer, size_t index) const;
  void playOp(std::string state) { play(state); }
  void playIfNotPlayingOp(std::string state) { playIfNotPlaying(state); }

  friend class Animation;
  std::vector<Layer> layers_;
  const AnimatorController* layersFor_ = nullptr;
  bool live_ = false;
  bool askedWhileOff_ = false;
  bool playing_ = false;    // on the Animation service's playing list
  uint64_t joinOrder_ = 0;  // set by the Animation service
  bool onUi_ = false;       // on a UI element: advances by the frame's own time (Animation.h)
};

}  // namespace engine
