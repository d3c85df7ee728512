#include "engine/scene/Prefab.h"

#include <fstream>
#include <sstream>

#include "engine/scene/ObjectBuilder.h"

namespace engine {

Json readJsonFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(file.string() + ": cannot be opened");
  std::stringstream text;
  text << in.rdbuf();
  try {
    return Json::parse(text.str());
  } catch (const Json::parse_error& e) {
    // nlohmann reports a byte offset; turn it into a line and column for authors.
    const std::string s = text.str();
    size_t line = 1, column = 1;
    for (size_t i = 0; i < std::min<size_t>(e.byte, s.size()) - (e.byte > 0 ? 1 : 0); ++i) {
      if (s[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    throw ContentError(file.string() + ":" + std::to_string(line) + ":" + std::to_string(column) +
                       ": malformed JSON: " + e.what());
  }
}

GameObject& instantiate(Engine& engine, const Prefab& prefab, const Vec3& position, const Quat& rotation,
                        Transform* parent) {
  ObjectBuilder builder(engine, engine.find<Resources>(), prefab.file());
  GameObject* object = nullptr;
  try {
    object = &builder.build(prefab.description(), parent);
    builder.finish();
  } catch (...) {
    builder.discardAll();
    throw;
  }
  object->setName(object->name() + "(Clone)");
  object->transform().setPosition(position);
  object->transform().setRotation(rotation);
  engine.world().awaken(*object);
  return *object;
}

void installPrefabLoader(Engine& engine, Resources& resources) {
  resources.addLoader<Prefab>(".prefab.json", [&engine](const Resources::Request& r) {
    auto prefab = std::make_shared<Prefab>(readJsonFile(r.file), r.file.string());
    ObjectBuilder check(engine, &r.resources, r.file.string());
    try {
      check.build(prefab->description());
      check.finish();
    } catch (...) {
      check.discardAll();
      throw;
    }
    check.discardAll();
    return prefab;
  });
}

}  // namespace engine
