// Where the game takes its content from: fixed places only, never a folder someone else may
// have made above the executable.
#include <gtest/gtest.h>

#include "app/Game.h"
#include "support/TempDir.h"

namespace {

TEST(ContentDirectoryTest, ComesFromTheOverrideTheInstallLayoutOrTheBuildsSourceTree) {
  testing_support::TempDir dir;
  // A "content" folder planted in parent folders of an executable, as anyone can under /tmp.
  dir.write("shared/content/Scenes/build.json", R"({"scenes": ["Scene_Evil"]})");
  dir.write("shared/build/content/Scenes/build.json", R"({"scenes": ["Scene_Evil"]})");
  dir.write("usr/share/blockside/content/Scenes/build.json", R"({"scenes": ["Scene_MainMenu"]})");
  const std::filesystem::path source = BLOCKSIDE_CONTENT_DIR;
  struct Case {
    std::filesystem::path executable;
    const char* override;
    std::filesystem::path expected;
  } cases[] = {
      {dir.path() / "shared/build/app/blockside", nullptr, source},
      {dir.path() / "shared/build/app/blockside", "", source},
      {dir.path() / "usr/bin/blockside", nullptr, dir.path() / "usr/share/blockside/content"},
      {dir.path() / "usr/bin/blockside", "/opt/blockside/content", "/opt/blockside/content"},
  };
  for (const Case& c : cases) {
    const auto found = app::findContentDirectory(c.executable, c.override);
    EXPECT_EQ(std::filesystem::weakly_canonical(found), std::filesystem::weakly_canonical(c.expected))
        << c.executable << " with override " << (c.override ? c.override : "(none)");
  }
}

}  // namespace
