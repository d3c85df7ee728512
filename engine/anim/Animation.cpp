#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/FieldCodec.h"
#include "engine/scene/Resources.h"

namespace engine {

void Animation::join(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.push_back(&animator);
}

void Animation::leave(Animator& animator) { std::erase(animators_, &animator); }

void Animation::advance(float dt) {
  // Animated properties switch objects on and off, so animators join and leave during the step:
  // walk a copy and skip those that went off (they stay allocated until the end of the frame).
  const std::vector<Animator*> walking = animators_;
  for (Animator* a : walking)
    if (a->isActiveAndEnabled()) a->advance(dt);
}

void registerAnimTypes(TypeRegistry& types) {
  if (!types.byName("Animator")) types.add<Animator>("Animator");
}

Animation& installAnimation(Engine& engine) {
  registerAnimTypes(engine.types());
  if (Resources* resources = engine.find<Resources>()) installAnimationLoaders(*resources);
  if (Animation* animation = engine.find<Animation>()) return *animation;
  return engine.add(std::make_unique<Animation>());
}

}  // namespace engine
