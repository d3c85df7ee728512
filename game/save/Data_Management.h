#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "game/save/PlayerData.h"
#include "game/save/SaveFile.h"

namespace engine {
class Material;
}

namespace game {

// The save mirror and the save file. The 71 mirror fields are PlayerData's own members, under
// the same names, so the mirror and the record cannot drift apart.
class Data_Management : public engine::Component, public PlayerData {
 public:
  std::vector<std::shared_ptr<engine::Material>> headColours;
  std::vector<std::shared_ptr<engine::Material>> bodyColours;
  bool onMobile = false;

  void onCreate() override;
  void onFrame() override;

  void Load();
  // Writes the mirror to the save file; a failure is logged and returned, the old save kept.
  Result<void, SaveFileError> Save();
  // How a save that returned `saved` went, once it lasts: its own failure, or whether it
  // reached lasting storage, which a browser page knows only a frame or more after Save
  // returns (nothing until then). A failure of the write-back is logged.
  std::optional<Result<void, SaveFileError>> SaveOutcome(const Result<void, SaveFileError>& saved);
  bool SaveExists() const;
  void DeleteData();
  // Gathers the character's inventory, position and health into the mirror, then saves.
  Result<void, SaveFileError> SaveFunctions();

  static void reflect(engine::TypeBuilder<Data_Management>& b) { b.field("onMobile", &Data_Management::onMobile); }

 private:
  void ResetActiveSave();
  SaveFile saveFile() const;
  PlayerData& mirror() { return *this; }
  bool setAsideUnusable(const SaveFile& file, const SaveFileError& why);
  void loadBackup(const SaveFile& file);

  // A save that could be neither read nor moved aside: it counts as no save, so the menu
  // offers a new game only and deletes nothing, until a save replaces it.
  bool saveUnusable = false;
};

}  // namespace game
