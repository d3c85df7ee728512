// SIGINT and SIGTERM as a request to stop, not an end at once: the loops that run the game ask
// between frames, finish the frame they are in, write what they must (the state dump, the
// player's files) and end cleanly. Windowed play ends as when the player closes the window;
// a script run ends as a failed script, naming the line it stopped at.
#pragma once

#include <optional>
#include <string>

namespace engine {

// From now on SIGINT and SIGTERM are caught and kept for stopSignal(), in every thread (unless
// the one who started the game had them ignored).
void catchStopSignals();

// The stop signal caught since catchStopSignals() ("SIGTERM", "SIGINT"), if one came.
std::optional<std::string> stopSignal();

}  // namespace engine
