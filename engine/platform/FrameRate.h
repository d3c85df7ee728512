#pragma once
// Frames per second as the wall clock saw them, over the latest frames presented.
#include <array>
#include <cstddef>
#include <optional>

namespace engine {

class FrameRate {
 public:
  static constexpr size_t window = 600;

  void record(double seconds) {
    total_ += seconds - times_[next_];
    times_[next_] = seconds;
    next_ = (next_ + 1) % window;
    if (count_ < window) ++count_;
  }
  size_t frames() const { return count_; }
  std::optional<double> framesPerSecond() const {
    if (count_ == 0 || !(total_ > 0)) return std::nullopt;
    return static_cast<double>(count_) / total_;
  }

 private:
  std::array<double, window> times_{};
  size_t next_ = 0;
  size_t count_ = 0;
  double total_ = 0;
};

}  // namespace engine
