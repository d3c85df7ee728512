#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FieldRead.h"
#include "engine/scene/Resources.h"

namespace engine {

class Prefab;

// Builds objects from their file description:
//   {"name": "Lamp", "tag": "Light", "layer": 0, "active": true,
//    "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "Light", "intensity": 0.8}],
//    "children": [ ... ]}
// or an instance of a template: {"prefab": "Prefabs/Block", "name": ..., "position": ...,
//    "set": {"ComponentType": {"field": value}}} (own keys override the template's root).
// Objects are created but not awakened; the caller awakens them once all exist and every
// reference is resolved. Any fault throws ContentError naming file, object and key.
//
// Objects nest at most maxNesting deep, the objects of the templates they instantiate included,
// and a template may not include itself, directly or through others: every walk over a
// hierarchy (building, waking, destroying, laying out) recurses, and must not run out of stack.
class ObjectBuilder {
  struct TransparentHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

 public:
  static constexpr int maxNesting = 256;

  // `depth`: how deep the objects built hang, 0 for roots (a template instantiated inside
  // another file's object builds below that object's depth).
  ObjectBuilder(Engine& engine, Resources* resources, std::string file, int depth = 0);

  GameObject& build(const Json& desc, Transform* parent = nullptr);
  // A root made as {"prefab": ..., "name": name, "position": position, "set": set} makes it,
  // without a description of its own: for objects a file gives as data (a scene's blocks).
  GameObject& buildInstance(const Prefab& prefab, std::string name, const Vec3& position, const Json& set);
  // Resolves object references against the objects built so far (paths from their roots).
  void finish();
  // Destroys, without hooks, everything built (after a failure).
  void discardAll();
  const std::vector<GameObject*>& roots() const { return roots_; }

 private:
  GameObject& buildPlain(const Json& desc, Transform* parent, const std::string& path, int depth);
  GameObject& buildInstance(const Json& desc, Transform* parent, const std::string& path, int depth);
  void buildChildren(const Json& children, GameObject& parent, const std::string& path, int depth);
  void checkDepth(const std::string& path, int depth);
  std::shared_ptr<Prefab> loadTemplate(const Json& desc);
  void applyObjectKeys(GameObject& object, const Json& desc);
  void addComponents(GameObject& object, const Json& list);
  void applyFields(Component& component, const TypeInfo& info, const Json& fields);
  void applyOverrides(GameObject& object, const Json& set);
  GameObject* resolvePath(std::string_view path);
  void indexRoots();

  Engine& engine_;
  Resources* resources_;
  ReadContext ctx_;
  int depth_;
  std::vector<GameObject*> roots_;
  std::vector<ObjectRef> built_;
  // Roots by name, so that resolving a path looks at the roots of its first name only (a scene of
  // blocks has a million roots): the first and last root of each name, and per root the next
  // one of its name. Covers roots_ up to `indexedRoots_`.
  struct NamedRoots {
    uint32_t first, last;
  };
  static constexpr uint32_t noRoot = UINT32_MAX;
  std::unordered_map<std::string, NamedRoots, TransparentHash, std::equal_to<>> rootsByName_;
  std::vector<uint32_t> nextRoot_;
  size_t indexedRoots_ = 0;
};

}  // namespace engine
