#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void registerAudioTypes(TypeRegistry& types) {
  types.add<AudioSource>("AudioSource");
  types.add<AudioListener>("AudioListener");
}

void installAudioResources(Resources& resources) { installAudioClipLoader(resources); }

std::unique_ptr<Audio> makeAudio(Engine& engine, bool useDevice, int voices) {
  if (useDevice) {
    std::string error;
    if (auto device = createOpenAlBackend(voices, error)) return std::make_unique<Audio>(engine, std::move(device), true);
    engine.log().warning(error + "; the game runs without sound");
  }
  return std::make_unique<Audio>(engine, createSilentAudioBackend(engine.time(), voices), false);
}

Audio& installAudio(Engine& engine, bool useDevice, int voices) { return engine.add(makeAudio(engine, useDevice, voices)); }

}  // namespace engine
