#include "engine/ui/EventTrigger.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"

namespace engine {

void EventTrigger::call(const std::vector<Binding>& bindings) {
  const std::vector<Binding> calls = bindings;  // an operation may rewrite the list
  for (const Binding& b : calls)
    if (std::string error = invoke(engine(), b); !error.empty()) engine().log().error(gameObject().name() + ": " + error);
}

void EventTrigger::reflect(TypeBuilder<EventTrigger>& b) {
  b.field("onPointerDown", &EventTrigger::pointerDown).field("onPointerUp", &EventTrigger::pointerUp);
}

}  // namespace engine
