#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "game/save/SaveFile.h"

namespace game {

class ScriptManager;

// The world's save window: open it, confirm to gather and save, or cancel. The saved message
// says whether the save was written; it never claims a save that failed.
class SaveButton : public engine::Component {
 public:
  void onCreate() override;

  void SaveMenu();
  void YesButton();
  void NoButton();

  static void reflect(engine::TypeBuilder<SaveButton>& b) {
    b.op("SaveMenu", &SaveButton::SaveMenu).op("YesButton", &SaveButton::YesButton).op("NoButton", &SaveButton::NoButton);
  }

  // What the saved message says after a save with this outcome.
  static std::string messageFor(const Result<void, SaveFileError>& saved);

 private:
  engine::Routine reportSave(Result<void, SaveFileError> saved);
  void showSavedMessage(const Result<void, SaveFileError>& saved);

  ScriptManager* scriptManager = nullptr;
};

}  // namespace game
