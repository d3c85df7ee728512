#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioSource.h"

namespace engine {

void registerAudioTypes(TypeRegistry& types) { types.add<AudioSource>("AudioSource"); }

void installAudioResources(Resources& resources) { installAudioClipLoader(resources); }

Audio& installAudio(Engine& engine, bool useDevice, int voices) {
  if (useDevice) {
    std::string error;
    if (auto device = createOpenAlBackend(voices, error)) return engine.add(std::make_unique<Audio>(engine, std::move(device), true));
    engine.log().warning(error + "; the game runs without sound");
  }
  return engine.add(std::make_unique<Audio>(engine, createSilentAudioBackend(engine.time(), voices), false));
}

}  // namespace engine
