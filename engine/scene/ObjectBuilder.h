#pragma once
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FieldRead.h"
#include "engine/scene/Resources.h"

namespace engine {

// Builds objects from their file description:
//   {"name": "Lamp", "tag": "Light", "layer": 0, "active": true,
//    "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "Light", "intensity": 0.8}],
//    "children": [ ... ]}
// or an instance of a template: {"prefab": "Prefabs/Block", "name": ..., "position": ...,
//    "set": {"ComponentType": {"field": value}}} (own keys override the template's root).
// Objects are created but not awakened; the caller awakens them once all exist and every
// reference is resolved. Any fault throws ContentError naming file, object and key.
class ObjectBuilder {
 public:
  ObjectBuilder(Engine& engine, Resources* resources, std::string file);

  GameObject& build(const Json& desc, Transform* parent = nullptr);
  // Resolves object references against the objects built so far (paths from their roots).
  void finish();
  // Destroys, without hooks, everything built (after a failure).
  void discardAll();
  const std::vector<GameObject*>& roots() const { return roots_; }

 private:
  GameObject& buildPlain(const Json& desc, Transform* parent, const std::string& path);
  GameObject& buildInstance(const Json& desc, Transform* parent, const std::string& path);
  void buildChildren(const Json& children, GameObject& parent, const std::string& path);
  void applyObjectKeys(GameObject& object, const Json& desc);
  void addComponents(GameObject& object, const Json& list);
  void applyFields(Component& component, const TypeInfo& info, const Json& fields);
  void applyOverrides(GameObject& object, const Json& set);
  GameObject* resolvePath(std::string_view path) const;

  Engine& engine_;
  Resources* resources_;
  ReadContext ctx_;
  std::vector<GameObject*> roots_;
  std::vector<ObjectRef> built_;
};

}  // namespace engine
