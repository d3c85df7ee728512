/*
 * Plays the game headless with random actions for a set amount of game time, split into sessions,
 * and collects what went wrong in one report. runSoak gives each session a platform and a seed;
 * the session asks SoakActions for script lines, feeds them to a ScriptRunner one at a time, and
 * checks the log and the state dump no more than once a game second. The report and the running
 * total of seconds are shared by the sessions, and a problem ends the run. Scene coverage and the
 * memory trend are judged only when no problem came up before.
 */
#include "app/soak/Soak.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Game.h"
#include "app/HeadlessDriver.h"
#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "app/soak/ElementNames.h"
#include "app/soak/SoakActions.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Ui.h"

namespace app {

namespace {

using nlohmann::json;

// Picked by session index modulo the array's size, so session 5 runs as phone, like session 1.
constexpr engine::PlatformKind platformRotation[] = {engine::PlatformKind::editor, engine::PlatformKind::phone,
                                                     engine::PlatformKind::desktop, engine::PlatformKind::web};
// A share of the memory level: around a mean of 200000 KiB the fitted line may rise 10000 KiB over
// the whole run.
constexpr double allowedMemoryGrowth = 0.05;
constexpr float frameTime = 1.0f / 60.0f;

struct Session {
  int index;
  engine::PlatformKind platform;
  bool houseAds;
  std::uint64_t seed;
};

// The data directory is the same for each session, so a session starts from what the one before
// left in it.
Options gameOptions(const SoakOptions& soak, const Session& session) {
  Options options;
  options.headless = true;
  options.script = "soak";
  options.dataDir = soak.dataDirectory;
  options.platform = session.platform;
  options.seed = session.seed;
  options.dt = frameTime;
  options.houseAds = session.houseAds;
  return options;
}

// Where a session's lines go, with the arguments that replay it (the runner's "#!" header).
class SessionScript {
 public:
  SessionScript(const SoakOptions& soak, const Session& session) {
    if (!soak.scriptsDirectory) return;
    std::filesystem::create_directories(*soak.scriptsDirectory);
    out_.open(*soak.scriptsDirectory / ("session-" + std::to_string(session.index) + ".txt"));
    out_ << "# Random play, soak seed " << soak.seed << ", session " << session.index
         << " (the data directory as the sessions before left it)\n"
         << "#! --platform " << engine::platformKindName(session.platform) << " --seed " << session.seed
         << " --ads " << (session.houseAds ? "house" : "none") << "\n";
  }
  void add(const std::string& line) {
    if (out_.is_open()) out_ << line << "\n";
  }

 private:
  std::ofstream out_;
};

bool finite(const json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// What must hold in every frame of play, read from the state dump.
std::vector<std::string> brokenBounds(const json& dump) {
  std::vector<std::string> broken;
  // The dump is const, and indexing a const json does not create a missing key, so both keys must
  // exist; a value that is not an object is skipped.
  if (const json& c = dump["character"]; c.is_object()) {
    for (const json& p : c["position"])
      if (!finite(p)) broken.push_back("character position " + c["position"].dump());
    if (!c["health"].is_number() || c["health"].get<double>() < 0 || c["health"].get<double>() > 10)
      broken.push_back("character health " + c["health"].dump());
  }
  if (const json& inv = dump["inventory"]; inv.is_object())
    for (const json& slot : inv["slots"])
      if (slot["amount"].get<long>() < 0 || slot["id"].get<long>() < 0 || slot["id"].get<long>() > 9)
        broken.push_back("inventory slot " + slot.dump());
  return broken;
}

// One session from start to end. It keeps references to the options, the session, the element
// names and the report, so these must outlive it. One seed drives both the game and the choice of
// actions.
class SessionRun {
 public:
  SessionRun(const SoakOptions& soak, const Session& session, const std::vector<std::string>& elements,
             SoakReport& report, std::ostream& out)
      : soak_(soak), session_(session), elements_(elements), report_(report), out_(out),
        actions_(session.seed), script_(soak, session) {}

  // Plays until the session's time or the soak's total is over; false after a problem.
  bool play(double& totalSeconds);

 private:
  SoakView view();
  bool runLine(const std::string& line);
  void noteSceneSwitch();
  bool check();
  void sampleMemory(double minute);

  const SoakOptions& soak_;
  const Session& session_;
  const std::vector<std::string>& elements_;
  SoakReport& report_;
  std::ostream& out_;
  SoakActions actions_;
  SessionScript script_;
  // Members are destroyed in reverse order, so the runner, which refers to the other two, goes
  // first even when play() returns early.
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<HeadlessDriver> driver_;
  std::unique_ptr<ScriptRunner> runner_;
  std::string scene_;
  size_t logLinesSeen_ = 0;
};

bool SessionRun::play(double& totalSeconds) {
  std::string error;
  engine_ = startGame(gameOptions(soak_, session_), soak_.contentDirectory, error);
  if (!engine_) {
    report_.problems.push_back("the game did not start: " + error);
    return false;
  }
  engine_->log().setEcho(false);
  report_.buildScenes = engine_->get<engine::SceneManager>().buildList();
  driver_ = std::make_unique<HeadlessDriver>(*engine_, frameTime);
  runner_ = std::make_unique<ScriptRunner>(*engine_, *driver_);
  noteSceneSwitch();
  const double start = totalSeconds;
  double nextCheck = 0;
  // On the frame clock, which the pause does not stop. A game the player quit ends its session.
  const engine::Time& time = engine_->time();
  const auto& platform = engine_->get<engine::Platform>();
  // With sessions of 600 seconds in a 25 minute soak, a third session that starts at 1200 stops
  // near 1500, on the soak's total and not on its own time.
  while (time.unscaledTime < soak_.sessionSeconds && start + time.unscaledTime < soak_.minutes * 60 &&
         !platform.quitRequested()) {
    for (const std::string& line : actions_.next(view()))
      if (!runLine(line)) return false;
    const double now = start + time.unscaledTime;
    if (time.unscaledTime >= nextCheck) {
      nextCheck = time.unscaledTime + 1;
      if (!check()) return false;
    }
    // One sample for each whole game minute passed since the last round: going from 59 to 125
    // seconds gives minutes 1 and 2. totalSeconds must still hold the old time here, so it is
    // updated afterwards.
    for (double minute = std::floor(totalSeconds / 60) + 1; minute * 60 <= now; ++minute) sampleMemory(minute);
    totalSeconds = now;
  }
  // The frame count must be read before the engine goes; the runner and driver are then released
  // ahead of the engine they use.
  report_.frames += engine_->time().frameCount;
  runner_.reset();
  driver_.reset();
  engine_.reset();
  return true;
}

SoakView SessionRun::view() {
  SoakView v;
  const auto& ui = engine_->get<engine::Ui>();
  const auto& platform = engine_->get<engine::Platform>();
  v.scene = scene_;
  for (const std::string& name : elements_)
    if (ui.pressPoint(name)) v.pressable.push_back(name);
  v.phone = platform.isPhone();
  v.editor = platform.isEditor();
  v.textFocused = ui.focused() != nullptr;
  if (const engine::GameObject* character = engine_->world().find("Character"))
    v.character = character->transform().position();
  // Looks up the main camera at each call and captures this, so the view must not outlive the
  // session. Without a camera no point counts as in front.
  v.inFrontOfCamera = [this](const engine::Vec3& point) {
    const engine::Camera* camera = engine::Camera::main(*engine_);
    return camera && camera->worldToScreenPoint(point).z > 0;
  };
  v.width = platform.screenWidth();
  v.height = platform.screenHeight();
  return v;
}

// A release whose element has gone (a scene switch, a window closed) is left out: the finger
// stays down, as a player's might.
bool SessionRun::runLine(const std::string& line) {
  if (line.starts_with("release ") && !engine_->get<engine::Ui>().pressPoint(line.substr(8))) return true;
  if (line.starts_with("press ") || line.starts_with("hold ")) report_.elementsPressed.insert(line.substr(line.find(' ') + 1));
  // Written before it runs, so a line that fails is in the session's script too.
  script_.add(line);
  std::ostringstream error;
  if (runner_->run({line}, "soak session " + std::to_string(session_.index), error) != 0) {
    report_.problems.push_back(error.str());
    return false;
  }
  noteSceneSwitch();
  return true;
}

// Compares the active scene with the last one noted, so several switches within one script line
// count as one at most. The session's first scene is recorded as visited but is not a switch.
void SessionRun::noteSceneSwitch() {
  const std::string& active = engine_->get<engine::SceneManager>().activeSceneName();
  if (active == scene_) return;
  if (!scene_.empty()) ++report_.sceneSwitches;
  scene_ = active;
  report_.scenesVisited.insert(active);
}

// Returns whether the whole report is still free of problems. The log position is kept between
// calls, so an error line is reported once.
bool SessionRun::check() {
  const auto& lines = engine_->log().lines();
  for (; logLinesSeen_ < lines.size(); ++logLinesSeen_)
    if (lines[logLinesSeen_].level == engine::DevLog::Level::error)
      report_.problems.push_back("session " + std::to_string(session_.index) + ": the game logged an error: " +
                                 lines[logLinesSeen_].text);
  for (const std::string& broken : brokenBounds(makeStateDump(*engine_)))
    report_.problems.push_back("session " + std::to_string(session_.index) + " at frame " +
                               std::to_string(engine_->time().frameCount) + ": " + broken);
  return report_.problems.empty();
}

void SessionRun::sampleMemory(double minute) {
  const auto memory = engine::processMemory();
  if (!memory) return;
  report_.memory.push_back({minute, memory->residentKiB, memory->peakResidentKiB});
  // report_.frames covers finished sessions only, so the running game's count is added to it.
  out_ << "soak: minute " << minute << ": " << report_.frames + engine_->time().frameCount << " frames, "
       << report_.sceneSwitches << " scene switches, resident " << memory->residentKiB << " KiB, peak "
       << memory->peakResidentKiB << " KiB" << std::endl;
}

void checkCoverage(const SoakOptions& options, SoakReport& report) {
  if (options.expectEveryScene) {
    for (const std::string& scene : report.buildScenes)
      if (!report.scenesVisited.contains(scene)) report.problems.push_back("the scene " + scene + " was never reached");
  }
  if (!options.checkMemory) return;
  // Nothing is judged with fewer than four samples; counting the one at minute 0, a three minute
  // run just reaches that.
  const auto trend = judgeMemory(report.memory, allowedMemoryGrowth);
  if (!trend) report.problems.push_back("too few memory samples to judge: the run must last a few minutes");
  else if (!trend->flat) report.problems.push_back("memory grew: " + trend->summary);
}

}  // namespace

SoakReport runSoak(const SoakOptions& options, std::ostream& out) {
  SoakReport report;
  try {
    const std::vector<std::string> elements = discoverElementNames(options.contentDirectory);
    report.elementsKnown = elements.size();
    if (const auto memory = engine::processMemory()) report.memory.push_back({0, memory->residentKiB, memory->peakResidentKiB});
    std::mt19937_64 seeds(options.seed);
    double totalSeconds = 0;
    for (int index = 0; totalSeconds < options.minutes * 60 && report.problems.empty(); ++index) {
      // Odd sessions get house ads. Seeds are drawn in session order from the soak's seed, so the
      // same soak seed gives each session the same platform, ads and seed again; a session seed
      // lies in 0 to 999999.
      const Session session{index, platformRotation[index % std::size(platformRotation)], index % 2 == 1, seeds() % 1'000'000};
      ++report.sessions;
      SessionRun run(options, session, elements, report, out);
      if (!run.play(totalSeconds)) break;
    }
    if (report.problems.empty()) checkCoverage(options, report);
  } catch (const std::exception& e) {
    // An exception, such as the ContentError of a file that does not read, becomes a problem, so
    // the caller still gets the report gathered so far.
    report.problems.push_back(std::string("exception: ") + e.what());
  }
  return report;
}

void printSoakSummary(const SoakOptions& options, const SoakReport& report, std::ostream& out) {
  out << "soak: seed " << options.seed << ", " << options.minutes << " game minutes, " << report.frames << " frames, "
      << report.sessions << " sessions, " << report.sceneSwitches << " scene switches, " << report.scenesVisited.size()
      << " of " << report.buildScenes.size() << " scenes and " << report.elementsPressed.size() << " of "
      << report.elementsKnown << " elements reached\n";
  if (!report.memory.empty()) {
    // Minute 0 was measured before a game started, so the comparison begins at the next sample
    // when there is one.
    const MemorySample& first = report.memory.size() > 1 ? report.memory[1] : report.memory.front();
    const MemorySample& last = report.memory.back();
    out << "soak: peak memory " << first.peakResidentKiB << " KiB at minute " << first.minute << ", "
        << last.peakResidentKiB << " KiB at minute " << last.minute << " (resident " << first.residentKiB << " and "
        << last.residentKiB << " KiB)\n";
    if (options.checkMemory)
      if (const auto trend = judgeMemory(report.memory, allowedMemoryGrowth)) out << "soak: memory " << trend->summary << "\n";
  }
  for (const std::string& problem : report.problems) out << "soak: PROBLEM: " << problem << "\n";
  out << "soak: " << (report.problems.empty() ? "held" : "FAILED") << std::endl;
}

}  // namespace app
