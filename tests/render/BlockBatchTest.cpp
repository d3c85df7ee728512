#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <tuple>

#include "render/RenderFixture.h"

namespace render_tests {
namespace {

using engine::Vec3;

class BlockBatchTest : public RenderFixture {
 protected:
  size_t totalFaces() {
    size_t faces = 0;
    for (size_t i = 0; i < scene().batches().chunkCount(); ++i) {
      engine::Chunk& c = scene().batches().chunk(static_cast<uint32_t>(i));
      scene().batches().refresh(c);
      faces += c.faceCount;
    }
    return faces;
  }
  void grid(int x0, int y0, int width, int height, const std::shared_ptr<engine::Material>& m) {
    for (int y = y0; y < y0 + height; ++y)
      for (int x = x0; x < x0 + width; ++x) cube({float(x), float(y), 0}, m);
  }
};

TEST_F(BlockBatchTest, FacesBetweenOpaqueNeighboursAreLeftOut) {
  struct Case {
    const char* what;
    std::vector<Vec3> cells;
    size_t faces;
  } cases[] = {
      {"one cube", {{0, 0, 0}}, 6},
      {"two side by side", {{0, 0, 0}, {1, 0, 0}}, 10},
      {"two across a chunk border", {{15, 0, 0}, {16, 0, 0}}, 10},
      {"two across a border below zero", {{0, -1, 0}, {0, 0, 0}}, 10},
      {"a 3x3 wall", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {0, 2, 0}, {1, 2, 0}, {2, 2, 0}}, 30},
      {"diagonal neighbours hide nothing", {{0, 0, 0}, {1, 1, 0}}, 12},
  };
  for (const Case& c : cases) {
    SetUp();
    auto m = colourMaterial(1, 1, 1);
    for (const Vec3& p : c.cells) cube(p, m);
    EXPECT_EQ(totalFaces(), c.faces) << c.what;
  }
}

TEST_F(BlockBatchTest, TransparentOrUngriddedNeighboursHideNothing) {
  auto stone = colourMaterial(0.5f, 0.5f, 0.5f);
  auto glass = colourMaterial(0.8f, 0.9f, 1, true);
  cube({0, 0, 0}, stone);
  cube({1, 0, 0}, glass);
  // The glass's face toward the stone is hidden by the stone; the stone's toward the glass is not.
  EXPECT_EQ(totalFaces(), 11u);

  cube({3, 0, 0}, stone, engine::eulerDegrees({0, 45, 0}));
  cube({4, 0, 0}, stone);
  EXPECT_EQ(totalFaces(), 11u + 12u) << "a cube turned off the grid neither hides nor is hidden";
}

// Files keep positions within ±1e6, but code may move a block anywhere: far out, or to no
// number at all. It is filed off the grid at the edge, never turned into an overflowing cell.
TEST_F(BlockBatchTest, BlocksFarOutOrAtNoNumberAreFiledWithoutOverflow) {
  auto m = colourMaterial(1, 1, 1);
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  for (const Vec3& p : {Vec3(0, -3, -2147483649.0f), Vec3(-3e38f, 0, 0), Vec3(inf, 0, -inf), Vec3(nan, nan, 0)}) cube(p, m);
  cube({0, 0, 0}, m);
  EXPECT_EQ(totalFaces(), 5u * 6u) << "none hides another";
}

TEST_F(BlockBatchTest, RemovingABlockShowsTheFacesItHid) {
  auto m = colourMaterial(1, 1, 1);
  cube({15, 0, 0}, m);
  engine::GameObject& middle = cube({16, 0, 0}, m);
  cube({17, 0, 0}, m);
  EXPECT_EQ(totalFaces(), 14u);

  engine().world().destroy(middle);
  frame();
  EXPECT_EQ(totalFaces(), 12u) << "both neighbours, in two chunks, show their inner faces again";

  cube({16, 0, 0}, m);
  EXPECT_EQ(totalFaces(), 14u);
}

TEST_F(BlockBatchTest, DisabledRenderersAndInactiveObjectsLeaveTheirChunk) {
  auto m = colourMaterial(1, 1, 1);
  engine::GameObject& a = cube({0, 0, 0}, m);
  cube({1, 0, 0}, m);
  rendererOf(a).setEnabled(false);
  EXPECT_EQ(scene().batches().memberCount(), 1u);
  EXPECT_EQ(totalFaces(), 6u);
  rendererOf(a).setEnabled(true);
  a.setActive(false);
  EXPECT_EQ(totalFaces(), 6u);
  a.setActive(true);
  EXPECT_EQ(totalFaces(), 10u);
}

TEST_F(BlockBatchTest, DrawsDoNotGrowWithTheWorld) {
  auto grass = colourMaterial(0.3f, 0.8f, 0.3f);
  auto stone = colourMaterial(0.5f, 0.5f, 0.5f);
  auto& cam = sideCamera({0, 3, -10}, 12, 14.63f);
  grid(-24, -16, 48, 16, stone);
  grid(-24, 0, 48, 1, grass);
  const Seen small = look(cam);
  EXPECT_TRUE(small.singles.empty());
  EXPECT_LE(small.groups, 2 * small.chunks.size()) << "a draw per look per chunk in view";

  // Twenty times the blocks, all out of view.
  grid(-150, -180, 300, 56, stone);
  ASSERT_GT(scene().batches().memberCount(), 20 * 48 * 17u);
  const Seen large = look(cam);
  EXPECT_EQ(large.groups, small.groups);
  EXPECT_EQ(large.chunks.size(), small.chunks.size());
  EXPECT_TRUE(large.singles.empty());
}

TEST_F(BlockBatchTest, OnlyChunksInViewAreCollected) {
  auto m = colourMaterial(1, 1, 1);
  cube({0, 0, 0}, m);
  cube({200, 0, 0}, m);
  cube({0, 0, -50}, m);  // behind the camera
  auto& cam = sideCamera({0, 0, -10}, 3.6f);
  const Seen seen = look(cam);
  ASSERT_EQ(seen.chunks.size(), 1u);
  EXPECT_EQ(seen.chunks[0]->members.size(), 1u);
  EXPECT_EQ(seen.chunks[0]->members[0]->transform().position(), Vec3(0, 0, 0));
}

TEST_F(BlockBatchTest, EveryKindOfViewFindsTheChunksItSees) {
  auto m = colourMaterial(1, 1, 1);
  const Vec3 blocks[] = {{0, 0, 0}, {40, 0, 0}, {0, 40, 0}, {0, 0, 40}, {-40, -40, 0}};
  for (const Vec3& b : blocks) cube(b, m);
  struct Case {
    const char* what;
    Vec3 at, euler;
    bool orthographic;
    float size;
    std::vector<Vec3> seen;
  } cases[] = {
      {"side view", {0, 0, -10}, {0, 0, 0}, true, 3.6f, {{0, 0, 0}, {0, 0, 40}}},
      {"side view, wide", {0, 0, -10}, {0, 0, 0}, true, 50, {{0, 0, 0}, {40, 0, 0}, {0, 40, 0}, {-40, -40, 0}, {0, 0, 40}}},
      {"looking down", {0, 60, 0}, {90, 0, 0}, true, 5, {{0, 40, 0}, {0, 0, 0}}},
      {"perspective from the side", {-10, 0, 40}, {0, 90, 0}, false, 0, {{0, 0, 40}, {40, 0, 0}}},
      {"perspective toward +z", {0, 0, -100}, {0, 0, 0}, false, 0, {{0, 0, 0}, {40, 0, 0}, {0, 40, 0}, {-40, -40, 0}, {0, 0, 40}}},
  };
  for (const Case& c : cases) {
    engine::GameObject& o = engine().world().create("View");
    o.transform().setPosition(c.at);
    o.transform().setRotation(engine::eulerDegrees(c.euler));
    auto& cam = o.addComponent<engine::Camera>();
    cam.orthographic = c.orthographic;
    cam.orthographicSize = c.size;
    std::vector<Vec3> seen;
    for (engine::Chunk* chunk : look(cam).chunks)
      for (auto* r : chunk->members) seen.push_back(r->transform().position());
    auto order = [](const Vec3& a, const Vec3& b) { return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z); };
    std::sort(seen.begin(), seen.end(), order);
    std::vector<Vec3> expected = c.seen;
    std::sort(expected.begin(), expected.end(), order);
    EXPECT_EQ(seen, expected) << c.what;
  }
}

TEST_F(BlockBatchTest, AMovedBlockIsDrawnOnItsOwnUntilItKeepsStill) {
  auto m = colourMaterial(1, 1, 1);
  auto& cam = sideCamera({0, 0, -10}, 3.6f);
  cube({0, 0, 0}, m);
  engine::GameObject& mover = cube({1, 0, 0}, m);
  EXPECT_EQ(look(cam).faces, 10u);

  mover.transform().setPosition({1.5f, 0.5f, 0});
  Seen seen = look(cam);
  ASSERT_EQ(seen.singles.size(), 1u);
  EXPECT_EQ(seen.singles[0], &rendererOf(mover));
  EXPECT_EQ(seen.faces, 6u) << "its old place no longer hides its neighbour's face";

  for (int i = 0; i < engine::RenderScene::maxSettleFrames; ++i) look(cam);
  seen = look(cam);
  EXPECT_TRUE(seen.singles.empty());
  EXPECT_EQ(seen.faces, 12u) << "batched again where it now stands, off the grid";
}

TEST_F(BlockBatchTest, AMoveOutOfViewIsFoundByTheSweep) {
  auto m = colourMaterial(1, 1, 1);
  auto& cam = sideCamera({0, 0, -10}, 3.6f);
  engine::GameObject& far = cube({500, 0, 0}, m);
  look(cam);
  far.transform().setPosition({0, 0, 0});
  // Moves are found through the motion journal, out of view as in it: in the next frame.
  Seen seen = look(cam);
  EXPECT_EQ(seen.singles.size(), 1u) << "drawn where it now is";
}

TEST_F(BlockBatchTest, ChildCubesFollowTheirParent) {
  auto m = colourMaterial(1, 1, 1);
  auto& cam = sideCamera({0, 0, -10}, 3.6f);
  engine::GameObject& body = engine().world().create("Character");
  engine::GameObject& head = engine().world().create("Head", &body.transform());
  head.transform().setLocalPosition({0, 1, 0});
  auto& r = head.addComponent<engine::MeshRenderer>();
  r.setMesh(engine::builtinMesh("cube"));
  r.setSharedMaterial(m);
  engine().world().awaken(body);
  EXPECT_EQ(look(cam).faces, 6u);

  body.transform().setPosition({1, 0, 0});
  const Seen seen = look(cam);
  ASSERT_EQ(seen.singles.size(), 1u) << "the parent's move counts as the child's";
  EXPECT_EQ(seen.singles[0]->transform().position(), Vec3(1, 1, 0));
}

}  // namespace
}  // namespace render_tests
