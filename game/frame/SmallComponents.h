#pragma once
// Stand-alone frame components without fields.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// Carries its object, children and components included, over every later scene load.
class DontDestroyOnLoad : public engine::Component {
 public:
  void onCreate() override;
  static void reflect(engine::TypeBuilder<DontDestroyOnLoad>&) {}
};

// Asks the engine for 60 frames per second.
class Application_TargetFrameRate : public engine::Component {
 public:
  void onCreate() override;
  static void reflect(engine::TypeBuilder<Application_TargetFrameRate>&) {}
};

// Switches to the scene at build position 1 at once, with no loading screen; bound to a button.
class openScene : public engine::Component {
 public:
  void open();
  static void reflect(engine::TypeBuilder<openScene>& b) { b.op("open", &openScene::open); }
};

// Development panels: the object stays only inside the authoring environment.
class EditorOnly : public engine::Component {
 public:
  void onCreate() override;
  static void reflect(engine::TypeBuilder<EditorOnly>&) {}
};

}  // namespace game
