#pragma once
#include <string>
#include <vector>

namespace engine {

// The development log: lines kept for tools and tests, and echoed to stderr when asked.
class DevLog {
 public:
  enum class Level { info, warning, error };
  struct Line {
    Level level;
    std::string text;
  };

  void info(std::string text) { write(Level::info, std::move(text)); }
  void warning(std::string text) { write(Level::warning, std::move(text)); }
  void error(std::string text) { write(Level::error, std::move(text)); }
  void write(Level level, std::string text);

  const std::vector<Line>& lines() const { return lines_; }
  void clear() { lines_.clear(); }
  void setEcho(bool echo) { echo_ = echo; }

 private:
  std::vector<Line> lines_;
  bool echo_ = true;
};

}  // namespace engine
