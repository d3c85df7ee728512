#pragma once
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
class Engine;
class GameObject;
class Transform;
class Value;
struct Systems;

// Which optional hooks a component type overrides; the world keeps per-hook lists so that a frame
// costs nothing for the many components without an every-frame hook.
enum HookBits : uint32_t { hookFrame = 1u << 0 };

// Base of every behaviour attached to a scene object.
//
// Lifecycle: onCreate when the object is first active in a live world (for a scene, after every
// object of it exists and its fields are set), onStart once before its first frame, onFrame every
// frame while enabled and active. onEnable/onDisable follow the enabled flag and the object's
// activity (engine modules use them to join and leave their backends); onDestroy runs at the end of
// the frame the object was destroyed in. A disabled component misses onFrame only.
class Component {
 public:
  virtual ~Component() = default;

  virtual void onCreate() {}
  virtual void onStart() {}
  virtual void onFrame() {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  virtual void onPointerDown() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  Engine& engine() const;
  // What game code may use of the engine (engine/runtime/Systems.h).
  const Systems& systems() const;
  std::string_view typeName() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Timed routines owned by this component; the first step runs inside the call.
  RoutineHandle startRoutine(Routine routine);
  // Starts a routine registered for this component's type under `name`, with one argument.
  RoutineHandle startRoutine(std::string_view name, const Value& argument);
  void stopRoutine(RoutineHandle handle);
  void stopRoutine(std::string_view name);
  void stopAllRoutines();

 private:
  friend class GameObject;
  friend class World;
  GameObject* object_ = nullptr;
  uint8_t hooks_ = 0;  // HookBits
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;  // between onEnable and onDisable
  // Set by the first routine it starts: the many components that never start one (blocks) are
  // passed over when their object is torn down.
  bool hasStartedRoutines_ = false;
};

template <class T>
constexpr uint32_t hooksOf() {
  uint32_t bits = 0;
  if constexpr (!std::is_same_v<decltype(&T::onFrame), void (Component::*)()>) bits |= hookFrame;
  return bits;
}

}  // namespace engine
