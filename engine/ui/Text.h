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
//   {"type": "Text", "text": "Play", "fontSize": 48, "alignment": "center",
//    "verticalAlignment": "middle", "colour": "#ffffff", "font": "DejaVuSans-Bold"}
// Sizes are in canvas units. Lines break at '\n', and at spaces when `wrap` is on; text that
// does not fit overflows the rectangle rather than being cut, unless `bestFit` is on: then it
// shrinks, down to `minFontSize`, until it fits (a name typed by the player, say).
//   {"type": "Text", "fontSize": 42, "bestFit": true, "minFontSize": 20}
class Text : public Graphic {
 public:
  Text() { colour = {0.2f, 0.2f, 0.2f, 1}; }

  std::string font = "DejaVuSans";  // a face in the UI's font folders
  float fontSize = 14;
  HAlign alignment = HAlign::left;
  VAlign verticalAlignment = VAlign::top;
  bool wrap = false;
  float lineSpacing = 1;
  bool bestFit = false;
  float minFontSize = 10;

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }

  TextStyle style() const {
    return {fontSize, alignment, verticalAlignment, wrap, lineSpacing, bestFit ? minFontSize : 0};
  }
  const Font& face();
  // The text laid out in a box of that size (canvas units), shrunk to fit it when `bestFit` is
  // on; kept until the text, the style or the box changes, so a label is measured once.
  const TextLayout& layoutIn(Vec2 box);

  // Set by a focused text field that shows its caret in this label.
  void setCaret(bool shown) { caret_ = shown; }
  bool caret() const { return caret_; }

  void onCreate() override;
  bool showsSomething() const override;
  void paint(UiPaint& paint) override;
  static void reflect(TypeBuilder<Text>& b);

 private:
  std::string text_;
  bool caret_ = false;
  const Font* face_ = nullptr;
  std::string faceName_;
  struct Cache {
    std::string text;
    TextStyle style;
    Vec2 box;
    TextLayout layout;
  };
  std::optional<Cache> cache_;
};

// Alignments are written by name: "left" | "center" | "right", "top" | "middle" | "bottom".
template <>
struct FieldCodec<HAlign> {
  static void read(const Json& j, HAlign& out, ReadContext& ctx);
};
template <>
struct FieldCodec<VAlign> {
  static void read(const Json& j, VAlign& out, ReadContext& ctx);
};

}  // namespace engine
