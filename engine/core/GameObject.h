#pragma once
#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentList.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectIndex.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

// A named scene object: tag, layer, active flag, transform, and the components it owns.
class GameObject {
 public:
  // Made by the world, which files it under its name and tag.
  GameObject(World& world, uint32_t slot, uint32_t generation, uint64_t order);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  ObjectRef ref() const { return ObjectRef(this); }

  // Names and tags are shared by the objects that have them (a world of blocks has a few).
  const std::string& name() const { return *nameLinks_.entry->key; }
  void setName(std::string name);
  const std::string& tag() const { return tagLinks_ ? *tagLinks_->entry->key : untagged(); }
  // The tag of objects never tagged otherwise.
  static const std::string& untagged();
  void setTag(std::string tag);
  int layer() const { return layer_; }
  void setLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  bool isDestroyed() const { return destroyed_; }

  // Scene the object belongs to (its root's); carried objects belong to no loaded scene.
  int sceneId() const;
  void setSceneId(int id) { sceneId_ = id; }

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attach(std::move(component), hooksOf<T>());
    return ref;
  }
  // Adds a component made elsewhere (by the type registry); `hooks` as from hooksOf<T>().
  Component& attach(std::unique_ptr<Component> component, uint32_t hooks);

  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> found;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    return found;
  }
  // Depth first through this object and its descendants; inactive ones only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  Component* getComponent(std::string_view typeName) const;
  const ComponentList& components() const { return components_; }

  // Internal to the engine.
  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }
  uint64_t order() const { return order_; }
  bool awake() const { return awake_; }
  void onParentChanged();

 private:
  friend class World;
  void refreshActive(bool parentActive);

  // The places that the world's indices keep in the object.
  static IndexLinks& nameLinksOf(GameObject& object) { return object.nameLinks_; }
  static IndexLinks& tagLinksOf(GameObject& object) {
    assert(object.tagLinks_);
    return *object.tagLinks_;
  }

  // A world of blocks holds a million of these: fields are ordered and sized to pack.
  World& world_;
  // Places in the world's indices by name and by tag; untagged objects (most) are in no tag's
  // and hold no place for one.
  IndexLinks nameLinks_;
  std::unique_ptr<IndexLinks> tagLinks_;
  uint8_t layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool releasing_ = false;  // being freed by the world this instant
  bool awake_ = false;      // set once the builder is done; hooks run only from then on
  uint32_t orderIndex_ = 0;  // place in the world's creation-order list
  int sceneId_ = 0;
  uint32_t slot_;
  uint32_t generation_;
  uint64_t order_;
  Transform transform_;
  ComponentList components_;
};

}  // namespace engine
