#include "engine/audio/QuietSoundLibraries.h"

namespace engine {

// The web build's OpenAL is emscripten's, on Web Audio: it loads no ALSA and writes no log, so
// there is no library to hold.
QuietSoundLibraries::QuietSoundLibraries() { (void)alsa_; }
QuietSoundLibraries::~QuietSoundLibraries() = default;

}  // namespace engine
