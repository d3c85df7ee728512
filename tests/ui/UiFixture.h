#pragma once
// An engine with the UI and animation installed over a throw-away content folder, and the frame
// order the game runs: input, UI events, start, frame, routines, animation, layout, end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/input/Input.h"
#include "engine/runtime/Startup.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Ui.h"
#include "support/TempDir.h"

namespace testing_support {

// Writes each call it receives to the dev log: "<label>:<what>".
class Recorder : public engine::Component {
 public:
  std::string label;
  void onPointerDown() override { note("pointerDown"); }
  void Note(std::string what) { note(what); }
  void note(const std::string& what) { engine().log().info(label + ":" + what); }
  static void reflect(engine::TypeBuilder<Recorder>& b) { b.field("label", &Recorder::label).op("Note", &Recorder::Note); }
};

class UiFixture : public ::testing::Test {
 protected:
  engine::Engine& start(engine::PlatformKind platform = engine::PlatformKind::desktop, int width = 1920, int height = 1080) {
    content.write("Scenes/build.json", R"({"scenes": ["Scene_A"]})");
    engine::EngineOptions options;
    options.contentDirectory = content.path();
    options.dataDirectory = data.path();
    options.platform = platform;
    options.width = width;
    options.height = height;
    engine_ = engine::createEngine(options);
    engine_->log().setEcho(false);
    engine::installUi(*engine_, {std::string(BLOCKSIDE_CONTENT_DIR) + "/Fonts"});
    engine::installAnimation(*engine_);
    engine_->types().add<Recorder>("Recorder");
    return *engine_;
  }
  // Starts with a scene of these objects ("[...]", scene-file syntax) and runs its first frame.
  engine::Engine& open(const std::string& objects, engine::PlatformKind platform = engine::PlatformKind::desktop,
                       int width = 1920, int height = 1080) {
    content.write("Scenes/Scene_A.scene.json", "{\"objects\": " + objects + "}");
    start(platform, width, height);
    engine_->get<engine::SceneManager>().open("Scene_A");
    frame();
    return *engine_;
  }

  void frame(float dt = 1.0f / 60.0f) {
    engine::Time& t = engine_->time();
    t.deltaTime = dt;
    t.time += dt;
    ++t.frameCount;
    input().beginFrame(dt);
    ui().processInput();
    engine_->world().runStart();
    engine_->world().runFrame();
    engine_->routines().resumeDue();
    engine_->get<engine::Animation>().advance(dt, dt);
    ui().layout();
    engine_->world().endFrame(t.time);
    engine_->get<engine::SceneManager>().advance();
  }
  void frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) frame(dt);
  }

  // A whole mouse click at a point: down in one frame, up in the next.
  void click(engine::Vec2 at) {
    input().mouseMove(at);
    input().mouseButtonEvent(0, true);
    frame();
    input().mouseButtonEvent(0, false);
    frame();
  }
  // Clicks the centre of the named element, as a script's `press` does.
  void press(const std::string& name) {
    auto at = ui().pressPoint(name);
    ASSERT_TRUE(at) << name << " is not visible";
    click(*at);
  }

  engine::Engine& engine() { return *engine_; }
  engine::Ui& ui() { return engine_->get<engine::Ui>(); }
  engine::Input& input() { return engine_->get<engine::Input>(); }
  engine::GameObject& object(const std::string& name) {
    engine::GameObject* o = engine_->world().find(name);
    if (!o) throw std::runtime_error("no active object " + name);
    return *o;
  }
  int logged(const std::string& line) const {
    int n = 0;
    for (auto& l : engine_->log().lines()) n += l.text == line;
    return n;
  }
  std::vector<std::string> errors() const {
    std::vector<std::string> out;
    for (auto& l : engine_->log().lines())
      if (l.level == engine::DevLog::Level::error) out.push_back(l.text);
    return out;
  }

  TempDir content, data;

 private:
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
