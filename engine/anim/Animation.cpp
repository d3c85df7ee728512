#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/FieldCodec.h"
#include "engine/scene/Resources.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Animation::join(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) != animators_.end()) return;
  animators_.push_back(&animator);
  animator.joinOrder_ = nextJoin_++;
  animator.onUi_ = animator.gameObject().getComponent<RectTransform>() != nullptr;
  wake(animator);
}

void Animation::leave(Animator& animator) {
  std::erase(animators_, &animator);
  if (animator.playing_) std::erase(playing_, &animator);
  animator.playing_ = false;
}

void Animation::wake(Animator& animator) {
  if (animator.playing_ || std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) return;
  animator.playing_ = true;
  playing_.push_back(&animator);
}

void Animation::advance(float worldDeltaTime, float uiDeltaTime) {
  // Animated properties switch objects on and off, so animators join, leave and wake during the
  // step: walk the list as it was, emptied, and skip those that went off (they stay allocated
  // until the end of the frame). Those still playing afterwards, or woken meanwhile, come back.
  std::vector<Animator*> walking;
  walking.swap(playing_);
  for (Animator* a : walking) a->playing_ = false;
  // In the order they joined, so that two animators writing one property end as they always did.
  std::sort(walking.begin(), walking.end(), [](const Animator* a, const Animator* b) { return a->joinOrder_ < b->joinOrder_; });
  for (Animator* a : walking)
    if (a->isActiveAndEnabled() && a->advance(a->onUi_ ? uiDeltaTime : worldDeltaTime)) wake(*a);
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
