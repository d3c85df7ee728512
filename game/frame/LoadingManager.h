#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneManager.h"

namespace game {

class ScriptManager;

// Every scene change of the game: the loading screen grows, one second later the scene loads
// in the background while the bar follows its progress.
class LoadingManager : public engine::Component {
 public:
  void onCreate() override;
  void onFrame() override;
  void LoadScene(const std::string& sceneName);

  static void reflect(engine::TypeBuilder<LoadingManager>& b) { b.op("LoadScene", &LoadingManager::LoadScene); }

 private:
  engine::Routine loadRoutine(std::string sceneName);

  ScriptManager* scriptManager = nullptr;
  std::shared_ptr<engine::SceneLoad> async;
};

}  // namespace game
