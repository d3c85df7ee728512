#pragma once
#include <optional>
#include <string>

#include "engine/core/FieldRead.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Font;

// A text label drawn in the element's rectangle.
//   {"type": "Text", "text": "Play", "fontSize": 48, "alignment": "centre",
//    "verticalAlignment": "middle", "colour": "#ffffff", "font": "DejaVuSans-Bold"}
// Sizes are in canvas units. Lines break at '\n', and at spaces when `wrap` is on; text that
// does not fit overflows the rectangle rather than being cut, unless `bestFit` is on: then it
// shrinks, down to `minFontSize`, until it fits (a name typed by the player, say).
//   {"type": "Text", "fontSize": 42, "bestFit": true, "minFontSize": 20}
class Text : public Graphic {
 public:
  Text() { colour_ = {0.2f, 0.2f, 0.2f, 1}; }

  const std::string& text() const { return text_; }
  void setText(std::string text);
  // A face in the UI's font folders.
  const std::string& font() const { return font_; }
  void setFont(std::string font);
  void setFontSize(float size) { set(fontSize_, size); }
  bool wrap() const { return wrap_; }
  void setWrap(bool wrap) { set(wrap_, wrap); }
  void setBestFit(bool bestFit) { set(bestFit_, bestFit); }
  void setMinFontSize(float size) { set(minFontSize_, size); }

  TextStyle style() const {
    return {fontSize_, alignment_, verticalAlignment_, wrap_, lineSpacing_, bestFit_ ? minFontSize_ : 0};
  }
  const Font& face();
  // The text laid out in a box of that size (canvas units), shrunk to fit it when `bestFit` is
  // on; kept until the text, the style or the box changes, so a label is measured once.
  const TextLayout& layoutIn(Vec2 box);

  // Set by a focused text field that shows its caret in this label.
  void setCaret(bool shown) { set(caret_, shown); }
  bool caret() const { return caret_; }

  void onCreate() override;
  bool showsSomething() const override;
  static void reflect(TypeBuilder<Text>& b);

 protected:
  void paint(UiPaint& paint) override;
  bool showsCaret() const override { return caret_; }

 private:
  std::string text_;
  std::string font_ = "DejaVuSans";
  float fontSize_ = 14;
  HAlign alignment_ = HAlign::left;
  VAlign verticalAlignment_ = VAlign::top;
  bool wrap_ = false;
  float lineSpacing_ = 1;
  bool bestFit_ = false;
  float minFontSize_ = 10;
  bool caret_ = false;
  const Font* face_ = nullptr;
  std::string faceName_;
  struct Cache {
    std::string text;
    TextStyle style;
    Vec2 box;
    uint64_t faces;  // Fonts::generation() it was laid out with
    TextLayout layout;
  };
  std::optional<Cache> cache_;
};

// Alignments are written by name: "left" | "centre" | "right", "top" | "middle" | "bottom".
template <>
struct FieldCodec<HAlign> {
  static void read(const Json& j, HAlign& out, ReadContext& ctx);
};
template <>
struct FieldCodec<VAlign> {
  static void read(const Json& j, VAlign& out, ReadContext& ctx);
};

}  // namespace engine
