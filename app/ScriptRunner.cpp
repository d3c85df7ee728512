#include "app/ScriptRunner.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "app/StateDump.h"
#include "engine/core/ParseNumber.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformBackend.h"
#include "engine/platform/StopSignals.h"
#include "engine/render/Camera.h"
#include "engine/ui/Ui.h"

namespace app {

using nlohmann::json;

namespace {

std::string trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

std::vector<std::string> words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Only finite numbers: an infinite or NaN coordinate, duration or wheel turn means nothing.
bool toFloat(const std::string& s, float& out) { return engine::parseNumber(s, out) && std::isfinite(out); }

bool toInt(const std::string& s, int& out) { return engine::parseNumber(s, out); }

bool writeJson(const std::filesystem::path& file, const json& value, std::string& error) {
  std::ofstream out(file);
  out << value.dump(2) << "\n";
  if (!out) error = "cannot write " + file.string();
  return bool(out);
}

}  // namespace

bool jsonMatches(const json& actual, const json& expected) {
  if (actual.is_number() && expected.is_number())
    return std::abs(actual.get<double>() - expected.get<double>()) <= 1e-4;
  if (actual.is_array() && expected.is_array()) {
    if (actual.size() != expected.size()) return false;
    for (size_t i = 0; i < actual.size(); ++i)
      if (!jsonMatches(actual[i], expected[i])) return false;
    return true;
  }
  if (actual.is_object() && expected.is_object()) {
    if (actual.size() != expected.size()) return false;
    for (auto& [key, value] : expected.items())
      if (!actual.contains(key) || !jsonMatches(actual[key], value)) return false;
    return true;
  }
  return actual == expected;
}

// A stop signal ends the run after the frame it came in, as a script that did not run to its end.
int ScriptRunner::run(const std::vector<std::string>& lines, const std::string& scriptName, std::ostream& err) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (gameQuit()) return endedByQuit(lines, i, scriptName, err);
    std::string command, rest;
    if (!parseLine(lines[i], command, rest)) continue;
    std::string error;
    // Faulty content stops the game in whatever frame meets it; the script fails on that line.
    try {
      error = execute(command, rest);
    } catch (const engine::ContentError& e) {
      error = e.what();
    }
    if (!error.empty()) {
      err << scriptName << ":" << (i + 1) << ": " << error << "\n";
      return 1;
    }
    if (const auto signal = engine::stopSignal()) {
      err << scriptName << ": stopped by " << *signal << " at line " << (i + 1) << "\n";
      return 1;
    }
  }
  return 0;
}

bool ScriptRunner::gameQuit() const { return engine_.get<engine::Platform>().quitRequested(); }

bool ScriptRunner::halted() const { return gameQuit() || engine::stopSignal(); }

// The game ended itself, as a player ends it with the main menu's Quit: the run ends there and
// no frame follows. That is no failure, but a script that meant to go on is told what was left.
int ScriptRunner::endedByQuit(const std::vector<std::string>& lines, size_t next, const std::string& scriptName,
                              std::ostream& err) {
  size_t left = 0;
  std::string command, rest;
  for (size_t i = next; i < lines.size(); ++i) left += parseLine(lines[i], command, rest) ? 1 : 0;
  if (left == 0) return 0;
  const std::string count = std::to_string(left) + " command line" + (left == 1 ? "" : "s");
  if (next == 0) err << scriptName << ": the game had quit; its " << count << " did not run\n";
  else err << scriptName << ":" << next << ": the game quit; the " << count << " after this one did not run\n";
  return 0;
}

// Splits a line into its command and the rest; false for blank and comment lines. The text of
// `type` is the rest of the line exactly (a '#' or trailing spaces in it are typed).
bool ScriptRunner::parseLine(std::string line, std::string& command, std::string& rest) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const size_t start = line.find_first_not_of(" \t");
  if (start != std::string::npos && line.compare(start, 5, "type ") == 0) {
    command = "type";
    rest = line.substr(start + 5);
    return true;
  }
  if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
  line = trim(line);
  if (line.empty()) return false;
  const size_t space = line.find(' ');
  command = line.substr(0, space);
  rest = space == std::string::npos ? "" : trim(line.substr(space + 1));
  return true;
}

// No frame follows the one in which the game quit.
void ScriptRunner::frames(int count) {
  for (int i = 0; i < count && !halted(); ++i) driver_.frame();
}

// Frames until the frame clock has moved on by `duration` (it goes on while the world stands
// still, in the pause); a clock that stops moving fails the line instead of running for ever.
std::string ScriptRunner::seconds(float duration) {
  const engine::Time& time = engine_.time();
  const double until = time.unscaledTime + duration;
  while (time.unscaledTime < until - 1e-9 && !halted()) {
    const double before = time.unscaledTime;
    driver_.frame();
    if (!(time.unscaledTime > before)) return "seconds: game time does not advance";
  }
  return {};
}

std::string ScriptRunner::execute(const std::string& command, const std::string& rest) {
  auto& input = engine_.get<engine::Input>();
  const auto args = words(rest);
  if (command == "frames") {
    int n = 0;
    if (args.size() != 1 || !toInt(args[0], n) || n < 0 || n > maxFramesPerLine)
      return "frames needs a count from 0 to " + std::to_string(maxFramesPerLine);
    frames(n);
  } else if (command == "seconds") {
    float s = 0;
    if (args.size() != 1 || !toFloat(args[0], s) || s < 0 || s > maxSecondsPerLine)
      return "seconds needs a duration from 0 to " + std::to_string(static_cast<int>(maxSecondsPerLine));
    return seconds(s);
  } else if (command == "key") {
    return keyCommand(rest);
  } else if (command == "mouse") {
    float x, y;
    if (args.size() != 2 || !toFloat(args[0], x) || !toFloat(args[1], y)) return "mouse needs X Y";
    input.mouseMove({x, y});
  } else if (command == "click") {
    float x, y;
    if (args.size() != 2 || !toFloat(args[0], x) || !toFloat(args[1], y)) return "click needs X Y";
    return clickAt({x, y});
  } else if (command == "touch") {
    return touchCommand(rest);
  } else if (command == "wheel") {
    float v;
    if (args.size() != 1 || !toFloat(args[0], v)) return "wheel needs a value";
    input.wheel(v);
  } else if (command == "press" || command == "hold" || command == "release") {
    if (rest.empty()) return command + " needs an element name";
    return pressElement(trim(rest), command != "release", command != "hold");
  } else if (command == "click-world") {
    return clickWorld(args);
  } else if (command == "type") {
    input.textEvent(rest);
  } else if (command == "expect") {
    return expect(rest);
  } else if (command == "dump") {
    std::string error;
    if (rest.empty() || !writeJson(trim(rest), makeStateDump(engine_), error)) return error.empty() ? "dump needs a file" : error;
  } else if (command == "screenshot") {
    std::string error;
    if (rest.empty()) return "screenshot needs a file";
    if (!driver_.screenshot(trim(rest), error)) return "screenshot failed: " + error;
  } else if (command == "pad") {
    return padCommand(args);
  } else if (command == "clear-log") {
    clearDumpLogs(engine_);
  } else {
    return "unknown command '" + command + "'";
  }
  return {};
}

namespace {
// Besides the keys of the automation contract, the few that rebinding scripts press.
constexpr std::string_view rebindingKeys[] = {"J", "K", "L", "LeftShift"};
}  // namespace

// Scripts name the keys of the automation contract: the first twenty the engine knew, and the
// few that rebinding scripts press. The engine knows more (every key a player may bind).
std::optional<engine::Key> ScriptRunner::scriptKey(const std::string& name) {
  const auto key = engine::keyFromName(name);
  if (!key) return std::nullopt;
  if (*key <= engine::Key::F12) return key;
  for (std::string_view k : rebindingKeys)
    if (k == name) return key;
  return std::nullopt;
}

std::vector<std::string> ScriptRunner::scriptKeyNames() {
  std::vector<std::string> names;
  for (int k = 0; k <= static_cast<int>(engine::Key::F12); ++k)
    names.emplace_back(engine::keyName(static_cast<engine::Key>(k)));
  names.insert(names.end(), std::begin(rebindingKeys), std::end(rebindingKeys));
  return names;
}

std::string ScriptRunner::keyCommand(const std::string& rest) {
  const auto args = words(rest);
  if (args.size() != 2) return "key needs down|up|tap and a key";
  const auto key = scriptKey(args[1]);
  if (!key) return "unknown key '" + args[1] + "'";
  auto& input = engine_.get<engine::Input>();
  if (args[0] == "down") {
    input.keyEvent(*key, true);
  } else if (args[0] == "up") {
    input.keyEvent(*key, false);
  } else if (args[0] == "tap") {
    input.keyEvent(*key, true);
    frames(1);
    input.keyEvent(*key, false);
    frames(1);
  } else {
    return "key needs down|up|tap, not '" + args[0] + "'";
  }
  return {};
}

// The platform's virtual gamepad, plugged in by the first command that uses it.
std::string ScriptRunner::padCommand(const std::vector<std::string>& args) {
  auto& platform = engine_.get<engine::PlatformBackend>();
  if (args.size() == 1 && args[0] == "unplug") {
    platform.unplugVirtualGamepad();
    return {};
  }
  if (args.size() == 3 && args[0] == "button") {
    const auto button = engine::gamepadButtonFromName(args[1]);
    if (!button) return "unknown gamepad button '" + args[1] + "'";
    if (args[2] != "down" && args[2] != "up") return "pad button needs down|up, not '" + args[2] + "'";
    platform.virtualGamepadButton(*button, args[2] == "down");
    return {};
  }
  float value = 0;
  if (args.size() == 3 && args[0] == "axis") {
    const auto axis = engine::gamepadAxisFromName(args[1]);
    if (!axis) return "unknown gamepad axis '" + args[1] + "'";
    if (!toFloat(args[2], value) || value < -1 || value > 1) return "pad axis needs a value from -1 to 1";
    platform.virtualGamepadAxis(*axis, value);
    return {};
  }
  return "pad needs button NAME down|up, axis NAME VALUE or unplug";
}

std::string ScriptRunner::touchCommand(const std::string& rest) {
  const auto args = words(rest);
  int id = 0;
  if (args.size() < 2 || !toInt(args[1], id)) return "touch needs begin|move|end and a finger id";
  auto& input = engine_.get<engine::Input>();
  if (args[0] == "end") {
    input.touchEvent(id, engine::TouchPhase::ended, {});
    return {};
  }
  float x, y;
  if (args.size() != 4 || !toFloat(args[2], x) || !toFloat(args[3], y)) return "touch " + args[0] + " needs ID X Y";
  if (args[0] == "begin") input.touchEvent(id, engine::TouchPhase::began, {x, y});
  else if (args[0] == "move") input.touchEvent(id, engine::TouchPhase::moved, {x, y});
  else return "touch needs begin|move|end, not '" + args[0] + "'";
  return {};
}

std::string ScriptRunner::clickAt(engine::Vec2 point) {
  auto& input = engine_.get<engine::Input>();
  // On phones a click is a tap of one finger.
  if (engine_.get<engine::Platform>().isPhone()) {
    input.touchEvent(0, engine::TouchPhase::began, point);
    frames(1);
    input.touchEvent(0, engine::TouchPhase::ended, point);
    frames(1);
    return {};
  }
  input.mouseMove(point);
  input.mouseButtonEvent(0, true);
  frames(1);
  input.mouseButtonEvent(0, false);
  frames(1);
  return {};
}

// A press of an element is a pointer going down and up at its centre: a click, or on phones a
// tap. `hold` and `release` make only one half, for the on-screen move buttons.
std::string ScriptRunner::pressElement(const std::string& name, bool down, bool up) {
  const auto point = engine_.get<engine::Ui>().pressPoint(name);
  if (!point) return "no active, visible UI element named '" + name + "'";
  if (down && up) return clickAt(*point);
  auto& input = engine_.get<engine::Input>();
  if (engine_.get<engine::Platform>().isPhone()) {
    // Each held element keeps its own finger, so that two can be held at once.
    auto [it, fresh] = heldFingers_.try_emplace(name, firstHeldFinger + static_cast<int>(heldFingers_.size()));
    input.touchEvent(it->second, down ? engine::TouchPhase::began : engine::TouchPhase::ended, *point);
    if (!down) heldFingers_.erase(it);
  } else {
    input.mouseMove(*point);
    input.mouseButtonEvent(0, down);
  }
  frames(1);
  return {};
}

std::string ScriptRunner::clickWorld(const std::vector<std::string>& args) {
  engine::Vec3 world;
  if (args.size() != 3 || !toFloat(args[0], world.x) || !toFloat(args[1], world.y) || !toFloat(args[2], world.z))
    return "click-world needs X Y Z";
  engine::Camera* camera = engine::Camera::main(engine_);
  if (!camera) return "click-world: there is no main camera";
  const engine::Vec3 screen = camera->worldToScreenPoint(world);
  if (screen.z <= 0) return "click-world: the point is behind the camera";
  return clickAt({screen.x, screen.y});
}

std::string ScriptRunner::expect(const std::string& rest) {
  const size_t space = rest.find(' ');
  if (space == std::string::npos) return "expect needs a JSON pointer and a value";
  const std::string pointer = rest.substr(0, space);
  const std::string literal = trim(rest.substr(space + 1));
  json expected;
  try {
    expected = json::parse(literal);
  } catch (const json::exception&) {
    return "expect: '" + literal + "' is not a JSON value";
  }
  json dump = makeStateDump(engine_);
  json actual;
  try {
    actual = dump.at(json::json_pointer(pointer));
  } catch (const json::exception&) {
    return "expect " + pointer + ": no such key in the state dump";
  }
  if (!jsonMatches(actual, expected)) return "expect " + pointer + ": expected " + expected.dump() + ", got " + actual.dump();
  return {};
}

}  // namespace app
