#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "game/save/SaveFile.h"

namespace game {

class ScriptManager;

// The world's save window: open it, confirm to gather and save, or cancel; the saved message
// (SavedMessage.h) then says how the save went.
class SaveButton : public engine::Component {
 public:
  void onCreate() override;

  void SaveMenu();
  void YesButton();
  void NoButton();

  static void reflect(engine::TypeBuilder<SaveButton>& b) {
    b.op("SaveMenu", &SaveButton::SaveMenu).op("YesButton", &SaveButton::YesButton).op("NoButton", &SaveButton::NoButton);
  }

 private:
  engine::Routine reportSave(Result<void, SaveFileError> saved);

  ScriptManager* scriptManager = nullptr;
};

}  // namespace game
