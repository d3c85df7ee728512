/*
 * Loads and saves the settings file through the files service. Loading passes the bytes through a
 * size limit, a JSON parse and the format tag before their values are read; failing one of these
 * moves the file aside and leaves the defaults in the result. Faults come back as text for the
 * caller to log.
 */
#include "game/settings/SettingsFile.h"

#include "engine/platform/FileReplacement.h"
#include "game/settings/Names.h"

namespace game::settings {

using nlohmann::json;

namespace {

// Far more than any settings file of ours: a bigger file is not one.
constexpr std::size_t maxFileBytes = 64 * 1024;

}  // namespace

SettingsFile::SettingsFile(engine::Files& files, const std::string& dataDirectory)
    : files_(files), directory_(dataDirectory), path_(dataDirectory + "/" + std::string(names::fileName)) {}

std::string SettingsFile::setAsidePath() const { return path_ + std::string(names::setAsideSuffix); }

// Returns one warning whatever the outcome: if the rename fails the file stays where it was and
// the reason is appended. The directory is synced after the rename so that the new name survives a
// power cut.
std::string SettingsFile::setAside(const std::string& why) {
  std::string warning = path_ + ": " + why + "; the default settings are used";
  if (auto moved = files_.rename(path_, setAsidePath()); !moved) return warning + " (" + moved.error().message + ")";
  warning += ", and the file was kept as " + setAsidePath();
  if (auto synced = files_.syncDirectory(directory_); !synced) warning += " (" + synced.error().message + ")";
  return warning;
}

Loaded SettingsFile::load() {
  Loaded out;
  auto bytes = files_.read(path_, maxFileBytes);
  // No file is the normal first start, so it gives the defaults without a warning.
  if (!bytes && bytes.error().kind == engine::IoError::Kind::missing) return out;
  if (!bytes && bytes.error().kind == engine::IoError::Kind::tooLarge) {
    out.warnings.push_back(setAside("larger than any settings file"));
    return out;
  }
  // Other read errors leave the file in place, since nothing is known of its content.
  if (!bytes) {
    out.warnings.push_back(bytes.error().message + "; the default settings are used");
    return out;
  }
  const std::vector<std::uint8_t>& data = bytes.value();
  // The last argument turns parse exceptions off; bad text yields a discarded value instead.
  const json j = json::parse(data.begin(), data.end(), nullptr, false);
  if (j.is_discarded()) out.warnings.push_back(setAside("not readable as JSON"));
  else if (!isSettingsJson(j)) out.warnings.push_back(setAside("not a Blockside settings file"));
  // Up to here a warning can only mean that the file was set aside, so its JSON must not be used.
  if (!out.warnings.empty()) return out;
  std::vector<std::string> repairs;
  out.settings = fromJson(j, repairs);
  for (const std::string& r : repairs) out.warnings.push_back(path_ + ": " + r);
  return out;
}

std::string SettingsFile::save(const Settings& settings) {
  const std::string text = toJson(settings).dump(2) + "\n";
  // A view into `text`, which has to live until the replacement is done.
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  if (auto replaced = engine::replaceFile(files_, path_, bytes); !replaced) return replaced.error().message;
  return {};
}

}  // namespace game::settings
