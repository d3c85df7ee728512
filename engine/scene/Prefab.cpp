#include "engine/scene/Prefab.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/scene/ObjectBuilder.h"

namespace engine {

namespace {

// nlohmann reports the byte after the fault (1-based, and past the end for a truncated text);
// authors want a line and column.
std::string lineAndColumn(const std::string& text, size_t byte) {
  const size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
  size_t line = 1, column = 1;
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return std::to_string(line) + ":" + std::to_string(column);
}

}  // namespace

Json readJsonFile(const std::filesystem::path& file) { return parseJsonText(readContentText(file), file.string()); }

Json parseJsonText(const std::string& text, const std::string& source) {
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) throw ContentError(source + ": the file is empty");
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    throw ContentError(source + ":" + lineAndColumn(text, e.byte) + ": malformed JSON: " + e.what());
  } catch (const Json::exception& e) {
    // A number too large for a double ("1e999") is reported apart from the syntax errors.
    throw ContentError(source + ": malformed JSON: " + e.what());
  }
}

void checkTemplate(Engine& engine, Resources* resources, const Json& description, const std::string& file) {
  ObjectBuilder check(engine, resources, file);
  try {
    check.build(description);
    check.finish();
  } catch (...) {
    check.discardAll();
    throw;
  }
  check.discardAll();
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
    auto prefab = std::make_shared<Prefab>(std::make_shared<const Json>(readJsonFile(r.file)), r.file.string());
    checkTemplate(engine, &r.resources, prefab->description(), r.file.string());
    return prefab;
  });
}

}  // namespace engine
