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

  // The hub every component reaches the managers through: the ScriptManager of the universal
  // object, which the main menu makes before any other scene runs and which lives as long as the
  // game. Only faulty content can leave a scene without it (a build that does not start with the
  // main menu, a universal template without the hub): a ContentError saying so, here, once,
  // rather than a null pointer wherever a manager is used.
  static ScriptManager& hub(const engine::Systems& systems);
  // The hub when there is one (the state dump looks at any moment, even before the menu made it).
  static ScriptManager* find(const engine::Systems& systems);
};

}  // namespace game
