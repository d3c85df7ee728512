#pragma once
#include <array>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "game/save/SaveFile.h"
#include "game/world/WorldChoice.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class ScriptManager;

// The six renderers of the character model, by the model's child names.
struct CharacterRenderers {
  engine::ComponentRef<engine::MeshRenderer> head;
  std::array<engine::ComponentRef<engine::MeshRenderer>, 3> upperBody;  // left arm, torso, right arm
  std::array<engine::ComponentRef<engine::MeshRenderer>, 2> lowerBody;  // left leg, right leg

  static CharacterRenderers of(engine::GameObject& character);
  // Dresses the model in head colour `headIndex` and body colours `upperIndex` / `lowerIndex`.
  void dress(const class Data_Management& data, int headIndex, int upperIndex, int lowerIndex) const;
};

// The character creator: a name and three colours, stored in the save when Play accepts them;
// Back returns to the main menu keeping nothing.
class PlayerCreation : public engine::Component {
 public:
  engine::ComponentRef<engine::MeshRenderer> head;
  std::array<engine::ComponentRef<engine::MeshRenderer>, 3> upperBody;
  std::array<engine::ComponentRef<engine::MeshRenderer>, 2> lowerBody;

  void onCreate() override;
  void onFrame() override;

  void HeadPlus();
  void UpperBodyPlus();
  void LowerBodyPlus();
  void Play();
  void BackButton();
  // What Play does, into the world chosen: the world scene finds the choice in Data_Management.
  void PlayInto(const world::WorldChoice& chosen);
  bool hasName() const { return !characterName.empty(); }

  static void reflect(engine::TypeBuilder<PlayerCreation>& b) {
    b.op("HeadPlus", &PlayerCreation::HeadPlus).op("UpperBodyPlus", &PlayerCreation::UpperBodyPlus);
    b.op("LowerBodyPlus", &PlayerCreation::LowerBodyPlus).op("Play", &PlayerCreation::Play);
    b.op("BackButton", &PlayerCreation::BackButton);
  }

 private:
  void step(int& index, size_t count);
  // The empty name's refusal: a sound and a shake of the name field.
  void refuseName();
  void showFailedSave();

  int currentHeadNum = 0;
  int currentUpperBodyNum = 0;
  int currentLowerBodyNum = 0;
  std::string characterName;
  ScriptManager* scriptManager = nullptr;
  // A first save that failed, until its message is shown.
  std::optional<Result<void, SaveFileError>> failedSave;
};

// Dresses the world's character as created, shows its name, and the touch buttons on phones.
class Player_GetCreationData : public engine::Component {
 public:
  engine::ComponentRef<engine::MeshRenderer> head;
  std::array<engine::ComponentRef<engine::MeshRenderer>, 3> upperBody;
  std::array<engine::ComponentRef<engine::MeshRenderer>, 2> lowerBody;

  void onStart() override;
  static void reflect(engine::TypeBuilder<Player_GetCreationData>&) {}

 private:
  ScriptManager* scriptManager = nullptr;
};

}  // namespace game
