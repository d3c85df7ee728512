/*
 * Registers the audio component types and the clip loader, and builds the Audio service on the
 * platform's device or, failing that, on a silent backend.
 */
#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"

namespace engine {

void registerAudioTypes(TypeRegistry& types) {
  types.add<AudioSource>("AudioSource");
  types.add<AudioListener>("AudioListener");
}

void installAudioResources(Resources& resources) { installAudioClipLoader(resources); }

std::unique_ptr<Audio> makeAudio(Engine& engine, PlatformBackend& platform, int voices) {
  std::string error;
  if (auto device = platform.openAudioDevice(voices, error)) return std::make_unique<Audio>(engine, std::move(device), true);
  // Only a non-empty message is logged, so a platform that returns null without one falls back
  // quietly.
  if (!error.empty()) engine.log().warning(error + "; the game runs without sound");
  return std::make_unique<Audio>(engine, createSilentAudioBackend(engine.time(), voices), false);
}

Audio& installAudio(Engine& engine, PlatformBackend& platform, int voices) {
  return engine.add(makeAudio(engine, platform, voices));
}

}  // namespace engine
