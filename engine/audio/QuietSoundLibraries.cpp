#include "engine/audio/QuietSoundLibraries.h"

#include <dlfcn.h>

#include <cstdlib>

namespace engine {
namespace {

// The C signatures of ALSA's snd_lib_error_handler_t and snd_lib_error_set_handler. ALSA is
// looked up at run time rather than linked: OpenAL Soft loads it the same way, and a system
// without it has nothing to quiet.
extern "C" {
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);
}

extern "C" void dropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

SetAlsaErrorHandler alsaHandlerSetter(void* alsa) {
  return alsa ? reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")) : nullptr;
}

}  // namespace

QuietSoundLibraries::QuietSoundLibraries() {
  // "0" is OpenAL Soft's "no log"; a value already set wins.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  // The library OpenAL Soft will load, so the handler set here is the one it reports through.
  alsa_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (SetAlsaErrorHandler set = alsaHandlerSetter(alsa_)) set(dropAlsaMessage);
}

QuietSoundLibraries::~QuietSoundLibraries() {
  if (!alsa_) return;
  // Null restores ALSA's own handler.
  if (SetAlsaErrorHandler set = alsaHandlerSetter(alsa_)) set(nullptr);
  dlclose(alsa_);
}

}  // namespace engine
