#pragma once
#include <cstddef>
#include <deque>

namespace engine {

// A record of recent events for the state dump (sounds played, cues, ad requests, scene
// switches). It keeps the latest `capacity` entries: a game played for hours must not grow a
// log that only a dump reads.
template <class Event>
class EventLog {
 public:
  static constexpr size_t capacity = 4096;

  void push(Event event) {
    if (events_.size() == capacity) events_.pop_front();
    events_.push_back(std::move(event));
  }
  void clear() { events_.clear(); }
  auto begin() const { return events_.begin(); }
  auto end() const { return events_.end(); }
  size_t size() const { return events_.size(); }
  bool empty() const { return events_.empty(); }
  const Event& operator[](size_t i) const { return events_[i]; }
  const Event& at(size_t i) const { return events_.at(i); }
  const Event& back() const { return events_.back(); }

 private:
  std::deque<Event> events_;
};

}  // namespace engine
