#pragma once
// For tests that start another process (the game binary, or a child to kill). The web build's
// tests run as one wasm program under node, which has no processes to start: they skip there.
#include <gtest/gtest.h>

#ifdef __EMSCRIPTEN__
#define SKIP_WITHOUT_SUBPROCESSES() GTEST_SKIP() << "wasm under node starts no processes"
#else
#define SKIP_WITHOUT_SUBPROCESSES() static_cast<void>(0)
#endif

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>

namespace testing_support {

// Runs `work` in a child process, which writes a byte to the descriptor it is given once it is
// under way, and kills the child at a random moment up to `maxDelay` microseconds after that.
inline void killWhileWorking(const std::function<void(int ready)>& work, std::mt19937& random, useconds_t maxDelay) {
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    work(pipe[1]);
    ::_exit(0);
  }
  char ready;
  ASSERT_EQ(::read(pipe[0], &ready, 1), 1);
  ::usleep(std::uniform_int_distribution<useconds_t>(0, maxDelay)(random));
  ::kill(child, SIGKILL);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  ::close(pipe[0]);
  ::close(pipe[1]);
}

}  // namespace testing_support
