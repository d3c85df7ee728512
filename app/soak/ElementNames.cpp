/*
 * Walks the scene and prefab files under the content directory and gathers the names of objects a
 * player could press. Each object is tested by its name and its components, then its children are
 * searched the same way. The names go into one set shared by both passes, which drops repeats and
 * leaves them sorted.
 */
#include "app/soak/ElementNames.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"

namespace app {

namespace {

using nlohmann::json;

constexpr const char* elementPrefix = "UI_";
constexpr const char* pressableTypes[] = {"Button", "InputField", "EventTrigger"};

// One matching component is enough; an object without a components array takes no presses.
bool takesPresses(const json& object) {
  if (!object.contains("components") || !object["components"].is_array()) return false;
  for (const json& component : object["components"]) {
    const std::string type = component.value("type", "");
    if (std::find(std::begin(pressableTypes), std::end(pressableTypes), type) != std::end(pressableTypes)) return true;
  }
  return false;
}

void collect(const json& object, std::set<std::string>& names) {
  if (!object.is_object()) return;
  const std::string name = object.contains("name") && object["name"].is_string() ? object["name"].get<std::string>() : "";
  if (!name.empty() && (name.starts_with(elementPrefix) || takesPresses(object))) names.insert(name);
  // Goes down even when the object itself did not count, so a button inside a plain panel is
  // found.
  if (object.contains("children") && object["children"].is_array())
    for (const json& child : object["children"]) collect(child, names);
}

std::vector<std::filesystem::path> filesEndingIn(const std::filesystem::path& directory, const std::string& suffix) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // The error_code overload does not throw on a missing directory: the loop is skipped and the
  // list comes back empty.
  for (auto it = std::filesystem::recursive_directory_iterator(directory, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file() && it->path().filename().string().ends_with(suffix)) files.push_back(it->path());
  // Directory order is unspecified; sorting fixes which unreadable file is reported first.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

std::vector<std::string> discoverElementNames(const std::filesystem::path& contentDirectory) {
  std::set<std::string> names;
  for (const auto& file : filesEndingIn(contentDirectory / "Scenes", ".scene.json")) {
    const json scene = engine::readJsonFile(file);
    for (const json& object : engine::sceneObjects(scene, file.string())) collect(object, names);
  }
  for (const auto& file : filesEndingIn(contentDirectory / "Resources" / "Prefabs", ".prefab.json"))
    collect(engine::readJsonFile(file), names);
  return {names.begin(), names.end()};
}

}  // namespace app
