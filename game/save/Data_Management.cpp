#include "game/save/Data_Management.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/render/Material.h"
#include "engine/runtime/Systems.h"
#include "engine/scene/Resources.h"

namespace game {

SaveFile Data_Management::saveFile() const {
  return SaveFile(systems().files, systems().platform.dataDirectory().string());
}

void Data_Management::onCreate() {
  Load();
  switch (systems().platform.kind()) {
    case engine::PlatformKind::phone: onMobile = true; break;
    case engine::PlatformKind::desktop:
    case engine::PlatformKind::editor:
    case engine::PlatformKind::web: onMobile = false; break;
  }
  auto& resources = systems().resources;
  headColours = resources.loadAll<engine::Material>("PlayerMaterials/Head");
  bodyColours = resources.loadAll<engine::Material>("PlayerMaterials/Body");
}

// Development aid: where the save lives, only inside the authoring environment.
void Data_Management::onFrame() {
  if (!systems().platform.isEditor()) return;
  if (!systems().input.keyDown(engine::Key::O) || !SaveExists()) return;
  systems().log.info("Saved Data Location: " + systems().platform.dataDirectory().string());
}

// A save that is missing, or cannot be read, gives way to its backup when that is whole.
void Data_Management::Load() {
  const SaveFile file = saveFile();
  if (file.exists()) {
    auto record = file.read();
    if (record) {
      mirror() = *record;
      return;
    }
    const bool vanished = record.error().kind == SaveFileError::Kind::missing;
    if (!vanished && !setAsideUnusable(file, record.error())) return;
  }
  loadBackup(file);
}

// A save that cannot be read (damaged, or refused by the system) is set aside, never
// overwritten, and the game starts from its backup or afresh. False when it could not be moved.
bool Data_Management::setAsideUnusable(const SaveFile& file, const SaveFileError& why) {
  systems().log.error("the save could not be loaded: " + why.message);
  ResetActiveSave();
  if (auto moved = file.moveAsideDamaged(); !moved) {
    systems().log.error(moved.error().message);
    saveUnusable = true;
    return false;
  }
  systems().log.warning("the unusable save was kept as " + file.damagedPath());
  return true;
}

void Data_Management::loadBackup(const SaveFile& file) {
  if (!file.backupExists()) return;
  auto restored = file.restoreBackup();
  if (!restored) {
    systems().log.error("the backup could not be loaded: " + restored.error().message);
    return;
  }
  mirror() = *restored;
  systems().log.warning("the save was missing or unusable; loaded its backup " + file.backupPath());
}

Result<void, SaveFileError> Data_Management::Save() {
  auto written = saveFile().write(mirror());
  if (!written) {
    systems().log.error("the game could not be saved: " + written.error().message);
    return written;
  }
  saveUnusable = false;
  return written;
}

std::optional<Result<void, SaveFileError>> Data_Management::SaveOutcome(const Result<void, SaveFileError>& saved) {
  if (!saved) return saved;
  auto stored = saveFile().lasting();
  if (stored && !*stored) systems().log.error("the game could not be saved: " + stored->error().message);
  return stored;
}

bool Data_Management::SaveExists() const { return !saveUnusable && saveFile().exists(); }

void Data_Management::DeleteData() {
  if (SaveExists())
    if (auto removed = saveFile().remove(); !removed) systems().log.error(removed.error().message);
  ResetActiveSave();
}

void Data_Management::ResetActiveSave() { mirror() = PlayerData{}; }

}  // namespace game
