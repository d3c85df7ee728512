#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
class DevLog;
struct Time;

// Runs the timed routines of all components. Routines belong to the component that started them
// and end with it (its object destroyed or deactivated). A routine that throws ends, and the
// error goes to the log; a ContentError goes on to the caller (start() or resumeDue()).
class Routines {
 public:
  Routines(const Time& time, DevLog& log);
  ~Routines();
  Routines(const Routines&) = delete;
  Routines& operator=(const Routines&) = delete;

  RoutineHandle start(Component& owner, Routine routine, std::string name = {});
  void stop(RoutineHandle handle);
  void stop(const Component& owner, std::string_view name);
  void stopAll(const Component& owner);

  // Frame step: resume every routine whose wait is over.
  void resumeDue();
  size_t running() const;
  bool isRunning(RoutineHandle handle) const;

 private:
  struct Entry;
  void step(Entry& entry);
  void end(Entry& entry);
  bool isDue(const Entry& entry) const;
  void compact();

  const Time& time_;
  DevLog& log_;
  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t nextId_ = 1;
  Entry* current_ = nullptr;  // the entry whose step is executing
};

}  // namespace engine
