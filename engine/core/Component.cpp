/*
 * Forwards a component's calls to the object, world and engine it belongs to. Everything is
 * reached through object_, so none of these calls work before the component is attached to an
 * object.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }

Engine& Component::engine() const { return object_->world().engine(); }
const Systems& Component::systems() const { return engine().systems(); }

std::string_view Component::typeName() const { return engine().types().nameOf(*this); }

void Component::setEnabled(bool enabled) {
  // Setting the same value again stops here, so the world hears only of real changes.
  if (enabled == enabled_) return;
  enabled_ = enabled;
  object_->world().enabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

RoutineHandle Component::startRoutine(Routine routine) {
  // Raised before start(), which already runs the routine's first step, and not lowered when
  // routines stop.
  hasStartedRoutines_ = true;
  return engine().routines().start(*this, std::move(routine));
}

RoutineHandle Component::startRoutine(std::string_view name, const Value& argument) {
  hasStartedRoutines_ = true;
  Routine routine = engine().types().makeRoutine(*this, name, argument);
  // The name goes along with the routine, so that it can be stopped by name.
  return engine().routines().start(*this, std::move(routine), std::string(name));
}

void Component::stopRoutine(RoutineHandle handle) { engine().routines().stop(handle); }

void Component::stopRoutine(std::string_view name) { engine().routines().stop(*this, name); }

void Component::stopAllRoutines() { engine().routines().stopAll(*this); }

}  // namespace engine
