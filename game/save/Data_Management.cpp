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
  LoadWorld();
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

namespace {

// What the main menu tells the player, in the player's words: the log has the details.
const char* const backupLoadedNotice = "so the game loaded the one before it.";
const char* const noBackupNotice = "and there was no older one to load.";
const char* const keptAsideNotice = " It has been kept aside, so you can start a new game.";
const char* const notSetAsideNotice = " It could not be moved out of the way.";

std::string whatWentWrong(const SaveFileError& why) {
  return why.kind == SaveFileError::Kind::damaged ? "Your last save was damaged, " : "Your last save could not be read, ";
}

}  // namespace

// A save that is missing, or cannot be read, gives way to its backup when that is whole. A
// save that cannot be set aside stays where it is: the backup then lives in the mirror only,
// never copied over it.
void Data_Management::Load() {
  const SaveFile file = saveFile();
  if (!file.exists()) {
    if (loadBackup(file, true)) loadNotice = std::string("Your last save was missing, ") + backupLoadedNotice;
    return;
  }
  auto record = file.read();
  if (record) {
    mirror() = *record;
    return;
  }
  if (record.error().kind == SaveFileError::Kind::missing) {
    loadBackup(file, true);
    return;
  }
  const bool setAside = setAsideUnusable(file, record.error());
  const bool backupLoaded = loadBackup(file, setAside);
  saveUnusable = !setAside && !backupLoaded;
  noteUnusableSave(record.error(), setAside, backupLoaded);
}

// A save that cannot be read (damaged, or refused by the system) is set aside, never
// overwritten, and the game starts from its backup or afresh. False when it could not be moved.
bool Data_Management::setAsideUnusable(const SaveFile& file, const SaveFileError& why) {
  systems().log.error("the save could not be loaded: " + why.message);
  ResetActiveSave();
  if (auto moved = file.moveAsideDamaged(); !moved) {
    systems().log.error(moved.error().message);
    return false;
  }
  systems().log.warning("the unusable save was kept as " + file.damagedPath());
  return true;
}

bool Data_Management::loadBackup(const SaveFile& file, bool restore) {
  if (!file.backupExists()) return false;
  auto record = restore ? file.restoreBackup() : file.readBackup();
  if (!record && record.error().kind != SaveFileError::Kind::io) {
    systems().log.error("the backup could not be loaded: " + record.error().message);
    return false;
  }
  if (!record) {
    // Read but not restored (a read-only folder, a full disk): the player plays on from it.
    auto read = file.readBackup();
    if (!read) {
      systems().log.error("the backup could not be loaded: " + read.error().message);
      return false;
    }
    systems().log.error(record.error().message);
    record = std::move(read);
  }
  mirror() = *record;
  backupInMirrorOnly = !restore || !file.exists();
  systems().log.warning("the save was missing or unusable; loaded its backup " + file.backupPath());
  return true;
}

void Data_Management::noteUnusableSave(const SaveFileError& why, bool setAside, bool backupLoaded) {
  loadNotice = whatWentWrong(why) + (backupLoaded ? backupLoadedNotice : noBackupNotice);
  if (!setAside) loadNotice += notSetAsideNotice;
  else if (!backupLoaded) loadNotice += keptAsideNotice;
}

world::WorldFolder& Data_Management::WorldFolder() {
  if (!worldFolder) worldFolder = std::make_unique<world::WorldFolder>(systems().files, systems().platform.dataDirectory().string());
  return *worldFolder;
}

namespace {

engine::Failure<SaveFileError> worldFault(const world::WorldFolderError& e) {
  return engine::Failure{SaveFileError{SaveFileError::Kind::io, e.message, std::nullopt}};
}

const char* const lostChunksNotice = "Part of your world could not be read: it has been made afresh, without the building done there.";

}  // namespace

// The world a save was made in comes back with it. A chunk file that cannot be read was set
// aside by the folder; its chunks come from the seed again, and the player hears of it with the
// save's own notices.
void Data_Management::LoadWorld() {
  worldEdits.reset();
  std::optional<std::uint64_t> saveDigest;
  if (SaveExists())
    if (auto digest = SaveFile::digestOf(mirror())) saveDigest = *digest;
  auto loaded = WorldFolder().load(saveDigest);
  if (!loaded) {
    if (loaded.error().kind != world::WorldFolderError::Kind::missing) {
      systems().log.error("the world could not be loaded: " + loaded.error().message);
      loadNotice += (loadNotice.empty() ? "" : " ") + std::string(lostChunksNotice);
    }
    return;
  }
  for (const std::string& problem : loaded->problems) systems().log.warning("the world folder: " + problem);
  if (!loaded->lostChunks.empty()) loadNotice += (loadNotice.empty() ? "" : " ") + std::string(lostChunksNotice);
  worldChoice = world::WorldChoice::generated(loaded->edits.world.seed, loaded->edits.world.size);
  worldEdits = std::move(loaded->edits);
}

Result<void, SaveFileError> Data_Management::BeginWorld(const world::WorldChoice& chosen, std::vector<engine::BlockLook> legend) {
  worldEdits.reset();
  if (chosen.kind != world::WorldChoice::Kind::generated) {
    if (auto removed = WorldFolder().remove(); !removed) return worldFault(removed.error());
    return {};
  }
  const world::GeneratedWorld made{chosen.seed, chosen.size};
  if (auto created = WorldFolder().create(made, legend); !created) return worldFault(created.error());
  worldEdits = world::WorldEdits{made, std::move(legend), {}, {}};
  return {};
}

Result<void, SaveFileError> Data_Management::Save() {
  auto written = saveFile().write(mirror());
  if (!written) {
    systems().log.error("the game could not be saved: " + written.error().message);
    return written;
  }
  saveUnusable = false;
  backupInMirrorOnly = false;
  return written;
}

std::optional<Result<void, SaveFileError>> Data_Management::SaveOutcome(const Result<void, SaveFileError>& saved) {
  if (!saved) return saved;
  auto stored = saveFile().lasting();
  if (stored && !*stored) systems().log.error("the game could not be saved: " + stored->error().message);
  return stored;
}

bool Data_Management::SaveExists() const { return backupInMirrorOnly || (!saveUnusable && saveFile().exists()); }

void Data_Management::DeleteData() {
  if (SaveExists())
    if (auto removed = saveFile().remove(); !removed) systems().log.error(removed.error().message);
  if (auto removed = WorldFolder().remove(); !removed) systems().log.error(removed.error().message);
  worldEdits.reset();
  backupInMirrorOnly = false;
  ResetActiveSave();
}

void Data_Management::ResetActiveSave() { mirror() = PlayerData{}; }

}  // namespace game
