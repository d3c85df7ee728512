#pragma once
// The real game binary (BLOCKSIDE_BINARY) started as a process of its own, its output in a file:
// for tests of what only a whole process shows (two games on one folder, signals, kills, files
// the game must not hang on). Not in the web build, which starts no processes.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testing_support {

class GameProcess {
 public:
  // `output` takes stdout and stderr; `environment` adds NAME=VALUE entries to the test's own.
  GameProcess(const std::vector<std::string>& arguments, const std::filesystem::path& output,
              const std::vector<std::string>& environment = {})
      : output_(output) {
    std::vector<std::string> args = {BLOCKSIDE_BINARY};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.insert(env.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = output.string();
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // The stop signals as a player's terminal leaves them, whatever the test runner did to its own.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t stopSignals, none;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &stopSignals);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    spawned_ = posix_spawn(&pid_, BLOCKSIDE_BINARY, &actions, &attributes, argv.data(), envp.data()) == 0;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;
  ~GameProcess() {
    if (running()) kill();
  }

  bool spawned() const { return spawned_; }
  pid_t pid() const { return pid_; }
  // Whether it still runs; once it has ended, the accessors below tell how.
  bool running() {
    if (ended_ || !spawned_) return false;
    ended_ = ::waitpid(pid_, &status_, WNOHANG) == pid_;
    return !ended_;
  }
  void signal(int number) { ::kill(pid_, number); }
  void kill() {
    ::kill(pid_, SIGKILL);
    if (!ended_) ended_ = ::waitpid(pid_, &status_, 0) == pid_;
  }
  // Waits until it ends, at most `limit`; false (and killed) when it would not end.
  bool waitFor(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (running()) {
      if (std::chrono::steady_clock::now() > until) {
        kill();
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return ended_;
  }

  bool killedBy(int number) const { return ended_ && WIFSIGNALED(status_) && WTERMSIG(status_) == number; }
  bool exitedCleanly() const { return exitStatus() == 0; }
  // The exit status, or -1 while it runs or when a signal ended it.
  int exitStatus() const { return ended_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }
  std::string output() const {
    std::ifstream in(output_);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path output_;
  pid_t pid_ = -1;
  bool spawned_ = false, ended_ = false;
  int status_ = 0;
};

// Waits until `file` exists or `game` ends; false when the game ended first or the limit passed.
inline bool waitForFile(GameProcess& game, const std::filesystem::path& file, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  std::error_code ec;
  while (!std::filesystem::exists(file, ec)) {
    if (!game.running() || std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace testing_support
