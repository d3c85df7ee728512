/*
 * Parses the authored scene once and finds objects by name and components by type in it, from
 * which sceneRules takes the reach simulation's numbers.
 */
#include "WorldScene.h"

#include <fstream>
#include <stdexcept>

namespace worldgen_test {

// A parse that throws leaves the static unset, so the next call reads the file again.
const nlohmann::json& worldScene() {
  static const nlohmann::json scene = [] {
    const std::string path = std::string(BLOCKSIDE_CONTENT_DIR) + "/Scenes/Scene_World_01.scene.json";
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    return nlohmann::json::parse(in);
  }();
  return scene;
}

// Copies in file order; no match gives an empty vector, on which sceneRules' at(0) throws.
std::vector<nlohmann::json> sceneObjects(const std::string& name) {
  std::vector<nlohmann::json> out;
  for (const auto& object : worldScene().at("objects")) {
    if (object.value("name", "") == name) out.push_back(object);
  }
  return out;
}

nlohmann::json componentOf(const nlohmann::json& object, const std::string& type) {
  for (const auto& component : object.at("components")) {
    if (component.at("type") == type) return component;
  }
  throw std::runtime_error(object.value("name", "?") + " has no " + type);
}

SceneRules sceneRules() {
  const auto controller = componentOf(sceneObjects("Character").at(0), "CharacterController");
  // The first pad's volume and throw stand for every pad's.
  const auto pad = sceneObjects("JumpPad").at(0);
  const auto volume = componentOf(pad, "BoxCollider");
  const double halfHeight = volume.at("size")[1].get<double>() / 2, centre = volume.at("centre")[1].get<double>();
  SceneRules rules;
  rules.halfWidth = controller.at("radius").get<double>();
  rules.height = controller.at("height").get<double>();
  rules.padHalfWidth = volume.at("size")[0].get<double>() / 2;
  // Collider sizes are full extents, so a height of 1 centred at 0.5 spans 0 to 1.
  rules.padBottom = centre - halfHeight;
  rules.padTop = centre + halfHeight;
  rules.padBounce = componentOf(pad, "JumpPadInfo").at("bounceHeight").get<double>();
  return rules;
}

}  // namespace worldgen_test
