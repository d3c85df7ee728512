#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/input/Keys.h"

namespace app {

// What the runner needs from the loop it drives (headless or windowed).
class FrameDriver {
 public:
  virtual ~FrameDriver() = default;
  virtual void frame() = 0;
  // A frame of a stopped game: no game code runs, the picture is drawn as it stands.
  virtual void still() = 0;
  // Writes the current frame as PNG; false with a reason when there is no renderer.
  virtual bool screenshot(const std::filesystem::path& file, std::string& error) = 0;
};

// Runs a script of the headless automation contract, one frame at a time.
class ScriptRunner {
 public:
  ScriptRunner(engine::Engine& engine, FrameDriver& driver) : engine_(engine), driver_(driver) {}

  // The most one `frames` or `seconds` line may advance: more is a mistake, not a test.
  static constexpr int maxFramesPerLine = 1'000'000;
  static constexpr float maxSecondsPerLine = 3600;

  // The keys a script may name (`key down K`), and the key of such a name.
  static std::vector<std::string> scriptKeyNames();
  static std::optional<engine::Key> scriptKey(const std::string& name);

  // 0 when every line ran and every expect held, 1 otherwise (message on `err`): a line failed,
  // or faulty content stopped the game in one of its frames (a ContentError). A game that quits
  // (Platform::quit) ends the run with 0 after the line that quit it; `err` names the lines that
  // did not run.
  int run(const std::vector<std::string>& lines, const std::string& scriptName, std::ostream& err);

  // Splits a line into its command and the rest; false for blank and comment lines.
  static bool parseLine(std::string line, std::string& command, std::string& rest);

 private:
  // "" on success, else what failed.
  std::string execute(const std::string& command, const std::string& rest);
  std::string keyCommand(const std::string& rest);
  std::string touchCommand(const std::string& rest);
  std::string padCommand(const std::vector<std::string>& args);
  std::string expect(const std::string& rest);
  std::string pressElement(const std::string& name, bool down, bool up);
  std::string clickAt(engine::Vec2 point);
  std::string clickWorld(const std::vector<std::string>& args);
  // Fingers `hold` puts down on phones, numbered apart from the ones scripts name themselves.
  static constexpr int firstHeldFinger = 90;
  std::map<std::string, int> heldFingers_;
  bool gameQuit() const;
  // The game quit, or a stop signal came: no frame follows.
  bool halted() const;
  int endedByQuit(const std::vector<std::string>& lines, size_t next, const std::string& scriptName, std::ostream& err);
  void frames(int count);
  std::string seconds(float duration);

  engine::Engine& engine_;
  FrameDriver& driver_;
};

// True when `actual` equals `expected`, numbers within 1e-4.
bool jsonMatches(const nlohmann::json& actual, const nlohmann::json& expected);

}  // namespace app
