// Label layout measured headless, and a clear error when a face is missing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "support/TempDir.h"
#include "ui/UiFixture.h"

using namespace engine;

namespace {

// Checks label text from measuring up to painting. The layout tests call layoutText directly on a
// face from the content folder, with no engine running. The Fonts tests build their own Fonts over
// chosen folders, to see what a missing face or a missing letter does. The label tests run an
// engine through the UI fixture, load a scene and read the draw list or the error. Expected widths
// are measured with the same layout code instead of written as pixels, so the checks compare
// relations and do not depend on one face's metrics.
class TextLayoutTest : public ::testing::Test {
 protected:
  Fonts fonts{{std::string(BLOCKSIDE_CONTENT_DIR) + "/Fonts"}};
  const Font& face() { return fonts.get(Fonts::defaultFace); }
  // The huge box leaves the text room to keep its size on one line. The width is that of the first
  // line, so the text must not contain a newline.
  float width(std::string_view text, float size) { return layoutText(face(), text, {size}, {1e6f, 1e6f}).lines[0].width; }
};

TEST_F(TextLayoutTest, WrappingBreaksBetweenWordsWithinTheBox) {
  const std::string text = "Please make a selection from the inventory above.";
  TextStyle style{20};
  style.wrap = true;
  // One unit more than the first four words need, so " from" cannot fit and the first break is
  // known to fall after "selection".
  const float box = width("Please make a selection", 20) + 1;
  const TextLayout layout = layoutText(face(), text, style, {box, 500});
  // An ASSERT, because lines[1] is read below.
  ASSERT_GE(layout.lines.size(), 2u);
  for (const auto& line : layout.lines) EXPECT_LE(line.width, box + 1e-3f);
  // The four words with the spaces between them are 23 characters; 24 glyphs would mean the space
  // at the break was kept.
  EXPECT_EQ(layout.lines[0].glyphCount, std::string("Please make a selection").size()) << "the break space is dropped";
  // y grows downwards, so a larger baseline is a lower line.
  EXPECT_GT(layout.lines[1].baseline, layout.lines[0].baseline);

  // A word wider than the box is broken inside it rather than overflowing.
  const TextLayout narrow = layoutText(face(), "Inventory", style, {width("Inv", 20) + 0.5f, 500});
  // Nine letters in a box about three letters wide, for instance "Inv", "ent", "ory". Wider
  // letters may need more lines, hence "at least".
  EXPECT_GE(narrow.lines.size(), 3u);
  style.wrap = false;
  EXPECT_EQ(layoutText(face(), text, style, {box, 500}).lines.size(), 1u) << "without wrap a line overflows";
  // A newline in the text starts a line even with wrap off.
  EXPECT_EQ(layoutText(face(), "one\ntwo", style, {box, 500}).lines.size(), 2u);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheBox) {
  const Vec2 box{400, 100};
  const float w = width("27", 30);
  struct Case {
    HAlign h;
    VAlign v;
    // Where the first glyph starts: the free width is 400 - w, and none, half or all of it lies to
    // the left of the text.
    float left;
  } cases[] = {{HAlign::left, VAlign::top, 0}, {HAlign::centre, VAlign::middle, (400 - w) / 2}, {HAlign::right, VAlign::bottom, 400 - w}};
  for (const Case& c : cases) {
    TextStyle style{30, c.h, c.v};
    const TextLayout layout = layoutText(face(), "27", style, box);
    EXPECT_NEAR(layout.glyphs.front().pen.x, c.left, 1e-3) << static_cast<int>(c.h);
    const float top = layout.lines[0].baseline - layout.ascent;
    const float bottom = layout.lines[0].baseline + layout.descent;
    // For the middle case the gap above must equal the gap below: a block 36 high would span 32 to
    // 68, and 100 - 68 is 32 again. At the bottom the top edge is the box height less the block
    // height, here 64.
    const float expectedTop = c.v == VAlign::top ? 0 : c.v == VAlign::middle ? 100 - bottom : 100 - (bottom - top);
    EXPECT_NEAR(top, expectedTop, 1e-3) << static_cast<int>(c.v);
    EXPECT_NEAR(layout.caret.x, c.left + w, 1e-3) << "the caret follows the last character";
  }
  EXPECT_GT(width("WWW", 30), width("iii", 30)) << "a proportional face";
  // Width grows in step with the size. Advances rounded to whole pixels could break this: 18.4
  // would become 18 at size 30, but 37 at size 60.
  EXPECT_NEAR(width("ab", 60), 2 * width("ab", 30), 1e-3);
}

TEST_F(TextLayoutTest, BestFitShrinksToTheLargestWholeSizeThatFits) {
  // Sixteen wide letters without a space, so there is no word break to help them fit.
  const std::string longName(16, 'W');
  const std::string wrapped = "Please make a selection from the inventory above.";
  struct Case {
    const char* what;
    std::string text;
    Vec2 box;
    bool wrap;
    float expectedSize;  // 0: shrunk, to a size found by the checks below
  } cases[] = {
      {"a short name keeps its size", "Ann", {380, 56}, false, 42},
      {"a long name shrinks to the width", longName, {380, 56}, false, 0},
      {"a low box shrinks to the height", "Ann", {380, 30}, false, 0},
      {"wrapped lines shrink until they fit under each other", wrapped, {300, 100}, true, 0},
      {"nothing fits: the minimum, not smaller", longName, {40, 56}, false, 20},
  };
  for (const Case& c : cases) {
    // 42 is the size to start from, and minSize below is the floor the fit may shrink to.
    TextStyle style{42};
    style.wrap = c.wrap;
    style.minSize = 20;
    const TextLayout layout = layoutText(face(), c.text, style, c.box);
    // Rows with a known size stop here. The last one has to, since its text still overflows at the
    // minimum and would fail the fit checks below.
    if (c.expectedSize > 0) {
      EXPECT_EQ(layout.fontSize, c.expectedSize) << c.what;
      continue;
    }
    EXPECT_LT(layout.fontSize, 42) << c.what;
    EXPECT_GE(layout.fontSize, 20) << c.what;
    EXPECT_EQ(layout.fontSize, std::floor(layout.fontSize)) << c.what;
    EXPECT_LE(layout.size.x, c.box.x) << c.what;
    EXPECT_LE(layout.size.y, c.box.y) << c.what;
    // Proves the fitted size is the largest: the text is laid out again one size up, say 31 after
    // 30. The minimum goes to 0 so that this size is kept; with 20 still set the text would shrink
    // again and the overflow would not show.
    style.size = layout.fontSize + 1;
    style.minSize = 0;
    const TextLayout larger = layoutText(face(), c.text, style, c.box);
    // Too wide or too high is enough, as the rows are limited by different sides of the box.
    EXPECT_TRUE(larger.size.x > c.box.x || larger.size.y > c.box.y) << c.what << ": one size up overflows";
  }
}

TEST(Fonts, AMissingFaceNamesEveryPathTried) {
  testing_support::TempDir empty;
  // The second folder does not exist. It still counts as a place searched, so its path belongs in
  // the message too.
  Fonts fonts({empty.path(), empty.path() / "more"});
  try {
    fonts.get("DejaVuSans");
    FAIL() << "expected a ContentError";
  } catch (const ContentError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find((empty.path() / "DejaVuSans.ttf").string()), std::string::npos) << message;
    EXPECT_NE(message.find((empty.path() / "more" / "DejaVuSans.ttf").string()), std::string::npos) << message;
  }
  // A file that is found but cannot be read as a font ends in the same exception type as a missing
  // one.
  empty.write("Broken.ttf", "not a font at all");
  EXPECT_THROW(fonts.get("Broken"), ContentError);
}

// Letters the face lacks come from the fallback face, read when a letter first needs it; without
// it they stay the face's missing-glyph box, said once in the log.
TEST(Fonts, LettersTheFaceLacksComeFromTheFallbackFaceOrStayTheBox) {
  // Four characters the face has, the space included, then two it lacks. That is ten bytes in
  // UTF-8 but six glyphs, which is where the index ranges 0 to 3 and 4 to 5 below come from.
  const std::string name = "Ann 王明";
  const std::string content = std::string(BLOCKSIDE_CONTENT_DIR) + "/Fonts";
  testing_support::TempDir empty;
  struct Case {
    const char* what;
    std::filesystem::path fallback;
    bool found;
  } cases[] = {{"installed", Fonts::fallbackFile, true}, {"missing", empty.path() / "NoSuchFallback.ttf", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> warnings;
    // The empty middle member means no fetch function, so the fallback is read straight from its
    // path. The log callback holds a reference to warnings, which is therefore declared before
    // fonts.
    Fonts fonts({content}, FallbackFont{c.fallback, {}, [&](const std::string& line) { warnings.push_back(line); }});
    const Font& main = fonts.get(Fonts::defaultFace);
    EXPECT_EQ(fonts.generation(), 0u) << "nothing read before a letter needs it";
    const TextLayout layout = layoutText(main, name, {20}, {1e6f, 1e6f});
    // A second face lacking a letter, laid out for its side effect. The fallback is shared between
    // faces, so the counts below stay at one load or one warning, not two.
    layoutText(fonts.get("DejaVuSans-Bold"), "李", {20}, {1e6f, 1e6f});
    ASSERT_EQ(layout.glyphs.size(), 6u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(layout.glyphs[i].face, &main) << i;
    for (size_t i = 4; i < 6; ++i) {
      // With the fallback both letters point at another face and a real glyph. Without it they
      // keep the main face and glyph 0, the missing-glyph box.
      EXPECT_EQ(layout.glyphs[i].face != &main, c.found) << i;
      EXPECT_EQ(layout.glyphs[i].glyph != 0, c.found) << i;
    }
    EXPECT_EQ(layout.glyphs[4].glyph != layout.glyphs[5].glyph, c.found) << "two letters, two glyphs, or two boxes";
    EXPECT_GT(layout.glyphs[5].pen.x, layout.glyphs[4].pen.x) << "each advances the pen";
    EXPECT_EQ(fonts.generation(), c.found ? 1u : 0u);
    EXPECT_EQ(warnings.size(), c.found ? 0u : 1u);
    for (const std::string& line : warnings) EXPECT_NE(line.find("NoSuchFallback.ttf"), std::string::npos) << line;
  }
}

// A browser page fetches the fallback face when a letter first needs it: meanwhile, and for good
// when the fetch fails, the letter is the box; once it arrives, text laid out again has it. A
// fetch ending after the faces are gone changes nothing.
TEST(Fonts, AFallbackFaceFetchedOnDemandServesTheTextLaidOutAfterItArrives) {
  const std::string content = std::string(BLOCKSIDE_CONTENT_DIR) + "/Fonts";
  enum class End { arrives, fails, afterTheFontsAreGone };
  for (End end : {End::arrives, End::fails, End::afterTheFontsAreGone}) {
    SCOPED_TRACE(static_cast<int>(end));
    testing_support::TempDir dir;
    const std::filesystem::path file = dir.path() / "fetched" / "Fallback.ttf";
    std::vector<std::function<void(bool)>> fetches;
    std::vector<std::string> warnings;
    // Held by pointer so that one case can destroy the faces while a fetch is still pending.
    auto fonts = std::make_unique<Fonts>(
        std::vector<std::filesystem::path>{content},
        FallbackFont{file, [&](const std::filesystem::path& path, std::function<void(bool)> done) {
                       EXPECT_EQ(path, file);
                       // The callback is kept, not called, so the test decides when the fetch ends
                       // and how.
                       fetches.push_back(std::move(done));
                     },
                     [&](const std::string& line) { warnings.push_back(line); }});
    const Font& main = fonts->get(Fonts::defaultFace);
    // Lays the text out anew on each call, so the result shows which faces are loaded at that
    // moment.
    auto glyphOf = [&](const char* text) { return layoutText(main, text, {20}, {1e6f, 1e6f}).glyphs.at(0); };
    EXPECT_EQ(glyphOf("王").glyph, 0) << "the box while it is on its way";
    EXPECT_EQ(glyphOf("明").glyph, 0);
    // Two different letters were missing, yet the second joined the fetch already under way.
    ASSERT_EQ(fetches.size(), 1u) << "fetched once";
    const bool arrived = end != End::fails;
    // The file must be in place before the callback reports success, because that is when it can
    // be read. Its folder is made first, as copy_file does not create one.
    if (arrived) {
      std::filesystem::create_directories(file.parent_path());
      std::filesystem::copy_file(Fonts::fallbackFile, file);
    }
    if (end == End::afterTheFontsAreGone) {
      // From here on main refers to a destroyed face, so this case must leave the loop before
      // glyphOf is used again. The late callback must not touch the Fonts that is gone.
      fonts.reset();
      fetches[0](true);
      EXPECT_TRUE(warnings.empty());
      continue;
    }
    fetches[0](arrived);
    EXPECT_EQ(fonts->generation(), arrived ? 1u : 0u) << "text laid out before is laid out again";
    const PlacedGlyph g = glyphOf("王");
    EXPECT_EQ(g.glyph != 0 && g.face != &main, arrived);
    EXPECT_EQ(warnings.size(), arrived ? 0u : 1u);
    // Another missing letter after the fetch has ended. A failed fetch is remembered as well, so
    // this does not start a second one.
    glyphOf("明");
    EXPECT_EQ(fetches.size(), 1u) << "never fetched again";
  }
}

class LabelTest : public testing_support::UiFixture {};

TEST_F(LabelTest, ASceneNamingAMissingFaceFailsToLoadNamingIt) {
  // Written directly instead of through open(), so that the engine starts outside the try and the
  // error can come from loading the scene alone.
  content.write("Scenes/Scene_A.scene.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
    "children": [{"name": "Label", "components": [{"type": "Text", "text": "Hi", "font": "NoSuchFace"}]}]}]})");
  start();
  try {
    engine().get<SceneManager>().open("Scene_A");
    FAIL() << "expected a ContentError";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("NoSuchFace.ttf"), std::string::npos) << e.what();
  }
}

// The label paints at the size it fitted, and fits again when its text changes.
TEST_F(LabelTest, ABestFitLabelDrawsItsGlyphsInsideItsRectangle) {
  open(R"([{"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1920, 1080]}],
    "children": [{"name": "Name", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [380, 56]},
      {"type": "Text", "fontSize": 42, "bestFit": true, "minFontSize": 20}]}]}])",
       PlatformKind::desktop, 800, 600);
  Text& label = *object("Name").getComponent<Text>();
  // In screen pixels, as the quads are. The screen is smaller than the reference resolution, so
  // this is not the 380x56 of the scene.
  const UiRect rect = *ui().screenRect(object("Name"));
  const auto glyphExtent = [&] {
    frame();
    // Starts inside out, so the first quad replaces both corners. The label is the one thing
    // painted in this scene, so quads need no filtering by element.
    UiRect extent{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const UiQuad& q : ui().drawList().quads) {
      extent.min = glm::min(extent.min, q.rect.min);
      extent.max = glm::max(extent.max, q.rect.max);
    }
    return extent;
  };
  label.setText("Ann");
  const float shortHeight = glyphExtent().size().y;
  label.setText(std::string(16, 'W'));
  const UiRect longName = glyphExtent();
  EXPECT_GE(longName.min.x, rect.min.x - 1);
  EXPECT_LE(longName.max.x, rect.max.x + 1) << "the name runs past its label";
  // A and W are about equally tall, so the ratio of heights stands for the ratio of sizes: 0.8 of
  // 42 is about 34.
  EXPECT_LT(longName.size().y, shortHeight * 0.8f) << "drawn at the fitted size";
  label.setText("Ann");
  // Fitting starts again from fontSize, not from the size the long name was shrunk to.
  EXPECT_NEAR(glyphExtent().size().y, shortHeight, 0.5f) << "a shorter text grows back";
}

// Every printable ASCII letter at 160 pixels: more than the atlas first holds. It grows to hold
// them, and later paints find them there instead of clearing it and rasterising all again.
TEST_F(LabelTest, GlyphsThatOverflowTheAtlasInOnePaintAreAllDrawnAndKept) {
  std::string letters;
  // 94 characters. The space is left out because it has no ink, and the counts below expect one
  // quad per character.
  for (char c = '!'; c <= '~'; ++c) letters += c;
  open(R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "Wall", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Text", "fontSize": 160, "wrap": true}]}]}])");
  // Taken while the label has no text, so this is the atlas before it has to hold these letters.
  const int first = ui().atlas().size();
  object("Wall").getComponent<Text>()->setText(letters);
  // One layout call, so all the letters reach the atlas in a single paint.
  ui().layout();
  auto glyphQuads = [&] {
    int n = 0;
    // Compares with the texture the atlas has now, so a quad still pointing at an earlier texture
    // would not be counted.
    for (const UiQuad& q : ui().drawList().quads) n += q.texture == ui().atlas().texture();
    return n;
  };
  EXPECT_EQ(glyphQuads(), static_cast<int>(letters.size())) << "a glyph was left out";
  EXPECT_GT(ui().atlas().size(), first);
  // Read after the growth, so that only clearing by the later paints can change it.
  const uint64_t clears = ui().atlas().generation();
  for (int i = 0; i < 3; ++i) {
    // A new alpha each time, 0.5, 0.6 and 0.7, gives the label something to repaint without asking
    // for new glyphs.
    object("Wall").getComponent<Text>()->setColour({1, 1, 1, 0.5f + 0.1f * i});
    frame();
  }
  EXPECT_EQ(ui().atlas().generation(), clears) << "later paints cleared the atlas";
  EXPECT_EQ(glyphQuads(), static_cast<int>(letters.size()));
}

TEST_F(LabelTest, AlignmentsAreReadByName) {
  content.write("Scenes/Scene_A.scene.json", R"({"objects": [{"name": "Label", "components": [
    {"type": "Text", "alignment": "justified"}]}]})");
  start();
  try {
    engine().get<SceneManager>().open("Scene_A");
    FAIL() << "expected a ContentError";
  } catch (const ContentError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("alignment"), std::string::npos) << message;
    // The message must list the accepted names, not just refuse "justified". The quotes are part
    // of the search, so it has to appear as a value.
    EXPECT_NE(message.find("\"centre\""), std::string::npos) << message;
  }
}

}  // namespace
