// Scene files, templates and scene loads: progress, the switch, carried objects, and errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/Probe.h"
#include "engine/core/FieldCodec.h"
#include "engine/scene/Binding.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::Probe;

namespace {

// Carries its object over scene loads, as the game's universal object does.
class Keeper : public Component {
 public:
  // Registering in the creation hook means the object is already marked as carried before a test
  // can ask for the next load.
  void onCreate() override { gameObject().world().carryAcrossLoads(gameObject()); }
  static void reflect(TypeBuilder<Keeper>&) {}
};

// Loads a scene from a routine and notes when the await returns.
class Loader : public Component {
 public:
  // Kept as a member so that a test can read progress from outside while the routine is suspended.
  std::shared_ptr<SceneLoad> load;
  // The name is taken by value because the coroutine uses it again after the await, when a
  // temporary passed by the caller would be gone.
  Routine go(std::string scene) {
    load = engine().get<SceneManager>().loadAsync(scene);
    co_await load;
    engine().log().info("loaded " + scene);
  }
  static void reflect(TypeBuilder<Loader>&) {}
};

// Holds bindings read from a file and makes them, as a button does when pressed.
class Caller : public Component {
 public:
  std::vector<Binding> calls;
  std::string lastError;
  // Each call overwrites lastError, so after several bindings only the result of the last one
  // remains. An empty text means that call succeeded.
  void Call() {
    for (const Binding& b : calls) lastError = invoke(engine(), b);
  }
  static void reflect(TypeBuilder<Caller>& b) { b.field("calls", &Caller::calls).op("Call", &Caller::Call); }
};

// Looks an object up by name at creation, as game components do, and notes the label of its
// Probe; when told to, then fails as one does that misses content.
class Seeker : public Component {
 public:
  std::string seek;
  bool fail = false;
  void onCreate() override {
    // The lookup runs while the scene is still waking, so the logged label tells which scene's
    // objects a creation hook sees at that moment.
    GameObject* found = engine().world().find(seek);
    Probe* probe = found ? found->getComponent<Probe>() : nullptr;
    engine().log().info("found:" + (probe ? probe->label : std::string("nothing")));
    // Thrown after the log line, so the result of the lookup can be checked in the failing case
    // too.
    if (fail) throw ContentError("Seeker: the scene lacks what it needs");
  }
  static void reflect(TypeBuilder<Seeker>& b) { b.field("seek", &Seeker::seek).field("fail", &Seeker::fail); }
};

class SceneTest : public testing_support::EngineFixture {
 protected:
  void registerTypes(TypeRegistry& types) override {
    types.add<Probe>("Probe");
    types.add<Caller>("Caller");
    types.add<Keeper>("Keeper");
    types.add<Loader>("Loader");
    types.add<Seeker>("Seeker");
  }
  // Compares whole lines, so the label after the colon has to match as well.
  bool logged(const std::string& line) const {
    const auto lines = logLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  SceneManager& scenes() { return engine().get<SceneManager>(); }
};

TEST_F(SceneTest, AnAsyncLoadProgressesAndSwitchesAtTheEndOfAFrame) {
  // Hub holds both components: the Keeper lets it outlive the switch, and with it the Loader whose
  // routine is still waiting for the load.
  writeScene("Scene_A", R"([{"name": "Old"}, {"name": "Hub", "components": [{"type": "Keeper"}, {"type": "Loader"}]}])");
  writeScene("Scene_B", R"([{"name": "New", "components": [{"type": "Probe", "label": "new"}]}])");
  start();
  scenes().open("Scene_A");
  auto* loader = engine().world().find("Hub")->getComponent<Loader>();
  // The routine runs up to its await inside this call, so loader->load is already set when the
  // loop first reads it.
  loader->startRoutine(loader->go("Scene_B"));
  // Lies below any real progress, so the first comparison passes even at 0.
  float last = -1;
  int framesUntilSwitch = 0;
  // The cap of 10 turns a load that never finishes into a failed check instead of an endless loop.
  while (scenes().activeSceneName() == "Scene_A" && framesUntilSwitch < 10) {
    EXPECT_GE(loader->load->progress(), last);
    last = loader->load->progress();
    // Checked before every frame of the wait: the old scene has to stay whole until the switch
    // itself.
    EXPECT_NE(engine().world().find("Old"), nullptr);
    frame();
    ++framesUntilSwitch;
  }
  EXPECT_GT(framesUntilSwitch, 1) << "the load takes frames, so a bar can follow it";
  EXPECT_TRUE(loader->load->isDone());
  EXPECT_FLOAT_EQ(loader->load->progress(), 1.0f);
  EXPECT_EQ(engine().world().find("Old"), nullptr);
  EXPECT_NE(engine().world().find("New"), nullptr);
  EXPECT_NE(engine().world().find("Hub"), nullptr) << "carried objects survive";
  // The waiting routine is given one more frame to resume and log before the lines are read.
  frame();
  const auto lines = logLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "loaded Scene_B"), lines.end()) << "the await resumed";
  EXPECT_EQ(scenes().history().back().name, "Scene_B");
}

TEST_F(SceneTest, LoadNowSwitchesByBuildPositionAtTheEndOfTheFrame) {
  writeScene("Scene_A", "[]");
  writeScene("Scene_B", R"([{"name": "B"}])");
  start();
  scenes().open("Scene_A");
  // Position 1 stands for Scene_B. The call only requests the switch, so the active name is still
  // the old one until the frame has run.
  scenes().loadNow(1);
  EXPECT_EQ(scenes().activeSceneName(), "Scene_A");
  frame();
  EXPECT_EQ(scenes().activeSceneName(), "Scene_B");
  // The request itself does not throw for an unknown position. The failure comes out of the next
  // frame, and the returned handle keeps its text for whoever asked for the load.
  auto beyond = scenes().loadNow(7);
  EXPECT_THROW(frame(), ContentError);
  EXPECT_NE(beyond->error().find("no scene at build position 7"), std::string::npos) << beyond->error();
  EXPECT_EQ(scenes().activeSceneName(), "Scene_B");
}

TEST_F(SceneTest, AFaultySceneLeavesTheCurrentSceneAsItWas) {
  writeScene("Scene_A", R"([{"name": "Stay"}])");
  writeScene("Scene_B", R"([{"name": "X", "components": [{"type": "NoSuchThing"}]}])");
  start();
  scenes().open("Scene_A");
  auto load = scenes().loadAsync("Scene_B");
  try {
    // The load works during frames, so its error surfaces from one of these calls and not from
    // loadAsync. FAIL is reached only if all five pass without a throw.
    frames(5);
    FAIL() << "a faulty scene loaded";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("loading scene 'Scene_B' failed"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("NoSuchThing"), std::string::npos) << e.what();
  }
  // A failed load counts as done too, so code that polls isDone() does not wait forever; error()
  // tells failure from success.
  EXPECT_TRUE(load->isDone());
  EXPECT_NE(load->error().find("NoSuchThing"), std::string::npos);
  EXPECT_EQ(scenes().activeSceneName(), "Scene_A");
  EXPECT_NE(engine().world().find("Stay"), nullptr);
  EXPECT_EQ(engine().world().find("X"), nullptr) << "nothing of the faulty scene is left behind";
}

// A scene whose file reads well can still fail as it wakes: a component misses content at its
// creation. The old scene must be whole then, so the new one wakes before the old one goes.
TEST_F(SceneTest, AFaultWhileTheNewSceneWakesLeavesTheOldSceneUntouched) {
  // Both scenes have an object named Lamp with a Probe, so the label, "old" or "new", shows which
  // scene a lookup or a hook belongs to.
  writeScene("Scene_A", R"([{"name": "Lamp", "components": [{"type": "Probe", "label": "old"}]}])");
  // The same pair of scenes is run with and without the failure, so the checks on the failing pass
  // are measured against a load that is known to switch.
  for (const bool fail : {true, false}) {
    SCOPED_TRACE(fail ? "failing" : "succeeding");
    writeScene("Scene_B", std::string(R"([{"name": "Lamp", "components": [{"type": "Probe", "label": "new"}]},
        {"name": "S", "components": [{"type": "Seeker", "seek": "Lamp", "fail": )") + (fail ? "true" : "false") + "}]}]");
    start();
    scenes().open("Scene_A");
    frame();
    // Drops the lines from opening Scene_A, so that what is checked below was logged during the
    // load.
    engine().log().clear();
    auto load = scenes().loadAsync("Scene_B");
    bool thrown = false;
    for (int i = 0; i < 5; ++i) {
      // The try sits inside the loop so that the remaining frames still run after the error, as
      // they would in a game that goes on in the old scene.
      try {
        frame();
      } catch (const ContentError& e) {
        thrown = true;
        EXPECT_NE(std::string(e.what()).find("the scene lacks what it needs"), std::string::npos) << e.what();
      }
    }
    EXPECT_EQ(thrown, fail);
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(logged("found:new")) << "the new scene's lookups find its own objects, not the old scene's";
    GameObject* lamp = engine().world().find("Lamp");
    ASSERT_NE(lamp, nullptr);
    if (fail) {
      EXPECT_EQ(scenes().activeSceneName(), "Scene_A");
      EXPECT_EQ(lamp->getComponent<Probe>()->label, "old");
      EXPECT_EQ(engine().world().find("S"), nullptr);
      EXPECT_TRUE(logged("destroy:new")) << "the new scene's woken objects go with their hooks";
      EXPECT_FALSE(logged("disable:old"));
      EXPECT_FALSE(logged("destroy:old"));
      // Cleared again so that "frame:old" can only come from a frame run after the failed load.
      engine().log().clear();
      frame();
      EXPECT_TRUE(logged("frame:old")) << "the old scene still runs";
    } else {
      EXPECT_EQ(scenes().activeSceneName(), "Scene_B");
      EXPECT_EQ(lamp->getComponent<Probe>()->label, "new");
      EXPECT_TRUE(logged("destroy:old"));
    }
  }
}

TEST_F(SceneTest, ReferencesAndTemplateInstancesAreResolved) {
  writePrefab("Prefabs/Lamp", R"({"name": "Lamp", "components": [{"type": "Probe", "label": "lamp"}],
                                  "children": [{"name": "Bulb"}]})");
  // Pointer stands first in the file but refers to a child of a template instance that comes
  // later, so its target can be resolved only once the whole scene has been built. The path uses
  // the instance's own name, Lamp2, and the "set" entry replaces the label given by the template.
  writeScene("Scene_A", R"([
    {"name": "Pointer", "components": [{"type": "Probe", "target": "Room/Shelf/Lamp2/Bulb"}]},
    {"name": "Room", "children": [{"name": "Shelf", "children": [
       {"prefab": "Prefabs/Lamp", "name": "Lamp2", "position": [1, 2, 0], "set": {"Probe": {"label": "mine"}}}]}]}])");
  start();
  scenes().open("Scene_A");
  auto* pointer = engine().world().find("Pointer")->getComponent<Probe>();
  ASSERT_TRUE(pointer->target);
  EXPECT_EQ(pointer->target->name(), "Bulb");
  GameObject* lamp = engine().world().find("Lamp2");
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->getComponent<Probe>()->label, "mine");
  EXPECT_EQ(lamp->transform().position(), Vec3(1, 2, 0));
}

// A template's buttons call their own instance: the instance is renamed on instantiation, and
// two instances of one template must not answer each other's buttons.
TEST_F(SceneTest, BindingsInsideATemplateCallTheirOwnInstance) {
  writePrefab("Prefabs/Ad", R"json({"name": "Ad", "components": [{"type": "Probe", "label": "ad"}], "children": [
    {"name": "Close", "components": [{"type": "Caller", "calls": ["Ad/Probe.Hello(close)"]}]}]})json");
  writeScene("Scene_A", R"json([{"name": "Outside", "components": [{"type": "Caller", "calls": ["Ad/Probe.Hello(x)"]}]}])json");
  start();
  scenes().open("Scene_A");
  auto prefab = engine().get<Resources>().load<Prefab>("Prefabs/Ad");
  GameObject& first = instantiate(engine(), *prefab, Vec3(0), Quat(1, 0, 0, 0));
  GameObject& second = instantiate(engine(), *prefab, Vec3(0), Quat(1, 0, 0, 0));
  first.getComponent<Probe>()->label = "first";
  second.getComponent<Probe>()->label = "second";
  // Guards the test itself: if an instance kept the template's name, a plain lookup of "Ad" could
  // find it and the checks below would prove nothing.
  ASSERT_NE(first.name(), "Ad");

  // The button of the second instance is pressed, because a lookup that simply took the oldest
  // match would answer with "first".
  auto* secondClose = second.transform().find("Close")->gameObject().getComponent<Caller>();
  secondClose->Call();
  EXPECT_EQ(secondClose->lastError, "");
  EXPECT_EQ(engine().log().lines().back().text, "hello close:second");

  // A binding of another file still looks its object up by name, and there is none called "Ad".
  auto* outside = engine().world().find("Outside")->getComponent<Caller>();
  outside->Call();
  EXPECT_NE(outside->lastError.find("no active object 'Ad'"), std::string::npos) << outside->lastError;
}

// One faulty scene and the texts its error must contain. Unused places in mentions are null and
// are skipped. The struct holds bare pointers, so the texts must outlive the tests.
struct BadFile {
  const char* what;
  const char* objects;  // the scene's "objects" value
  const char* mentions[3];
};

// An object `depth` levels above `innermost`.
std::string nested(int depth, const std::string& innermost = R"({"name": "Leaf"})") {
  std::string text;
  // Each level opens an object and an array, so the JSON nests about twice as deep as the objects:
  // nested(2) puts Leaf inside two objects named N, with four brackets opened before it.
  for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
  text += innermost;
  for (int i = 0; i < depth; ++i) text += "]}";
  return text;
}
// 300 levels exceed the limit of 256 for objects, while the roughly 600 levels of JSON stay below
// its limit of 1024, so it is the object check that answers. Both strings live at namespace scope
// because the table of faults keeps only c_str() pointers into them.
const std::string tooDeepObjects = "[" + nested(300) + "]";
// About 200000 levels of JSON, so the JSON limit has to stop the reader before any objects are
// looked at.
const std::string tooDeepJson = "[" + nested(100'000) + "]";

// Joins the scene fixture with a table row, so each fault runs as a test of its own with its own
// fixture.
class BadSceneTest : public SceneTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadSceneTest, IsRejectedWithFileObjectAndKey) {
  writeScene("Scene_A", GetParam().objects);
  start();
  try {
    scenes().open("Scene_A");
    FAIL() << "accepted a faulty scene: " << GetParam().what;
  } catch (const ContentError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("Scene_A.scene.json"), std::string::npos) << message;
    for (const char* m : GetParam().mentions)
      if (m) {
        EXPECT_NE(message.find(m), std::string::npos) << "missing '" << m << "' in: " << message;
      }
  }
  // A refused scene must leave nothing in the world, including objects that stood before the
  // faulty one in the file.
  EXPECT_EQ(engine().world().objectCount(), 0u);
}

// Some numbers are chosen for what narrowing would do to them. The layer 4294967336 is 2^32 + 40,
// which would wrap to 40 in 32 bits, and the message has to speak of the value being out of range
// instead. The position -2147483649 is one below the smallest 32-bit integer and must appear
// unchanged in the message. Faults below the top level are named by path, as in 'A/B', and
// elements of a vector by index.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadSceneTest,
    ::testing::Values(
        BadFile{"malformed JSON", R"([{"name": "A",}])", {":1:", "malformed", nullptr}},
        BadFile{"unknown component", R"([{"name": "A", "components": [{"type": "Nope"}]}])", {"'A'", "Nope", nullptr}},
        BadFile{"unknown field", R"([{"name": "A", "components": [{"type": "Probe", "colour": 1}]}])", {"'A'", "Probe.colour", "unknown field"}},
        BadFile{"wrong field kind", R"([{"name": "A", "components": [{"type": "Probe", "label": 3}]}])", {"Probe.label", "expected a string", nullptr}},
        BadFile{"reference to nothing", R"([{"name": "A", "components": [{"type": "Probe", "target": "Ghost"}]}])", {"Probe.target", "Ghost", nullptr}},
        BadFile{"unknown object key", R"([{"name": "A", "colour": [1, 0, 0]}])", {"'A'", "'colour'", nullptr}},
        BadFile{"missing template", R"([{"prefab": "Prefabs/None"}])", {"prefab", "Prefabs/None", nullptr}},
        BadFile{"bad vector", R"([{"name": "A", "position": [1, 2]}])", {"'position'", "3 numbers", nullptr}},
        BadFile{"child without a name", R"([{"name": "A", "children": [{"tag": "x"}]}])", {"name", nullptr, nullptr}},
        BadFile{"layer out of range", R"([{"name": "A", "layer": 40}])", {"'layer'", "0 to 31", nullptr}},
        BadFile{"layer beyond a whole number", R"([{"name": "A", "layer": 4294967336}])", {"'layer'", "out of range", nullptr}},
        BadFile{"huge position", R"([{"name": "A", "position": [0, -3, -2147483649]}])", {"'position[2]'", "-2147483649", "1000000"}},
        BadFile{"huge scale", R"([{"name": "A", "scale": [1, 2e6, 1]}])", {"'scale[1]'", "out of range", nullptr}},
        BadFile{"huge field", R"([{"name": "A", "children": [{"name": "B", "rotation": [1e300, 0, 0]}]}])", {"'A/B'", "'rotation[0]'", nullptr}},
        BadFile{"objects nested 300 deep", tooDeepObjects.c_str(), {"'N/.../N'", "nest more than 256 deep", nullptr}},
        BadFile{"JSON nested 200000 deep", tooDeepJson.c_str(), {":1:", "nest more than 1024 deep", nullptr}}),
    [](const ::testing::TestParamInfo<BadFile>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "malformed
      // JSON" becomes malformed_JSON. The results must stay distinct, so two rows may not differ
      // in punctuation alone.
      std::string name = info.param.what;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST_F(SceneTest, AFaultyTemplateIsReportedWhenLoaded) {
  writePrefab("Prefabs/Bad", R"({"name": "Bad", "components": [{"type": "Probe", "label": false}]})");
  writeScene("Scene_A", "[]");
  start();
  scenes().open("Scene_A");
  try {
    // The template is only loaded, never instantiated, so its fields have to be checked at load
    // time.
    engine().get<Resources>().load<Prefab>("Prefabs/Bad");
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("Bad.prefab.json"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("Probe.label"), std::string::npos);
  }
  EXPECT_EQ(engine().world().objectCount(), 0u);
}

// A template that includes itself, directly or through others, or nests too deep with what it
// includes, is refused with the chain of templates, never followed until the stack runs out.
TEST_F(SceneTest, TemplatesThatIncludeThemselvesOrNestTooDeepAreRefused) {
  // Templates to write, as path and text, and what the error must mention: the file at fault and
  // the chain or limit. In the last case the two templates have 200 and 100 levels, each allowed
  // alone, but together they pass 256, so the depth has to be counted across the inclusion.
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> templates;
    const char* mentions[2];
  } cases[] = {
      {"itself", {{"Prefabs/A", R"({"name": "A", "children": [{"prefab": "Prefabs/A"}]})"}},
       {"A.prefab.json", "Prefabs/A -> Prefabs/A"}},
      {"through another",
       {{"Prefabs/A", R"({"name": "A", "children": [{"name": "Box", "children": [{"prefab": "Prefabs/B"}]}]})"},
        {"Prefabs/B", R"({"name": "B", "children": [{"prefab": "Prefabs/A"}]})"}},
       {"B.prefab.json", "Prefabs/A -> Prefabs/B -> Prefabs/A"}},
      {"deep with what it includes",
       {{"Prefabs/A", nested(200, R"({"prefab": "Prefabs/B"})")}, {"Prefabs/B", nested(100)}},
       {"B.prefab.json", "nest more than 256 deep"}},
  };
  std::vector<std::pair<std::string, std::string>> chain;
  // Builds C0 to C40, each including the next, with no cycle and little nesting in any single
  // file. Only the length of the chain can be the reason for a refusal.
  for (int i = 0; i < 40; ++i)
    chain.emplace_back("Prefabs/C" + std::to_string(i),
                       "{\"name\": \"C\", \"children\": [{\"prefab\": \"Prefabs/C" + std::to_string(i + 1) + "\"}]}");
  chain.emplace_back("Prefabs/C40", R"({"name": "End"})");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share the paths Prefabs/A and Prefabs/B, so each one rewrites its files before it
    // starts the engine.
    for (const auto& [path, text] : c.templates) writePrefab(path, text);
    start();
    try {
      engine().get<Resources>().load<Prefab>("Prefabs/A");
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      for (const char* m : c.mentions) EXPECT_NE(std::string(e.what()).find(m), std::string::npos) << e.what();
    }
    EXPECT_EQ(engine().world().objectCount(), 0u);
  }
  for (const auto& [path, text] : chain) writePrefab(path, text);
  start();
  EXPECT_THROW(engine().get<Resources>().load<Prefab>("Prefabs/C0"), ContentError) << "40 templates each inside the next";
  EXPECT_TRUE(engine().get<Resources>().load<Prefab>("Prefabs/C20")) << "20 are well within the limit";
}

TEST_F(SceneTest, BindingsCallOperationsWithTheirArgument) {
  writeScene("Scene_A", R"([{"name": "Target", "components": [{"type": "Probe", "label": "t"}]}])");
  start();
  scenes().open("Scene_A");
  // The logged text is null for the cases that must fail, since those have no line to compare.
  struct Case {
    const char* text;
    bool ok;
    const char* logged;
  } cases[] = {
      {"Target/Probe.Hello(Ann Lee)", true, "hello Ann Lee:t"},
      {"Target/Probe.Count(12)", true, "count 12:t"},
      {"Target/Probe.Count(twelve)", false, nullptr},
      {"Target/Probe.Missing()", false, nullptr},
      {"Nobody/Probe.Hello(x)", false, nullptr},
  };
  for (const Case& c : cases) {
    Binding b;
    // Parsing checks only the form. The last three cases parse as well and fail in invoke, because
    // the argument, the operation or the object does not fit.
    ASSERT_EQ(Binding::parse(c.text, b), "") << c.text;
    const std::string error = invoke(engine(), b);
    EXPECT_EQ(error.empty(), c.ok) << c.text << ": " << error;
    if (c.logged) {
      // Looking at the newest line alone ties the output to this call and not to an earlier case.
      EXPECT_EQ(engine().log().lines().back().text, c.logged);
    }
  }
  Binding b;
  // The first text lacks the slash between object and component, the second its closing
  // parenthesis. Both must be refused before anything is called.
  EXPECT_NE(Binding::parse("NoSlash.Op()", b), "");
  EXPECT_NE(Binding::parse("A/B.Op(x", b), "");
}

}  // namespace
