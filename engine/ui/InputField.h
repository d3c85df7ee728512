#pragma once
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class Text;

// A single-line text field. A pointer going down on it gives it the keyboard focus; while
// focused it takes the typed text (UTF-8), Backspace removes the last whole character, Return
// ends the editing. The text shows in a label: `textComponent`, or else the first Text below the
// field (other than the placeholder), so game code can read what was typed from that label.
//   {"type": "InputField", "characterLimit": 12,
//    "textComponent": "Canvas/UI_InputField_Name/Text_NameInput",
//    "placeholder": "Canvas/UI_InputField_Name/Placeholder"}
// The caret stays at the end of the text.
class InputField : public Component {
 public:
  int characterLimit = 0;  // in characters (code points); 0: no limit
  bool interactable = true;
  ComponentRef<Text> textComponent;
  ComponentRef<Text> placeholder;  // shown while the text is empty

  const std::string& text() const { return text_; }
  // Sets the text as typing would leave it: control characters dropped, cut at the limit.
  void setText(std::string_view text);
  // What a focused field does with a frame's keyboard input.
  void type(std::string_view utf8);
  void backspace();

  bool isFocused() const;
  void focus();
  void unfocus();

  void onCreate() override;
  void onPointerDown() override;
  void onDisable() override;
  static void reflect(TypeBuilder<InputField>& b);

 private:
  friend class Ui;
  void showFocus(bool focused);
  void refreshLabel();

  std::string text_;
};

}  // namespace engine
