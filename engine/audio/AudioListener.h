#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class Audio;

// The ears of the scene: spatial audio sources are heard from its object's position. The one
// enabled last is the listener; disabling it leaves the scene without one.
class AudioListener : public Component {
 public:
  void onEnable() override;
  void onDisable() override;
  static void reflect(TypeBuilder<AudioListener>&) {}

 private:
  Audio* audio_ = nullptr;
};

}  // namespace engine
