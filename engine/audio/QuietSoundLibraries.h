#pragma once
// Keeps the sound libraries from writing to the terminal. OpenAL Soft, and the ALSA library it
// loads, print their own lines to stderr when they find no device (eight from ALSA, one from
// OpenAL on a machine without a sound card); the audio module reports a missing device itself,
// once, through the dev log.

namespace engine {

// While one lives, ALSA's error messages are dropped; OpenAL's log is off from the first one on
// (OpenAL reads its log level once, when first used), unless ALSOFT_LOGLEVEL is set already, as a
// developer chasing a sound problem would set it.
class QuietSoundLibraries {
 public:
  QuietSoundLibraries();
  ~QuietSoundLibraries();
  QuietSoundLibraries(const QuietSoundLibraries&) = delete;
  QuietSoundLibraries& operator=(const QuietSoundLibraries&) = delete;

 private:
  void* alsa_ = nullptr;  // our reference to libasound, held while its handler is ours
};

}  // namespace engine
