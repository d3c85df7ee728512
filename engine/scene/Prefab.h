#pragma once
#include "engine/core/Engine.h"
#include "engine/core/FieldRead.h"
#include "engine/scene/Resources.h"

namespace engine {

// An object template: a stored object description, checked when loaded, built on instantiate.
class Prefab : public Resource {
 public:
  Prefab(std::shared_ptr<const Json> description, std::string file)
      : description_(std::move(description)), file_(std::move(file)) {}
  const Json& description() const { return *description_; }
  const std::string& file() const { return file_; }

 private:
  std::shared_ptr<const Json> description_;  // shared, so that this header needs no JSON library
  std::string file_;
};

// Makes a live copy of the template at a position and rotation, named as copies are
// ("Block(Clone)"); its components' onCreate runs before this returns.
GameObject& instantiate(Engine& engine, const Prefab& prefab, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);

// Registers ".prefab.json" templates with the store. Each template is built once, unawakened,
// and discarded, so that a faulty template is reported when loaded, not when first used.
void installPrefabLoader(Engine& engine, Resources& resources);

// Reads a JSON file, reporting a parse error with file, line and column.
Json readJsonFile(const std::filesystem::path& file);
// The same for a text already read; `source` names it in messages.
Json parseJsonText(const std::string& text, const std::string& source);

// Builds a template's description unawakened and discards it: a faulty template throws
// ContentError naming `file`, the object and the key.
void checkTemplate(Engine& engine, Resources* resources, const Json& description, const std::string& file);

}  // namespace engine
