#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "game/save/PlayerData.h"
#include "game/save/SaveFile.h"
#include "game/world/WorldChoice.h"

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
  // The world the character creator chose, kept for the world scene, and the world that scene
  // entered for it. Neither is part of the save record.
  world::WorldChoice worldChoice;
  world::WorldChoice enteredWorld;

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

  // What the player should hear about the save the game found at start (a damaged save, the
  // backup loaded in its place), once: empty after the first call, and when all was well.
  std::string takeLoadNotice() { return std::exchange(loadNotice, {}); }

  static void reflect(engine::TypeBuilder<Data_Management>& b) { b.field("onMobile", &Data_Management::onMobile); }

 private:
  void ResetActiveSave();
  SaveFile saveFile() const;
  PlayerData& mirror() { return *this; }
  bool setAsideUnusable(const SaveFile& file, const SaveFileError& why);
  // True when the backup is in the mirror; `restore` makes it the save again too.
  bool loadBackup(const SaveFile& file, bool restore);
  void noteUnusableSave(const SaveFileError& why, bool setAside, bool backupLoaded);

  // A save that could be neither read nor moved aside: it counts as no save, so the menu
  // offers a new game only and deletes nothing, until a save replaces it.
  bool saveUnusable = false;
  // The backup is in the mirror but could not be made the save again: it counts as the save
  // until a save or a delete.
  bool backupInMirrorOnly = false;
  std::string loadNotice;
};

}  // namespace game
