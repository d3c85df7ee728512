/*
 * Keeps an object's state in step with its world and its place in the hierarchy. Name and tag
 * changes go through the world, which indexes objects by them. The effective active state is
 * cached in each object and pushed down the tree when a flag or a parent changes, while the scene
 * id is read from the root on demand.
 */
#include "engine/core/GameObject.h"

#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, uint32_t slot, uint32_t generation, uint64_t order)
    : world_(world), slot_(slot), generation_(generation), order_(order), transform_(*this) {}

// Components are declared last and so are destroyed first, while the transform still exists.
GameObject::~GameObject() = default;

const std::string& GameObject::untagged() {
  static const std::string tag = "Untagged";
  return tag;
}

void GameObject::setName(std::string name) {
  if (name != this->name()) world_.rename(*this, name);
}

void GameObject::setTag(std::string tag) {
  if (tag != this->tag()) world_.retag(*this, tag);
}

void GameObject::setLayer(int layer) {
  assert(layer >= 0 && layer < 32);
  layer_ = static_cast<uint8_t>(layer);
}

void GameObject::setActive(bool active) {
  if (active == activeSelf_) return;
  activeSelf_ = active;
  const Transform* parent = transform_.parent();
  refreshActive(!parent || parent->gameObject().activeInHierarchy());
}

void GameObject::onParentChanged() {
  const Transform* parent = transform_.parent();
  refreshActive(!parent || parent->gameObject().activeInHierarchy());
}

// An unchanged result ends the walk, since descendants depend on this object only through it:
// setActive(true) under an inactive parent sets the flag and goes no further.
void GameObject::refreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (awake_) world_.activityChanged(*this, now);
  // Hooks above may re-parent children; walk a copy.
  const std::vector<Transform*> children = transform_.children();
  // Passes the member, not `now`, because a hook may have switched this object again.
  for (Transform* child : children) child->gameObject().refreshActive(activeInHierarchy_);
}

int GameObject::sceneId() const {
  const Transform* t = &transform_;
  while (t->parent()) t = t->parent();
  return t->gameObject().sceneId_;
}

Component& GameObject::attach(std::unique_ptr<Component> component, uint32_t hooks) {
  component->object_ = this;
  assert(hooks <= UINT8_MAX);
  component->hooks_ = static_cast<uint8_t>(hooks);
  components_.push_back(std::move(component));
  // Refers to the component itself, not its list entry, so it survives the list growing during the
  // call below.
  Component& c = *components_.back();
  world_.componentAttached(c);
  return c;
}

Component* GameObject::getComponent(std::string_view typeName) const {
  // Entries can be null while the list is being destroyed.
  for (auto& c : components_)
    if (c && c->typeName() == typeName) return c.get();
  return nullptr;
}

// ObjectRef lives here: it needs the world's slot table.
ObjectRef::ObjectRef(const GameObject* object)
    : world_(object ? &object->world() : nullptr),
      slot_(object ? object->slot() : 0),
      generation_(object ? object->generation() : 0) {}

GameObject* ObjectRef::get() const { return world_ ? world_->resolve(slot_, generation_) : nullptr; }

}  // namespace engine
