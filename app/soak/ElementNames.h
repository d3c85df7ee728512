#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace app {

// The names of the UI elements a player can press, as the content names them: every object of
// a scene (content/Scenes/*.scene.json) or template (content/Resources/Prefabs) that is named
// "UI_..." (the names scripts press) or carries a component that takes presses (a Button,
// InputField or EventTrigger). Sorted, each once. Throws engine::ContentError on a file that
// does not read.
std::vector<std::string> discoverElementNames(const std::filesystem::path& contentDirectory);

}  // namespace app
