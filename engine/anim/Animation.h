#pragma once
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class Animator;

// The frame's animation step: every animator that is on and playing advances and writes its
// properties. Animators with nothing left to play (no state, or a held state that has ended) wait
// off the step until a state starts, so idle ones cost nothing per frame.
//
// An animator on a UI element (an object with a RectTransform) advances by the frame's own
// time, any other by the world's: while the world stands still (Time::timeScale 0) menus still
// open and buttons still pulse.
class Animation : public Service {
 public:
  void advance(float worldDeltaTime, float uiDeltaTime);

  // From Animator::onEnable/onDisable.
  void join(Animator& animator);
  void leave(Animator& animator);
  // From Animator: one of its layers started a state.
  void wake(Animator& animator);
  // Animators the next step advances.
  size_t playingCount() const { return playing_.size(); }

 private:
  std::vector<Animator*> animators_;
  std::vector<Animator*> playing_;  // joined and woken, until a step finds them idle
  uint64_t nextJoin_ = 0;
};

// Registers "Animator", the clip and controller loaders (when a resource store is installed)
// and the Animation service, unless already done.
void registerAnimTypes(TypeRegistry& types);
Animation& installAnimation(Engine& engine);

}  // namespace engine
