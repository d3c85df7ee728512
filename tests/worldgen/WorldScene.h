#pragma once
// What the authored world scene (written by tools/scenes) says about the world's rules, read from
// the committed scene file, so that the generator's numbers are checked against the tools' ones.
#include <nlohmann/json.hpp>

#include "ReachCheck.h"

namespace worldgen_test {

const nlohmann::json& worldScene();
// The objects of the world scene's top level with this name.
std::vector<nlohmann::json> sceneObjects(const std::string& name);
// The component of this type on an object.
nlohmann::json componentOf(const nlohmann::json& object, const std::string& type);
// The character's capsule and the jump pads' volume and throw, as the world scene sets them.
SceneRules sceneRules();

}  // namespace worldgen_test
