#pragma once
// Setting up audio in an engine.
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/platform/PlatformBackend.h"
#include "engine/scene/Resources.h"

namespace engine {

// "AudioSource" and "AudioListener" for scene files.
void registerAudioTypes(TypeRegistry& types);
// ".wav" clips.
void installAudioResources(Resources& resources);
// The audio service on the platform's sound device. When it has none (the null platform), or
// the device cannot be opened (after one warning in the dev log), silent with the same
// bookkeeping: voices last their clip's length in game time and every play is logged.
std::unique_ptr<Audio> makeAudio(Engine& engine, PlatformBackend& platform, int voices = Audio::defaultVoices);
Audio& installAudio(Engine& engine, PlatformBackend& platform, int voices = Audio::defaultVoices);

}  // namespace engine
