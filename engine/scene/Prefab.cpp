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

// Depth of arrays and objects past which a text is refused before it is parsed. The parser
// itself keeps its own stack, but every later walk over the value (copying, comparing, printing,
// reading objects and their children) recurses; scenes and templates nest their objects at most
// ObjectBuilder::maxNesting deep, two JSON levels each.
constexpr size_t maxJsonDepth = 4 * ObjectBuilder::maxNesting;

// The byte (1-based, as nlohmann counts) that opens the first array or object nested deeper than
// maxJsonDepth, or 0. Brackets inside strings do not count.
size_t tooDeepAt(const std::string& text) {
  size_t depth = 0;
  bool inString = false, escaped = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxJsonDepth) return i + 1;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return 0;
}

}  // namespace

Json readJsonFile(const std::filesystem::path& file) { return parseJsonText(readContentText(file), file.string()); }

Json parseJsonText(const std::string& text, const std::string& source) {
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) throw ContentError(source + ": the file is empty");
  if (const size_t at = tooDeepAt(text))
    throw ContentError(source + ":" + lineAndColumn(text, at) + ": arrays and objects nest more than " +
                       std::to_string(maxJsonDepth) + " deep");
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
  int depth = 0;
  for (const Transform* t = parent; t; t = t->parent()) ++depth;
  ObjectBuilder builder(engine, engine.find<Resources>(), prefab.file(), depth);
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
