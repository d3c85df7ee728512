#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font;
class FallbackFace;

// A code point's glyph and the face it comes from.
struct FaceGlyph {
  const Font* face;
  int glyph;
};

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
  // The code point's glyph in this face or else in the face that stands in for the code points
  // it lacks (Fonts' fallback); this face's missing-glyph box when neither has it.
  FaceGlyph glyphFor(char32_t codePoint) const;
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
  friend class Fonts;
  Font() = default;
  float scale(float size) const;

  struct Face;
  std::unique_ptr<Face> face_;
  std::vector<unsigned char> data_;
  std::string name_;
  FallbackFace* fallback_ = nullptr;  // owned by the Fonts that loaded this face
};

// The face every face falls back on for the code points it lacks (the scripts DejaVu has no
// glyphs for: Chinese, Japanese, Korean). It is big and needed only by some names, so it is read
// when a code point first needs it, and where the platform fetches files on demand (a browser
// page) it is fetched then; text laid out meanwhile shows the missing-glyph box. A face that
// cannot be had leaves the box for good, said once.
struct FallbackFont {
  // Brings the file to `path` and calls `done` on the main thread with whether it arrived.
  using Fetch = std::function<void(const std::filesystem::path& path, std::function<void(bool arrived)> done)>;
  std::filesystem::path file;
  Fetch fetch;                                   // none: the file is where it is, or missing
  std::function<void(const std::string&)> warn;  // the one line a missing face is worth
};

class FallbackFace {
 public:
  explicit FallbackFace(FallbackFont font);
  ~FallbackFace();
  // The face, read (or fetched) on the first call; null while on its way or missing.
  const Font* face();
  // Counts the faces that arrived after text may have been laid out without them.
  uint64_t arrivals() const { return arrivals_; }

 private:
  enum class State { untried, fetching, loaded, missing };
  void fetch();
  void load();
  void fail(const std::string& why);

  FallbackFont font_;
  State state_ = State::untried;
  std::unique_ptr<Font> face_;
  uint64_t arrivals_ = 0;
  // A fetch that ends after this face is gone finds the token expired.
  std::shared_ptr<FallbackFace*> alive_;
};

// Faces by name ("DejaVuSans" reads DejaVuSans.ttf), looked for in each directory in turn and
// loaded once, each falling back on the fallback face when one is given.
class Fonts {
 public:
  explicit Fonts(std::vector<std::filesystem::path> directories, std::optional<FallbackFont> fallback = {});
  ~Fonts();

  // Throws ContentError naming every path tried when no directory holds the face.
  const Font& get(std::string_view name);
  // Changes when a face arrives that text laid out before may have lacked: lay it out again.
  uint64_t generation() const { return fallback_ ? fallback_->arrivals() : 0; }

  static constexpr const char* defaultFace = "DejaVuSans";
  // Debian's fonts-droid-fallback: the Chinese, Japanese and Korean glyphs DejaVu lacks.
  static constexpr const char* fallbackFile = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

 private:
  std::vector<std::filesystem::path> directories_;
  std::unique_ptr<FallbackFace> fallback_;
  std::map<std::string, std::unique_ptr<Font>, std::less<>> loaded_;
};

}  // namespace engine
