#pragma once
#include <cstdint>

namespace engine {

class GameObject;
class World;

// A weak reference to a scene object: empty once the object is destroyed (at the end of the
// frame of its destruction), so holders never see a dangling pointer.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(const GameObject* object);  // NOLINT: implicit, a ref is taken wherever an object is at hand
  GameObject* get() const;
  GameObject* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ObjectRef& o) const { return world_ == o.world_ && slot_ == o.slot_ && generation_ == o.generation_; }

 private:
  World* world_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// A weak reference to a component: empty once its object is gone.
template <class T>
class ComponentRef {
 public:
  ComponentRef() = default;
  ComponentRef(T* component) : object_(component ? &component->gameObject() : nullptr), component_(component) {}  // NOLINT
  T* get() const { return object_ ? component_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ComponentRef& o) const { return get() == o.get(); }

 private:
  ObjectRef object_;
  T* component_ = nullptr;
};

}  // namespace engine
