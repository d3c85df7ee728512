// What the content fuzzers share: one headless engine over the real content with every engine
// and game component type registered, and the rule that bad input may only ever be reported
// as a ContentError naming where it came from.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/scene/Resources.h"

namespace fuzzing {

// Made on first use and kept for the whole run: libFuzzer calls the target millions of times.
engine::Engine& contentEngine();
engine::Resources& contentResources();

// A headless engine over the content at `content`, with the game's types registered and no
// scene open; its log is not echoed.
std::unique_ptr<engine::Engine> makeEngine(const std::filesystem::path& content);

// Runs `read`; a ContentError must name `source` (any will do when it is empty), any other
// exception escapes as a finding. Clears the engine's log afterwards (the content engine's
// unless given), so that it does not grow over the run.
void expectOnlyContentErrors(const std::string& source, const std::function<void()>& read);
void expectOnlyContentErrors(engine::Engine& engine, const std::string& source, const std::function<void()>& read);

// Frames of play, as the game runs them.
void frames(engine::Engine& engine, int count);

// The input as text.
inline std::string textOf(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzzing
