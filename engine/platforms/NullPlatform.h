#pragma once
#include <memory>

#include "engine/platform/PlatformBackend.h"

namespace engine {

// The platform with no devices: the renderer draws nothing (screenshots fail), audio plays
// silently with the same bookkeeping, no events arrive (scripts and tests feed engine::Input
// themselves), and every frame lasts `frameTime` seconds without waiting.
std::unique_ptr<PlatformBackend> createNullPlatform(float frameTime = 1.0f / 60.0f);

}  // namespace engine
