/*
 * Runs either list of bindings through invokeAll() on behalf of the trigger's own object.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"

namespace engine {

void EventTrigger::call(const std::vector<Binding>& bindings) {
  invokeAll(engine(), bindings, gameObject());
}

void EventTrigger::reflect(TypeBuilder<EventTrigger>& b) {
  // The keys differ from the field names, since onPointerDown and onPointerUp are methods here.
  b.field("onPointerDown", &EventTrigger::pointerDown).field("onPointerUp", &EventTrigger::pointerUp);
}

}  // namespace engine
