// A scene file's block section read into cells: what a well-formed section holds, a table of
// damaged ones (each a ContentError naming the file, the key and the place), and the authored
// world's section as the scene generator writes it, read back against the map it was drawn from.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/scene/BlockSectionReader.h"

using engine::BlockLook;
using engine::BlockSection;
using engine::Json;

namespace {

// Only a label here: the section is handed over as parsed JSON, and this name must come back at
// the front of each error message.
const std::string file = "Scenes/Fuzzed.scene.json";

// Four wide, three high; row 1 has a single-cell run at each end.
Json smallSection() {
  // Row 1 reads as one cell of air, two of look 2 and one of look 1, so 1 + 2 + 1 fills the width
  // of 4. The damage table below leans on this exact shape: its messages quote the width, the
  // height, the two looks and the origin. Stone Block leaves out its layer so that the default is
  // exercised too.
  return Json::parse(R"({"origin": [-2, 5], "size": [4, 3],
    "legend": [{"name": "Stone Block", "material": "Stone Block"}, {"name": "Bedrock", "material": "Materials/Bedrock", "layer": 0}],
    "rows": ["1*4", "0 2*2 1", "0*4"]})");
}

// An empty result means the section was read without complaint, so callers have to check for it
// before looking at the text. Any other kind of exception passes through and fails the test that
// called.
std::string readError(const Json& section) {
  try {
    engine::readBlockSection(section, file);
  } catch (const engine::ContentError& e) {
    return e.what();
  }
  return "";
}

TEST(BlockSectionTest, RowsOfRunsFillTheCellsBottomRowFirst) {
  const BlockSection s = engine::readBlockSection(smallSection(), file);
  EXPECT_EQ(s.originX, -2);
  EXPECT_EQ(s.originY, 5);
  EXPECT_EQ(s.width, 4);
  EXPECT_EQ(s.height, 3);
  // The first look gives no layer in the JSON and comes back with 8; Bedrock's explicit 0 has to
  // survive as 0.
  EXPECT_EQ(s.legend, (std::vector<BlockLook>{{"Stone Block", "Stone Block", 8}, {"Bedrock", "Materials/Bedrock", 0}}));
  // Cells run row after row, so the cell at column x of row y is y * width + x. Index 5 is column
  // 1 of row 1 and holds 2, the second legend entry, since 0 is kept for air.
  EXPECT_EQ(s.cells, (std::vector<uint16_t>{1, 1, 1, 1, 0, 2, 2, 1, 0, 0, 0, 0}));

  // A section of size 0 by 0 is valid and simply has no cells, which is a different answer from a
  // scene that has no section at all.
  const BlockSection empty = engine::readBlockSection(Json::parse(R"({"origin": [0, 0], "size": [0, 0], "legend": [], "rows": []})"), file);
  EXPECT_TRUE(empty.cells.empty());
  EXPECT_FALSE(engine::sceneBlocks(Json::parse(R"({"objects": []})"), file)) << "a scene without a section has none";
}

// One way to spoil the small section: the value replaces, adds or removes whatever the JSON
// pointer names.
struct Damage {
  const char* what;
  const char* pointer;  // where in the small section the damage goes
  const char* value;    // JSON; "null" removes the key
  // Each of these must appear somewhere in the message; their order is not checked.
  std::vector<std::string> mentions;
};

// Columns count cells from 0 and characters count from 1. In "0 2*2 1 1" the first three runs fill
// columns 0 to 3, so the extra run is at column 4, character 9. Row 1 is y = 6 because the
// origin's y is 5. Some values are picked for their limits: 65537 would become the valid look 1 if
// cut to 16 bits, 100000 by 100000 passes the limit on each side but not the one on cells, and an
// origin of 999998 plus the width 4 ends at 1000002, past 1000000.
const Damage damages[] = {
    {"short row", "/rows/1", R"("0 2*2")", {"key 'blocks.rows[1]'", "row 1 (y = 6)", "holds 3 cells; the section is 4 wide"}},
    {"long row", "/rows/1", R"("0 2*2 1 1")", {"key 'blocks.rows[1]'", "column 4 (character 9)", "goes past the row's end"}},
    {"long run", "/rows/0", R"("1*5")", {"column 0", "the run '1*5' goes past the row's end"}},
    {"empty row", "/rows/2", R"("")", {"key 'blocks.rows[2]'", "holds 0 cells"}},
    {"unknown look", "/rows/1", R"("0 3*2 1")", {"column 1 (character 3)", "look 3 is not in the legend (0 for air, 1 to 2)"}},
    {"look past 16 bits", "/rows/0", R"("65537*4")", {"look 65537 is not in the legend"}},
    {"letter in a run", "/rows/1", R"("0 2x2 1")", {"column 1 (character 3)", "bad run '2x2'"}},
    {"count missing", "/rows/0", R"("1*")", {"column 0", "bad run '1*'"}},
    {"look missing", "/rows/0", R"("*4")", {"bad run '*4'"}},
    {"negative count", "/rows/0", R"("1*-4")", {"bad run '1*-4'"}},
    {"signed look", "/rows/0", R"("+1*4")", {"bad run '+1*4'"}},
    {"count overflows", "/rows/0", R"("1*99999999999999999999999")", {"bad run '1*999", "...': expected LOOK or LOOK*COUNT"}},
    {"run of nothing", "/rows/0", R"("1*0 1*4")", {"a run of 0 cells"}},
    {"two stars", "/rows/0", R"("1*2*2")", {"bad run '1*2*2'"}},
    {"two spaces", "/rows/1", R"("0  2*2 1")", {"column 1 (character 3)", "bad run ''"}},
    {"space at the end", "/rows/0", R"("1*4 ")", {"column 4 (character 4)", "a space after the last run"}},
    {"tab between runs", "/rows/0", R"("1*2\t1*2")", {"bad run"}},
    {"row not a string", "/rows/2", "[0, 0, 0, 0]", {"key 'blocks.rows[2]'", "expected a string of runs, found an array"}},
    {"rows missing", "/rows", R"(["1*4", "0*4"])", {"key 'blocks.rows'", "2 rows for a section 3 high"}},
    {"rows too many", "/rows", R"(["1*4", "0*4", "0*4", "0*4"])", {"4 rows for a section 3 high"}},
    {"no rows", "/rows", "null", {"key 'blocks.rows': missing"}},
    {"negative width", "/size", "[-1, 3]", {"key 'blocks.size[0]'", "-1 lies outside 0 to 1000000"}},
    {"negative height", "/size", "[4, -3]", {"key 'blocks.size[1]'", "-3 lies outside"}},
    {"too many cells", "/size", "[100000, 100000]", {"key 'blocks.size'", "more than the 67108864 a section may hold"}},
    {"fractional size", "/size", "[4.5, 3]", {"key 'blocks.size[0]'", "expected a whole number"}},
    {"huge size", "/size", "[18446744073709551615, 3]", {"key 'blocks.size[0]'", "18446744073709551615 lies outside"}},
    {"one size", "/size", "[4]", {"key 'blocks.size'", "expected two whole numbers"}},
    {"origin far out", "/origin", "[2000000, 0]", {"key 'blocks.origin[0]'", "lies outside -1000000 to 1000000"}},
    {"corner far out", "/origin", "[999998, 0]", {"key 'blocks.size'", "far corner lies past 1000000"}},
    {"origin a string", "/origin", R"("0, 0")", {"key 'blocks.origin'", "expected two whole numbers"}},
    {"legend not a list", "/legend", R"({"name": "Stone Block"})", {"key 'blocks.legend'", "expected an array of looks"}},
    {"look without a material", "/legend/1", R"({"name": "Grass Block"})", {"key 'blocks.legend[1].material': missing"}},
    {"look with an empty name", "/legend/0/name", R"("")", {"key 'blocks.legend[0].name': empty"}},
    {"look with a number for a name", "/legend/0/name", "7", {"key 'blocks.legend[0].name'", "expected a string"}},
    {"look with an unknown key", "/legend/0/hardness", "3", {"key 'blocks.legend[0].hardness': unknown key"}},
    {"layer past the mask", "/legend/1/layer", "32", {"key 'blocks.legend[1].layer'", "32 lies outside 0 to 31"}},
    {"negative layer", "/legend/1/layer", "-1", {"key 'blocks.legend[1].layer'", "outside 0 to 31"}},
    {"layer as text", "/legend/1/layer", R"("8")", {"key 'blocks.legend[1].layer'", "expected a whole number"}},
    {"unknown section key", "/depth", "1", {"key 'blocks.depth': unknown key"}},
};

TEST(BlockSectionTest, ADamagedSectionIsAContentErrorNamingFileKeyAndPlace) {
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    // A fresh copy for each case, so that one case's damage can't leak into the next.
    Json section = smallSection();
    const Json::json_pointer at(d.pointer);
    const Json value = Json::parse(d.value);
    // Erasing goes through the parent by key, which the JSON library allows only on objects, so a
    // "null" case must point at an object's member and not at an array element. Plain assignment
    // creates a key that isn't there, which is how the unknown-key cases add theirs.
    if (value.is_null()) section[at.parent_pointer()].erase(at.back());
    else section[at] = value;
    const std::string message = readError(section);
    // Ends the whole test at the first damage that is accepted; the later cases are then not
    // tried.
    ASSERT_FALSE(message.empty()) << "read without a fault";
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(message.rfind(file + ": ", 0), 0u) << message;
    for (const std::string& m : d.mentions) EXPECT_NE(message.find(m), std::string::npos) << "no '" << m << "' in: " << message;
  }
  // When the section itself has the wrong type there is no inner key to name, so the message stops
  // at 'blocks'.
  for (const char* notASection : {"[]", "3", R"("1*4")"}) {
    SCOPED_TRACE(notASection);
    EXPECT_NE(readError(Json::parse(notASection)).find("key 'blocks': expected an object"), std::string::npos);
  }
}

// The authored map's rows, bottom row first, as the scene generator reads them.
std::vector<std::string> mapRows(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);)
    if (line.rfind('#', 0) != 0) rows.push_back(line);
  // The file lists its top row first. Turned round, a row's index is its y, which is what the
  // comparison relies on.
  std::reverse(rows.begin(), rows.end());
  return rows;
}

TEST(BlockSectionTest, TheAuthoredWorldsSectionHoldsTheMapsBlocks) {
  const std::string content = BLOCKSIDE_CONTENT_DIR;
  std::ifstream scene(content + "/Scenes/Scene_World_01.scene.json");
  const auto section = engine::sceneBlocks(Json::parse(scene), "Scene_World_01.scene.json");
  // The lookup below dereferences the section, so the test has to stop here if there is none.
  ASSERT_TRUE(section);
  // The map's block letters and its bedrock; lava, pads and boxes are objects of their own.
  const std::map<char, BlockLook> looks = {{'G', {"Grass Block", "Grass Block"}},
                                           {'D', {"Grass Block", "Materials/Dirt"}},
                                           {'S', {"Stone Block", "Stone Block"}},
                                           {'W', {"Wood Block", "Wood Block"}},
                                           {'F', {"Leaves", "Leaves"}},
                                           {'B', {"Bedrock", "Materials/Bedrock", 0}}};
  const std::vector<std::string> rows = mapRows(content + "/Worlds/World_01.txt");
  // Turns map coordinates into a section cell by taking off the origin. It gives null both for air
  // and for a place outside the section, so a map block the section fails to cover shows up as a
  // missing block.
  auto lookAt = [&](int x, int y) -> const BlockLook* {
    const int cx = x - section->originX, cy = y - section->originY;
    if (cx < 0 || cy < 0 || cx >= section->width || cy >= section->height) return nullptr;
    const uint16_t k = section->cells[static_cast<size_t>(cy * section->width + cx)];
    // Legend entries are numbered from 1 in the cells, hence the step back by one.
    return k ? &section->legend[k - 1] : nullptr;
  };
  size_t blocks = 0, mapBlocks = 0;
  for (uint16_t k : section->cells) blocks += k != 0;
  for (int y = 0; y < static_cast<int>(rows.size()); ++y)
    for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(y)].size()); ++x) {
      const auto letter = looks.find(rows[static_cast<size_t>(y)][static_cast<size_t>(x)]);
      const BlockLook* look = lookAt(x, y);
      // A letter outside the table, be it air or something that is an object of its own, must have
      // no block in the section.
      if (letter == looks.end()) {
        EXPECT_EQ(look, nullptr) << "a block at (" << x << ", " << y << ") where the map has none";
        continue;
      }
      ++mapBlocks;
      // Has to stop the test, since the next check dereferences the pointer.
      ASSERT_NE(look, nullptr) << "no block at (" << x << ", " << y << ")";
      // 'G' and 'D' share the name Grass Block and differ in material, so a name alone wouldn't
      // tell them apart.
      EXPECT_EQ(*look, letter->second) << "at (" << x << ", " << y << ")";
    }
  // The walk visits only places the map has. Each map block was matched to its own cell, so equal
  // totals also rule out stray blocks beyond the map's rows.
  EXPECT_EQ(blocks, mapBlocks);
  // Without a floor, an empty map and an empty section would agree at 0 and pass.
  EXPECT_GT(blocks, 5000u);
}

}  // namespace
