/*
 * Holds a field's text and mirrors every edit into its label. Typed and assigned text both pass
 * through type(), which filters it and applies the limit; refreshLabel() then updates the label
 * and shows the placeholder only while the text is empty. Focus is not stored here: the Ui holds
 * the one focused field, and the methods ask or tell it, doing nothing when there is no Ui.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "engine/core/Utf8.h"
#include "engine/ui/TypedText.h"

namespace engine {
namespace {

// Searches depth first, so a child's own Text comes before those below it and before the next
// sibling's. The starting object's own Text is not considered.
Text* firstLabel(GameObject& object, const Text* except) {
  for (Transform* child : object.transform().children()) {
    GameObject& c = child->gameObject();
    if (Text* t = c.getComponent<Text>(); t && t != except) return t;
    if (Text* t = firstLabel(c, except)) return t;
  }
  return nullptr;
}

}  // namespace

void InputField::onCreate() {
  if (!textComponent) textComponent = firstLabel(gameObject(), placeholder.get());
  // The authored text goes through the same rules as typed text.
  setText(std::string(text_));
}

void InputField::setText(std::string_view text) {
  // Clears before `text` is read, so a view of text_ itself would be lost; onCreate() therefore
  // needs its copy.
  text_.clear();
  type(text);
}

void InputField::type(std::string_view utf8) {
  const std::string accepted = filterTyped(utf8);
  size_t count = codePointCount(text_);
  const std::vector<char32_t> points = decodeUtf8(accepted);
  for (char32_t cp : points) {
    // Counts code points, not bytes: with a limit of 3 and "ab" present, typing "cde" adds only
    // "c".
    if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
    appendUtf8(text_, cp);
    ++count;
  }
  refreshLabel();
}

void InputField::backspace() {
  popCodePoint(text_);
  refreshLabel();
}

void InputField::refreshLabel() {
  if (Text* label = textComponent.get()) label->setText(text_);
  if (Text* hint = placeholder.get()) hint->setEnabled(text_.empty());
}

bool InputField::isFocused() const {
  const Ui* ui = engine().find<Ui>();
  return ui && ui->focused() == this;
}

void InputField::focus() {
  if (Ui* ui = engine().find<Ui>()) ui->setFocus(this);
}

void InputField::unfocus() {
  // Checks the holder first, so disabling one field doesn't take the focus from another.
  if (Ui* ui = engine().find<Ui>(); ui && ui->focused() == this) ui->setFocus(nullptr);
}

void InputField::showFocus(bool focused) {
  if (Text* label = textComponent.get()) label->setCaret(focused);
}

void InputField::onPointerDown() {
  if (interactable) focus();
}

void InputField::onDisable() { unfocus(); }

void InputField::reflect(TypeBuilder<InputField>& b) {
  b.field("characterLimit", &InputField::characterLimit).field("interactable", &InputField::interactable);
  b.field("textComponent", &InputField::textComponent).field("placeholder", &InputField::placeholder);
  b.field("text", &InputField::text_);
}

}  // namespace engine
