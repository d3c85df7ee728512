#pragma once
// settings.json in the data directory, through the files service: read at start-up, written
// whole on each change by way of a temporary file renamed over it, so that a crash or power cut
// leaves the old settings or the new ones, never half of either.
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "game/settings/Settings.h"

namespace game::settings {

struct Loaded {
  Settings settings;
  // What the player should know from the log: a file set aside, values repaired. Empty when the
  // file was read as it stood, or was not there.
  std::vector<std::string> warnings;
};

class SettingsFile {
 public:
  SettingsFile(engine::Files& files, const std::string& dataDirectory);

  const std::string& path() const { return path_; }
  std::string setAsidePath() const;

  // The settings on file; the defaults when there is none. A file that is not JSON, is not a
  // settings file of ours, or cannot be read is moved aside (to setAsidePath()), and the
  // defaults are used.
  Loaded load();
  // "" when written, else what failed.
  std::string save(const Settings& settings);

 private:
  std::string setAside(const std::string& why);

  engine::Files& files_;
  std::string directory_;
  std::string path_;
};

}  // namespace game::settings
