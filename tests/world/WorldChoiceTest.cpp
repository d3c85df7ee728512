// The seed the player types, and the digest that tells worlds apart.
#include <gtest/gtest.h>

#include "game/world/Tunables.h"
#include "game/world/WorldChoice.h"
#include "game/world/WorldDigest.h"

namespace game::world {
namespace {

TEST(SeedTest, TakesWholeNumbersInRangeAndRefusesTheRestSayingWhatItTakes) {
  const struct {
    const char* typed;
    std::optional<std::uint64_t> seed;
  } cases[] = {
      {"0", 0},         {"4294967295", tunables::maxSeed}, {" 42 ", 42},         {"007", 7},
      {"", {}},         {"   ", {}},                       {"4294967296", {}},   {"-1", {}},
      {"12a", {}},      {"1e5", {}},                       {"3.5", {}},          {"99999999999999999999999", {}},
      {"+5", {}},       {"4 2", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.typed + "\"");
    auto seed = parseSeed(c.typed);
    ASSERT_EQ(seed.ok(), c.seed.has_value());
    if (seed) EXPECT_EQ(*seed, *c.seed);
    else EXPECT_NE(seed.error().find("from 0 to 4294967295"), std::string::npos) << seed.error();
  }
}

// Digests worked out by hand from the rule: rows from the bottom, cells from the left.
TEST(WorldDigestTest, HashesTheBoundingBoxRowByRowFromTheBottom) {
  // "A\n" "\n" / "\n" "B\n": A at the bottom left, B at the top right.
  EXPECT_EQ(digestOfBlocks({{5, 3, "A"}, {6, 4, "B"}}), "5fd526b5af549392");
  // The same cells given in another order, and a second block in a cell, change nothing.
  EXPECT_EQ(digestOfBlocks({{6, 4, "B"}, {5, 3, "A"}, {6, 4, "C"}}), "5fd526b5af549392");
  // B at the bottom right, A at the top left: another world.
  EXPECT_NE(digestOfBlocks({{5, 4, "A"}, {6, 3, "B"}}), "5fd526b5af549392");
  EXPECT_EQ(digestOfBlocks({}), "cbf29ce484222325");
}

}  // namespace
}  // namespace game::world
