// The motion journal: what each reader is told about moved transforms.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MotionJournal.h"

using namespace engine;

namespace {

class MotionJournalTest : public ::testing::Test {
 protected:
  Engine engine{3};
  World& world = engine.world();
  MotionJournal& journal = world.motion();

  GameObject& awake(const std::string& name, Transform* parent = nullptr) {
    GameObject& o = world.create(name, parent);
    world.awaken(o);
    return o;
  }
  // The names the reader is told about, sorted; "(everything)" when it lost track.
  std::vector<std::string> take(MotionJournal::Reader reader) {
    std::vector<std::string> names;
    if (!journal.read(reader, [&](GameObject& o) { names.push_back(o.name()); })) return {"(everything)"};
    std::sort(names.begin(), names.end());
    return names;
  }
};

using Names = std::vector<std::string>;

TEST_F(MotionJournalTest, EachReaderHearsOfEveryMoveOnceAfterItsLastRead) {
  const MotionJournal::Reader physics = journal.addReader();
  const MotionJournal::Reader view = journal.addReader();
  GameObject& a = awake("A");
  GameObject& b = awake("B");
  a.transform().setPosition(Vec3(1, 0, 0));
  a.transform().setPosition(Vec3(2, 0, 0));
  b.transform().setLocalScale(Vec3(2));
  EXPECT_EQ(take(physics), (Names{"A", "B"}));
  EXPECT_EQ(take(physics), Names{});
  // Moved again after one reader took it: both hear of it, the slower one once.
  a.transform().setLocalRotation(eulerDegrees(Vec3(0, 0, 30)));
  EXPECT_EQ(take(view), (Names{"A", "B"}));
  EXPECT_EQ(take(physics), Names{"A"});
  EXPECT_EQ(take(view), Names{});
}

TEST_F(MotionJournalTest, WhatIsNotAMoveIsNotNoted) {
  const MotionJournal::Reader reader = journal.addReader();
  GameObject& parent = awake("Parent");
  GameObject& child = awake("Child", &parent.transform());
  take(reader);
  struct Case {
    const char* name;
    void (*change)(GameObject& parent, GameObject& child);
    Names expected;
  };
  const Case cases[] = {
      {"the same position again", [](GameObject&, GameObject& c) { c.transform().setLocalPosition(c.transform().localPosition()); }, {}},
      {"the same rotation and scale", [](GameObject& p, GameObject&) {
         p.transform().setLocalRotation(p.transform().localRotation());
         p.transform().setLocalScale(p.transform().localScale());
       }, {}},
      // The reader walks the parent's children itself.
      {"a parent's move", [](GameObject& p, GameObject&) { p.transform().setPosition(Vec3(0, 5, 0)); }, {"Parent"}},
      {"a change of parent", [](GameObject&, GameObject& c) { c.transform().setParent(nullptr); }, {"Child"}},
  };
  for (const Case& c : cases) {
    c.change(parent, child);
    EXPECT_EQ(take(reader), c.expected) << c.name;
  }
}

TEST_F(MotionJournalTest, ObjectsBeingBuiltAreNotNotedAndDestroyedOnesAreSkipped) {
  const MotionJournal::Reader reader = journal.addReader();
  GameObject& building = world.create("Building");
  building.transform().setPosition(Vec3(3, 0, 0));
  EXPECT_EQ(take(reader), Names{}) << "it takes its pose when it joins a service";
  world.awaken(building);
  GameObject& doomed = awake("Doomed");
  doomed.transform().setPosition(Vec3(1, 1, 1));
  building.transform().setPosition(Vec3(4, 0, 0));
  world.destroy(doomed);
  world.endFrame(0);
  EXPECT_EQ(take(reader), Names{"Building"});
}

TEST_F(MotionJournalTest, AReaderFarBehindIsToldToLookAtEverything) {
  const MotionJournal::Reader keen = journal.addReader();
  const MotionJournal::Reader idle = journal.addReader();
  std::vector<GameObject*> crowd;
  for (size_t i = 0; i <= MotionJournal::maxUnread; ++i) crowd.push_back(&awake("Crowd"));
  for (size_t i = 0; i < crowd.size(); ++i) {
    crowd[i]->transform().setPosition(Vec3(float(i + 1), 0, 0));
    // The keen reader keeps up; the notes it has taken wait only for the idle one.
    if (i % 1000 == 0) take(keen);
  }
  EXPECT_EQ(take(idle), Names{"(everything)"});
  EXPECT_EQ(take(keen), Names{"(everything)"}) << "its unread notes went too";
  // Back to single notes: the last of the crowd, noted after the drop, and the first again.
  crowd[0]->transform().setPosition(Vec3(-1, 0, 0));
  EXPECT_EQ(take(idle), (Names{"Crowd", "Crowd"}));
  EXPECT_EQ(take(keen), (Names{"Crowd", "Crowd"}));
}

}  // namespace
