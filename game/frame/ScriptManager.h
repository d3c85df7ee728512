#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class Data_Management;
class SoundManager;
class UIManager;
class LoadingManager;
class AnimationManager;

// The service hub on the universal object. Every component reaches the managers through it;
// they live on the same object, which is never destroyed, so plain pointers stay valid.
class ScriptManager : public engine::Component {
 public:
  Data_Management* dataManagement = nullptr;
  SoundManager* soundManager = nullptr;
  UIManager* uiManager = nullptr;
  LoadingManager* loadingManager = nullptr;
  AnimationManager* animationManager = nullptr;

  void onCreate() override;
  static void reflect(engine::TypeBuilder<ScriptManager>&) {}

  // Reaching the hub: the ScriptManager of the object named "UniversalComponents".
  static ScriptManager* find(engine::Engine& engine);
};

}  // namespace game
