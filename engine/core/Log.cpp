#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

void DevLog::write(Level level, std::string text) {
  if (echo_) {
    static constexpr const char* prefix[] = {"", "warning: ", "error: "};
    std::fprintf(stderr, "%s%s\n", prefix[static_cast<int>(level)], text.c_str());
  }
  // Keep the log bounded: a message printed every frame must not grow memory without end.
  if (lines_.size() >= 10000) lines_.erase(lines_.begin(), lines_.begin() + 5000);
  lines_.push_back({level, std::move(text)});
}

}  // namespace engine
