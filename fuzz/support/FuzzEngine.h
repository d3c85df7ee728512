// What the content fuzzers share: one headless engine over the real content with every engine
// and game component type registered, and the rule that bad input may only ever be reported
// as a ContentError naming where it came from.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/scene/Resources.h"

namespace fuzzing {

// Made on first use and kept for the whole run: libFuzzer calls the target millions of times.
engine::Engine& contentEngine();
engine::Resources& contentResources();

// Runs `read`; a ContentError must name `source`, any other exception escapes as a finding.
// Clears the engine's log afterwards, so that it does not grow over the run.
void expectOnlyContentErrors(const std::string& source, const std::function<void()>& read);

// The input as text.
inline std::string textOf(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzzing
