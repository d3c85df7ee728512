#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/runtime/Frame.h"
#include "engine/platform/Files.h"
#include "engine/runtime/Startup.h"
#include "support/TempDir.h"

namespace testing_support {

// An engine over a throw-away content folder whose scenes and templates the test writes.
class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override { content.write("Scenes/build.json", R"({"scenes": ["Scene_A", "Scene_B", "Scene_C"]})"); }

  void writeScene(const std::string& name, const std::string& objectsJson) {
    content.write("Scenes/" + name + ".scene.json", "{\"objects\": " + objectsJson + "}");
  }
  void writePrefab(const std::string& path, const std::string& json) { content.write("Resources/" + path + ".prefab.json", json); }

  // The engine's files are `files` when given, else the real file system.
  engine::Engine& start(engine::PlatformKind platform = engine::PlatformKind::desktop,
                        std::unique_ptr<engine::Files> files = nullptr) {
    engine::EngineOptions options;
    options.contentDirectory = content.path();
    options.dataDirectory = data.path();
    options.platform = platform;
    if (files) options.makeFiles = [&files] { return std::move(files); };
    engine_ = engine::createEngine(options);
    engine_->log().setEcho(false);
    registerTypes(engine_->types());
    return *engine_;
  }
  virtual void registerTypes(engine::TypeRegistry&) {}

  void frame(float dt = 1.0f / 60.0f) { engine::runFrame(*engine_, dt); }
  void frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) frame(dt);
  }
  engine::Engine& engine() { return *engine_; }

  // The dev log's lines, as the probes below write their hook calls there.
  std::vector<std::string> logLines() const {
    std::vector<std::string> out;
    for (auto& l : engine_->log().lines()) out.push_back(l.text);
    return out;
  }

  TempDir content, data;

 private:
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
