// The scene-graph semantics the game relies on: hook order, lookups, destruction, activation.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Probe.h"
#include "engine/core/FieldCodec.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::Probe;

namespace {

// Pins down when objects wake, are found and go away, by running small scenes and reading back the
// lines their probes log. Tests open a scene, change the world and then either check at once or
// run a frame first, since creation happens inside the call while starts and releases wait for the
// frame. The log keeps growing through a test, so counts are totals. A line that was not logged
// gets the index one past the end, which the order checks rely on.
class WorldTest : public testing_support::EngineFixture {
 protected:
  void registerTypes(TypeRegistry& types) override { types.add<Probe>("Probe"); }

  size_t indexOf(const std::string& line) {
    auto lines = logLines();
    return static_cast<size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
  }
  int count(const std::string& line) {
    auto lines = logLines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
};

TEST_F(WorldTest, EveryCreateOfASceneRunsBeforeAnyStart) {
  writeScene("Scene_A", R"([
    {"name": "One", "components": [{"type": "Probe", "label": "one"}]},
    {"name": "Two", "components": [{"type": "Probe", "label": "two"}],
     "children": [{"name": "Three", "components": [{"type": "Probe", "label": "three"}]}]}])");
  start().get<SceneManager>().open("Scene_A");
  frame();
  // The latest create is compared with the earliest start, which covers all nine pairs at once. A
  // missing create yields the size of the log and so fails the comparison too.
  const size_t lastCreate = std::max({indexOf("create:one"), indexOf("create:two"), indexOf("create:three")});
  const size_t firstStart = std::min({indexOf("start:one"), indexOf("start:two"), indexOf("start:three")});
  EXPECT_LT(indexOf("create:one"), indexOf("create:two")) << "creation follows scene order";
  EXPECT_LT(lastCreate, firstStart);
  EXPECT_LT(indexOf("start:three"), indexOf("frame:three"));
}

TEST_F(WorldTest, InstantiateRunsCreateAtOnceAndNamesTheCopy) {
  writeScene("Scene_A", "[]");
  writePrefab("Prefabs/Thing", R"({"name": "Thing", "components": [{"type": "Probe", "label": "copy"}]})");
  start().get<SceneManager>().open("Scene_A");
  auto prefab = engine().get<Resources>().load<Prefab>("Prefabs/Thing");
  ASSERT_TRUE(prefab);
  GameObject& copy = instantiate(engine(), *prefab, {1, 2, 3}, Quat(1, 0, 0, 0));
  EXPECT_EQ(count("create:copy"), 1) << "onCreate ran inside instantiate";
  // No frame has run since the copy was made, so its start is still to come.
  EXPECT_EQ(count("start:copy"), 0);
  EXPECT_EQ(copy.name(), "Thing(Clone)");
  EXPECT_EQ(copy.transform().position(), Vec3(1, 2, 3));
  EXPECT_EQ(engine().world().find("Thing(Clone)"), &copy);
}

TEST_F(WorldTest, AnInstanceUnderALiveParentIsCreatedWithItsFieldsSet) {
  writeScene("Scene_A", R"([{"name": "Holder"}])");
  writePrefab("Prefabs/Thing", R"({"name": "Thing", "components": [{"type": "Probe", "label": "set"}],
                                   "children": [{"name": "Part", "components": [{"type": "Probe", "label": "part"}]}]})");
  start().get<SceneManager>().open("Scene_A");
  auto prefab = engine().get<Resources>().load<Prefab>("Prefabs/Thing");
  // The parent is active, so an instance could wake the moment it is attached. Its fields, and
  // those of its child, must be set by then.
  instantiate(engine(), *prefab, {0, 0, 0}, Quat(1, 0, 0, 0), &engine().world().find("Holder")->transform());
  EXPECT_EQ(count("create:set"), 1);
  // The whole line is compared, so this matches only a probe that was created while its label was
  // still empty.
  EXPECT_EQ(count("create:"), 0) << "no hook ran before the file's fields were set";
  EXPECT_LT(indexOf("create:set"), logLines().size());
  EXPECT_EQ(count("create:part"), 1);
}

TEST_F(WorldTest, ADestroyedObjectIsFoundUntilTheEndOfTheFrame) {
  writeScene("Scene_A", R"([{"name": "Doomed", "tag": "Box", "components": [{"type": "Probe", "label": "d"}]}])");
  start().get<SceneManager>().open("Scene_A");
  frame();
  World& world = engine().world();
  GameObject* doomed = world.find("Doomed");
  // The raw pointer must not be followed after the frame that releases the object. The reference
  // can be tested then, which is why both are kept.
  ObjectRef ref = doomed;
  // Only marks the object: lookups still return it, and its destroy hook waits for the end of the
  // frame.
  world.destroy(*doomed);
  EXPECT_EQ(world.find("Doomed"), doomed);
  EXPECT_EQ(world.findWithTag("Box"), doomed);
  EXPECT_TRUE(doomed->isDestroyed());
  EXPECT_EQ(count("destroy:d"), 0);
  frame();
  EXPECT_EQ(world.find("Doomed"), nullptr);
  EXPECT_FALSE(ref) << "refs to a released object read empty";
  EXPECT_EQ(count("destroy:d"), 1);
}

TEST_F(WorldTest, DestroyingAnInactiveHierarchyWakesNothingInIt) {
  writeScene("Scene_A", R"([{"name": "Popup", "active": false,
                             "children": [{"name": "Button", "components": [{"type": "Probe", "label": "b"}]}]}])");
  start().get<SceneManager>().open("Scene_A");
  frame();
  GameObject* popup = nullptr;
  // Lookups by name skip inactive objects, so the popup has to be found by walking over all of
  // them.
  engine().world().forEachObject([&](GameObject& o) {
    if (o.name() == "Popup") popup = &o;
  });
  // Taking the hierarchy apart could leave Button without its inactive parent, and so active in
  // its own right. It must not be created on the way out.
  engine().world().destroy(*popup);
  frame();
  EXPECT_EQ(count("create:b"), 0) << "a dying child must not wake when it is detached";
  EXPECT_EQ(count("enable:b"), 0);
  EXPECT_EQ(engine().world().objectCount(), 0u);
}

TEST_F(WorldTest, DestroyAfterADelayWaitsForGameTime) {
  writeScene("Scene_A", R"([{"name": "Later"}])");
  start().get<SceneManager>().open("Scene_A");
  engine().world().destroy(*engine().world().find("Later"), 0.5);
  frames(29, 1.0f / 60);  // 0.483 s
  EXPECT_NE(engine().world().find("Later"), nullptr);
  // Brings the total to 31 frames, about 0.517 s. Stopping at 30 would put the time right at 0.5,
  // where rounding could decide the result.
  frames(2, 1.0f / 60);
  EXPECT_EQ(engine().world().find("Later"), nullptr);
}

TEST_F(WorldTest, LookupsSeeOnlyActiveObjectsAndFollowRenames) {
  writeScene("Scene_A", R"([
    {"name": "Panel", "active": false, "children": [{"name": "Inner", "tag": "T"}]},
    {"name": "Other", "tag": "T"}])");
  start().get<SceneManager>().open("Scene_A");
  World& world = engine().world();
  EXPECT_EQ(world.find("Inner"), nullptr) << "inside an inactive parent";
  // Inner carries the tag as well but is hidden by its inactive parent, so only Other counts.
  // Activating the panel brings the number to 2 without touching Inner itself.
  EXPECT_EQ(world.findAllWithTag("T").size(), 1u);
  GameObject* panel = nullptr;
  world.forEachObject([&](GameObject& o) {
    if (o.name() == "Panel") panel = &o;
  });
  ASSERT_NE(panel, nullptr);
  EXPECT_NE(panel->transform().find("Inner"), nullptr) << "children are reachable while inactive";
  panel->setActive(true);
  EXPECT_EQ(world.findAllWithTag("T").size(), 2u);
  GameObject* other = world.find("Other");
  // The old name must stop matching at once, without a frame in between; the tag below follows the
  // same rule.
  other->setName("Renamed");
  EXPECT_EQ(world.find("Other"), nullptr);
  EXPECT_EQ(world.find("Renamed"), other);
  other->setTag("U");
  EXPECT_EQ(world.findWithTag("U"), other);
}

TEST_F(WorldTest, InactiveObjectsWaitForCreateUntilActivated) {
  writeScene("Scene_A", R"([{"name": "Sleeper", "active": false, "components": [{"type": "Probe", "label": "s"}]}])");
  start().get<SceneManager>().open("Scene_A");
  frames(2);
  EXPECT_EQ(count("create:s"), 0);
  GameObject* sleeper = nullptr;
  // The scene has a single object, so the one visited last is the sleeper.
  engine().world().forEachObject([&](GameObject& o) { sleeper = &o; });
  sleeper->setActive(true);
  // Creation runs inside setActive, while the start and the first frame hook wait for the next
  // frame.
  EXPECT_EQ(count("create:s"), 1);
  frame();
  EXPECT_EQ(count("start:s"), 1);
  EXPECT_EQ(count("frame:s"), 1);
}

TEST_F(WorldTest, ADisabledComponentMissesOnlyItsFrames) {
  writeScene("Scene_A", R"([{"name": "P", "components": [{"type": "Probe", "label": "p", "enabled": false}]}])");
  start().get<SceneManager>().open("Scene_A");
  frames(3);
  // Disabling the component does not hold back its creation, since the object itself is active.
  // The three frames that pass are not made up for later: after enabling, one frame gives exactly
  // one frame hook.
  EXPECT_EQ(count("create:p"), 1);
  EXPECT_EQ(count("frame:p"), 0);
  engine().world().find("P")->getComponent<Probe>()->setEnabled(true);
  frame();
  EXPECT_EQ(count("start:p"), 1);
  EXPECT_EQ(count("frame:p"), 1);
}

TEST_F(WorldTest, LookupsDoNotGrowWithTheObjectCount) {
  writeScene("Scene_A", "[]");
  start().get<SceneManager>().open("Scene_A");
  World& world = engine().world();
  // Spreads 20000 objects over 100 names, 200 to each, so that names are heavily shared.
  for (int i = 0; i < 20000; ++i) world.create("Block " + std::to_string(i % 100));
  GameObject& tagged = world.create("Needle");
  tagged.setTag("Rare");
  // Not a timing test: the index must hand back the right objects at this size.
  EXPECT_EQ(world.find("Needle"), &tagged);
  EXPECT_EQ(world.findWithTag("Rare"), &tagged);
  // Needle has a tag of its own, which leaves exactly the 20000 blocks.
  EXPECT_EQ(world.findAllWithTag("Untagged").size(), 20000u);
}

// Names and tags are shared between objects and linked in creation order: renaming an old
// object into a crowded name, destroying from the middle and emptying a name must keep every
// lookup answering as a scan in creation order would.
TEST_F(WorldTest, LookupsKeepCreationOrderThroughRenamesDestroysAndEmptiedNames) {
  writeScene("Scene_A", "[]");
  start().get<SceneManager>().open("Scene_A");
  World& world = engine().world();
  GameObject& first = world.create("Stone");
  GameObject& second = world.create("Grass");
  GameObject& third = world.create("Stone");
  // With the oldest Stone renamed away, the lookup has to move on to the third object.
  first.setName("Moved");
  EXPECT_EQ(world.find("Stone"), &third);
  second.setName("Stone");
  // The objects now took the name in the order third, second, first, the reverse of their
  // creation. The lookup must go by creation and return first.
  first.setName("Stone");
  EXPECT_EQ(world.find("Stone"), &first) << "the oldest first, whatever the order of renames";
  // An inactive object is passed over but keeps its place, so it leads again once it is
  // reactivated, as the list of tagged objects shows.
  first.setActive(false);
  EXPECT_EQ(world.find("Stone"), &second);
  first.setActive(true);
  for (GameObject* o : {&first, &second, &third}) o->setTag("Block");
  EXPECT_EQ(world.findAllWithTag("Block"), (std::vector<GameObject*>{&first, &second, &third}));

  world.destroy(second);
  // Called directly to release the destroyed object without running a whole frame. Second stood in
  // the middle, so its neighbours have to be joined up.
  world.endFrame(0);
  EXPECT_EQ(world.findAllWithTag("Block"), (std::vector<GameObject*>{&first, &third}));
  EXPECT_EQ(world.find("Grass"), nullptr);
  world.destroy(first);
  world.destroy(third);
  world.endFrame(0);
  EXPECT_EQ(world.find("Stone"), nullptr);
  EXPECT_TRUE(world.findAllWithTag("Block").empty());
  // The name was emptied when its last holders were released. The new object must be found under
  // it and must not inherit their tag.
  GameObject& again = world.create("Stone");
  EXPECT_EQ(world.find("Stone"), &again) << "an emptied name is taken up again";
  EXPECT_EQ(again.tag(), "Untagged");
}

// A destroy hook still reads its object's name, even when it is the last of that name.
TEST_F(WorldTest, DestroyHooksReadTheNameOfTheLastObjectOfIt) {
  writeScene("Scene_A", R"([{"name": "Lonely", "components": [{"type": "Probe", "label": "l"}]}])");
  start().get<SceneManager>().open("Scene_A");
  GameObject* lonely = engine().world().find("Lonely");
  ASSERT_NE(lonely, nullptr);
  lonely->getComponent<Probe>()->label = "";
  // Copies out what it can read inside the destroy hook. It writes through a pointer to a local of
  // the test, which has to live until the frame that runs the hook is over.
  struct NameOnDestroy : Component {
    std::string* out = nullptr;
    void onDestroy() override { *out = gameObject().name() + "/" + gameObject().tag(); }
  };
  std::string seen;
  lonely->addComponent<NameOnDestroy>().out = &seen;
  engine().world().destroy(*lonely);
  frame();
  EXPECT_EQ(seen, "Lonely/Untagged");
}

// Objects hold their first components in place and move them out as more arrive: every one of
// them keeps its place in order and its hooks.
TEST_F(WorldTest, ComponentsPastTheFirstFewKeepTheirOrderAndHooks) {
  writeScene("Scene_A", R"([{"name": "Host", "components": [
    {"type": "Probe", "label": "a"}, {"type": "Probe", "label": "b"},
    {"type": "Probe", "label": "c"}, {"type": "Probe", "label": "d"}]}])");
  start().get<SceneManager>().open("Scene_A");
  GameObject* host = engine().world().find("Host");
  ASSERT_NE(host, nullptr);
  // The hooks for adding the component run inside addComponent, before the label is assigned. That
  // is why "enable:e" is logged one time fewer than the others.
  host->addComponent<Probe>().label = "e";
  std::vector<std::string> labels;
  for (Probe* p : host->getComponents<Probe>()) labels.push_back(p->label);
  EXPECT_EQ(labels, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  // With several components of one type, both forms of lookup return the first.
  EXPECT_EQ(host->getComponent("Probe"), host->getComponent<Probe>());
  host->setActive(false);
  host->setActive(true);
  engine().world().destroy(*host);
  frame();
  for (const char* label : {"a", "b", "c", "d", "e"}) {
    const std::string l(label);
    // Probes a to d are enabled on opening and again on reactivation, which makes 2. For e only
    // the reactivation carries its label.
    EXPECT_EQ(count("enable:" + l), l == "e" ? 1 : 2) << l;
    // Once from setActive(false) and once from the destruction, for e as for the others, since its
    // label was set by then.
    EXPECT_EQ(count("disable:" + l), 2) << l;
    EXPECT_EQ(count("destroy:" + l), 1) << l;
  }
}

// Tagging, untagging and tagging again: an untagged object is found as such and under no tag.
TEST_F(WorldTest, ATagTakenOffAndPutBackIsFoundEachTime) {
  writeScene("Scene_A", "[]");
  start().get<SceneManager>().open("Scene_A");
  World& world = engine().world();
  GameObject& plain = world.create("Plain");
  GameObject& marked = world.create("Marked");
  marked.setTag("Chest");
  EXPECT_EQ(world.findWithTag("Chest"), &marked);
  // Setting "Untagged" takes the tag off, so the object leaves the Chest lookup and joins the
  // untagged ones.
  marked.setTag("Untagged");
  EXPECT_EQ(marked.tag(), "Untagged");
  EXPECT_EQ(world.findWithTag("Chest"), nullptr);
  EXPECT_EQ(world.findAllWithTag("Untagged"), (std::vector<GameObject*>{&plain, &marked}));
  marked.setTag("Lava");
  plain.setTag("Lava");
  // Marked was tagged before Plain, yet the result follows creation order.
  EXPECT_EQ(world.findAllWithTag("Lava"), (std::vector<GameObject*>{&plain, &marked}));
  EXPECT_EQ(world.findWithTag("Untagged"), nullptr);
}

}  // namespace
