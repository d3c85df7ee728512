#include "engine/ui/Toggle.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"

namespace engine {

void Toggle::setOn(bool on) {
  on_ = on;
  show();
}

void Toggle::flip() {
  if (!interactable) return;
  setOn(!on_);
  // Copied: an operation may change this toggle's bindings.
  const std::vector<Binding> calls = onValueChanged;
  for (const Binding& call : calls)
    if (std::string error = invoke(engine(), call); !error.empty()) engine().log().error(gameObject().name() + ": " + error);
}

void Toggle::onPointerDown() {
  if (interactable) pressed_ = true;
}

void Toggle::release(bool overToggle) {
  const bool wasPressed = pressed_;
  pressed_ = false;
  if (wasPressed && overToggle && isActiveAndEnabled()) flip();
}

void Toggle::show() {
  if (Transform* mark = transform().find("Checkmark")) mark->gameObject().setActive(on_);
}

void Toggle::reflect(TypeBuilder<Toggle>& b) {
  b.field("isOn", &Toggle::on_).field("interactable", &Toggle::interactable).field("onValueChanged", &Toggle::onValueChanged);
}

}  // namespace engine
