#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A TrueType face read with stb_truetype. Sizes are em sizes in whatever unit the caller lays
// out in (canvas units for labels); everything here is CPU work, so text measures headless.
class Font {
 public:
  // Throws ContentError naming the file when it is missing or not a font.
  static std::unique_ptr<Font> load(const std::filesystem::path& file);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& name() const { return name_; }

  struct Metrics {
    float ascent;      // above the baseline, positive
    float descent;     // below the baseline, positive
    float lineHeight;  // baseline to baseline
  };
  Metrics metrics(float size) const;

  // Glyph 0 is the face's "missing glyph" box, drawn for code points it lacks.
  int glyphIndex(char32_t codePoint) const;
  float advance(int glyph, float size) const;
  float kerning(int left, int right, float size) const;

  // Coverage of one glyph at a pixel em size; `offset` places the bitmap's top-left corner
  // relative to the pen on the baseline (y grows downward).
  struct Bitmap {
    int width = 0, height = 0;
    int offsetX = 0, offsetY = 0;
    std::vector<unsigned char> coverage;
  };
  Bitmap rasterize(int glyph, int pixelSize) const;

 private:
  Font() = default;
  float scale(float size) const;

  struct Face;
  std::unique_ptr<Face> face_;
  std::vector<unsigned char> data_;
  std::string name_;
};

// Faces by name ("DejaVuSans" reads DejaVuSans.ttf), looked for in each directory in turn and
// loaded once.
class Fonts {
 public:
  explicit Fonts(std::vector<std::filesystem::path> directories) : directories_(std::move(directories)) {}

  // Throws ContentError naming every path tried when no directory holds the face.
  const Font& get(std::string_view name);
  const std::vector<std::filesystem::path>& directories() const { return directories_; }

  static constexpr const char* defaultFace = "DejaVuSans";

 private:
  std::vector<std::filesystem::path> directories_;
  std::map<std::string, std::unique_ptr<Font>, std::less<>> loaded_;
};

}  // namespace engine
