// Every content reader meets empty, blank and cut-off files, and numbers too large for a double,
// with a ContentError naming the file, never a crash or an error from deep inside the library.
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Pairs a content file with the call that makes the engine read it. The loaders capture nothing,
// which lets them be stored as plain function pointers.
struct Reader {
  const char* what;
  const char* file;  // under the content folder
  void (*load)(Engine&);
};

// The path and the name given to the loader must mean the same file: "M" loaded as a Material is
// Resources/M.material.json. If they drift apart, the damaged text is no longer what gets read.
const Reader readers[] = {
    {"scene", "Scenes/Scene_A.scene.json", [](Engine& e) { e.get<SceneManager>().open("Scene_A"); }},
    {"template", "Resources/Prefabs/T.prefab.json", [](Engine& e) { e.get<Resources>().load<Prefab>("Prefabs/T"); }},
    {"material", "Resources/M.material.json", [](Engine& e) { e.get<Resources>().load<Material>("M"); }},
    {"mesh", "Resources/Me.mesh.json", [](Engine& e) { e.get<Resources>().load<Mesh>("Me"); }},
    {"clip", "Resources/C.clip.json", [](Engine& e) { e.get<Resources>().load<AnimationClip>("C"); }},
    {"animator", "Resources/A.animator.json", [](Engine& e) { e.get<Resources>().load<AnimatorController>("A"); }},
};

// Besides blank and cut-off texts there is a lone UTF-8 byte order mark, and two numbers beyond a
// double's range, one nested in an otherwise complete document and one standing alone.
const char* const damagedTexts[] = {"", "   \n\t", "{", "[{\"name\": \"X\"", "{\"objects\": [", "\xEF\xBB\xBF", "{\"objects\": [1e999]}", "5169e16000870"};

class EmptyFileTest : public testing_support::EngineFixture {};

TEST_F(EmptyFileTest, EveryReaderReportsAnEmptyOrCutOffFileByName) {
  for (const Reader& reader : readers) {
    for (const char* text : damagedTexts) {
      // Written before start(), so the damaged text is already in place when the engine comes up.
      content.write(reader.file, text);
      start();
      try {
        reader.load(engine());
        // Records the failure and carries on, so one run shows each reader and text that went
        // wrong.
        ADD_FAILURE() << reader.what << " accepted '" << text << "'";
      } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(reader.file), std::string::npos) << reader.what << ": " << e.what();
      }
    }
  }
}

TEST_F(EmptyFileTest, ABuildListWithoutScenesSaysSo) {
  // Some of these are valid JSON with no usable scene name, such as a list holding the number 1;
  // the others don't parse at all.
  for (const char* text : {"", "[]", "{\"scenes\": []}", "{\"scenes\": [1]}", "{\"scenes\"", "{\"scenes\": [1e999]}"}) {
    content.write("Scenes/build.json", text);
    EngineOptions options;
    options.contentDirectory = content.path();
    options.dataDirectory = data.path();
    try {
      // The error must come from creating the engine itself, before any scene is opened.
      createEngine(options);
      ADD_FAILURE() << "accepted the build list '" << text << "'";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("build.json"), std::string::npos) << text << ": " << e.what();
    }
  }
}

}  // namespace
