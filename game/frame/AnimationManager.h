#pragma once
#include <string>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Animator;
}

namespace game {

class UIManager;

// Plays named cues on the registry's elements: switch the element's animator on and play the
// state of that name from its start. Elements are read from the registry at each call.
class AnimationManager : public engine::Component {
 public:
  void onCreate() override;

  void NewGameButtonAnimation(const std::string& animationName);
  void LoadGameButtonAnimation(const std::string& animationName);
  void NewSaveWindowAnimation(const std::string& animationName);
  void NoSaveMessageAnimation(const std::string& animationName);
  void LoadingScreenAnimation(const std::string& animationName);
  void PlayerNameInputFieldAnimation(const std::string& animationName);
  void HealthBarAnimation(const std::string& animationName);
  void GameOverBackgroundAnimation(const std::string& animationName);
  void GameOverWindowAnimation(const std::string& animationName);
  void ExitButtonAnimation(const std::string& animationName);
  void RespawnButtonAnimation(const std::string& animationName);
  void SaveWindowAnimation(const std::string& animationName);
  void SaveTextAnimation(const std::string& animationName);
  void LootWindowAnimation(const std::string& animationName);
  void MoveLeftButtonAnimation(const std::string& animationName);
  void MoveRightButtonAnimation(const std::string& animationName);
  void JumpButtonAnimation(const std::string& animationName);
  void InventoryButtonAnimation(const std::string& animationName);
  void InventoryWindowAnimation(const std::string& animationName);
  void BlockManipulationWindowAnimation(const std::string& animationName);
  void LootButtonAnimation(const std::string& animationName, int lootButtonIndex);
  void LootBoxTopAnimation(const std::string& animationName, engine::GameObject& lootBoxTop);
  void LootBoxAnimation(const std::string& animationName, engine::GameObject& lootBox);
  void LootBoxParticleAnimation(engine::GameObject& lootBox);
  void LootBoxParticleStop(engine::GameObject& lootBox);
  void LootButtonStopPlayback(int lootButtonIndex);

  static void reflect(engine::TypeBuilder<AnimationManager>&) {}

  // Every cue played, for the state dump: the registry field (or object name) and the cue.
  struct CueEvent {
    uint64_t frame;
    std::string element;
    std::string cue;
  };
  const engine::EventLog<CueEvent>& cueLog() const { return cueLog_; }
  void clearCueLog() { cueLog_.clear(); }

 private:
  // The one shared operation behind every cue; `field` names the element in the cue log.
  void playCue(const engine::ObjectRef& element, const std::string& field, const std::string& cue);

  UIManager* uiManager = nullptr;
  engine::EventLog<CueEvent> cueLog_;
};

// Plays "Button_Press" on its own button when the pointer goes down on it.
class Button_PressAnimation : public engine::Component {
 public:
  void onCreate() override;
  void onPointerDown() override;
  static void reflect(engine::TypeBuilder<Button_PressAnimation>&) {}

 private:
  engine::Animator* animator = nullptr;
};

}  // namespace game
