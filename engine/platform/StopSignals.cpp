#include "engine/platform/StopSignals.h"

#include <signal.h>

namespace engine {
namespace {

// A signal handler can reach nothing but a flag of this type: the one piece of process-wide
// state outside the engine's context, which no handler could find.
volatile sig_atomic_t caught = 0;

void keep(int signal) { caught = signal; }

}  // namespace

// A signal ignored when the game starts stays ignored, as whoever started it meant (the shell
// has a background job ignore SIGINT, so that Ctrl-C in the terminal does not reach it).
void catchStopSignals() {
  struct sigaction action {};
  action.sa_handler = keep;
  sigemptyset(&action.sa_mask);
  // A read or a write the signal interrupts resumes; the loop notices between frames.
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGINT, SIGTERM}) {
    struct sigaction before {};
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

std::optional<std::string> stopSignal() {
  switch (caught) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    default: return std::nullopt;
  }
}

}  // namespace engine
