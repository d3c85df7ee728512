/*
 * Builds error messages from the current file, object and key, and queues fixups together with the
 * object and key they were deferred under, so that a late failure still names its origin.
 */
#include "engine/core/ReadContext.h"

namespace engine {

std::string ReadContext::where() const {
  std::string w = file_;
  if (!object.empty()) w += ": object '" + object + "'";
  if (!key.empty()) w += ": key '" + key + "'";
  return w;
}

void ReadContext::fail(const std::string& problem) const { throw ContentError(where() + ": " + problem); }

void ReadContext::defer(std::function<void()> fixup) { deferred_.push_back({object, key, std::move(fixup)}); }

GameObject* ReadContext::resolve(std::string_view path) const { return resolver_ ? resolver_(path) : nullptr; }

void ReadContext::runDeferred() {
  // Taken out first, so a fixup that defers another does not grow the list being walked; the new
  // one waits for the next call.
  auto fixups = std::move(deferred_);
  deferred_.clear();
  for (auto& f : fixups) {
    object = f.object;
    key = f.key;
    f.run();
  }
  object.clear();
  key.clear();
}

}  // namespace engine
