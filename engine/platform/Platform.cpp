/*
 * Converts platform kinds to names and back through one table, and chooses the data directory from
 * the environment.
 */
#include "engine/platform/Platform.h"

#include <cstdlib>

namespace engine {

namespace {
// Indexed by the enum's value, so the order must match PlatformKind: "phone" at 2 is
// PlatformKind::phone.
constexpr std::string_view kindNames[] = {"desktop", "editor", "phone", "web"};
}

std::optional<PlatformKind> platformKindFromName(std::string_view name) {
  for (size_t i = 0; i < std::size(kindNames); ++i)
    if (kindNames[i] == name) return static_cast<PlatformKind>(i);
  return std::nullopt;
}

std::string_view platformKindName(PlatformKind kind) { return kindNames[static_cast<size_t>(kind)]; }

std::filesystem::path defaultDataDirectory() {
  // XDG says relative values are to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "blockside";
  // An empty HOME counts as unset, leaving the current directory as the last resort.
  if (const char* home = std::getenv("HOME"); home && home[0]) return std::filesystem::path(home) / ".local/share/blockside";
  return std::filesystem::current_path() / "blockside-data";
}

}  // namespace engine
