#pragma once
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class Animator;

// The frame's animation step: every animator that is on advances and writes its properties.
class Animation : public Service {
 public:
  void advance(float dt);

  // From Animator::onEnable/onDisable.
  void join(Animator& animator);
  void leave(Animator& animator);
  size_t animatorCount() const { return animators_.size(); }

 private:
  std::vector<Animator*> animators_;
};

// Registers "Animator", the clip and controller loaders (when a resource store is installed)
// and the Animation service, unless already done.
void registerAnimTypes(TypeRegistry& types);
Animation& installAnimation(Engine& engine);

}  // namespace engine
