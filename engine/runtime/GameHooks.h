#pragma once
// What the game gives the engine, as Systems.h is what it takes from it: its component types,
// registered once the engine has started, and its part of the state dump. The application fills
// this in from the game's library and calls it; the game sees the engine through the table only.
#include <nlohmann/json_fwd.hpp>

namespace engine {

class TypeRegistry;
struct Systems;

struct GameHooks {
  // Registers every game component type, after the engine's own.
  void (*registerTypes)(TypeRegistry& types) = nullptr;
  // Adds the game's keys to the state dump, null for what the current scene lacks.
  void (*dumpState)(const Systems& systems, nlohmann::json& dump) = nullptr;
  // Empties the game's logs the dump reads.
  void (*clearLogs)(const Systems& systems) = nullptr;
};

}  // namespace engine
