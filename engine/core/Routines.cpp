/*
 * Drives coroutines from start to end: start() takes over the handle and runs the first step, and
 * resumeDue() steps each entry again once its wait is over. After a step, the wait left in the
 * promise is turned into a due time on the matching clock. Ending an entry destroys its coroutine
 * and marks it dead, but the entry itself stays in the list until compact() runs after the frame's
 * steps, so pointers and loops over the list hold while routines stop one another.
 */
#include "engine/core/Routines.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

struct Routines::Entry {
  uint64_t id;
  Component* owner;
  std::string name;
  Routine::Handle handle;
  uint64_t suspendFrame = 0;
  double resumeAt = 0;
  bool dead = false;
  bool stopRequested = false;
};

Routines::Routines(const Time& time, DevLog& log) : time_(time), log_(log) {}

Routines::~Routines() {
  // A dead entry's coroutine was destroyed in end(); its handle must not be destroyed twice.
  for (auto& e : entries_)
    if (!e->dead) e->handle.destroy();
}

RoutineHandle Routines::start(Component& owner, Routine routine, std::string name) {
  Routine::Handle handle = routine.release();
  // An empty routine gives id 0, which no entry has because ids count from 1.
  if (!handle) return {};
  // Entries live on the heap, so the reference used by step() survives the list growing when this
  // routine starts another.
  entries_.push_back(std::make_unique<Entry>(Entry{nextId_++, &owner, std::move(name), handle}));
  Entry& entry = *entries_.back();
  const RoutineHandle result{entry.id};
  step(entry);
  return result;
}

void Routines::step(Entry& entry) {
  // A routine may stop itself or deactivate its object while it runs; destroying a running
  // coroutine is undefined, so such stops are only requested and carried out after the step.
  Entry* outer = current_;
  current_ = &entry;
  // Clears the wait just served, so that it is not taken for a new one.
  entry.handle.promise().wait = {};
  entry.handle.resume();
  // Steps nest when a routine starts another, hence the saved outer entry. It is put back before
  // the end() calls below, which would otherwise only set the flag again.
  current_ = outer;

  auto& promise = entry.handle.promise();
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const ContentError& e) {
      // Faulty content is not the routine's own failure: the game cannot go on, as anywhere else.
      // A copy, since ending the routine frees the exception it kept.
      ContentError fault = e;
      end(entry);
      throw fault;
    } catch (const std::exception& e) {
      log_.error("routine '" + entry.name + "' on " + std::string(entry.owner->typeName()) + " failed: " + e.what());
    } catch (...) {
      log_.error("routine '" + entry.name + "' failed");
    }
  }
  // The error lives in the coroutine's own promise, so nothing may read it once end() has
  // destroyed the coroutine.
  if (entry.handle.done() || entry.stopRequested || promise.error) return end(entry);
  entry.suspendFrame = time_.frameCount;
  if (promise.wait.kind == RoutineWait::Kind::seconds) entry.resumeAt = time_.time + promise.wait.seconds;
  if (promise.wait.kind == RoutineWait::Kind::unscaledSeconds) entry.resumeAt = time_.unscaledTime + promise.wait.seconds;
}

void Routines::end(Entry& entry) {
  if (entry.dead) return;
  if (current_ == &entry) {
    entry.stopRequested = true;
    return;
  }
  entry.dead = true;
  entry.handle.destroy();
}

bool Routines::isDue(const Entry& entry) const {
  const RoutineWait& wait = entry.handle.promise().wait;
  // A routine runs at most one step per frame from here: even a wait of 0 seconds resumes in the
  // next frame at the earliest.
  if (time_.frameCount <= entry.suspendFrame) return false;
  switch (wait.kind) {
    // The tolerance absorbs rounding in summed frame times: a wait of 0.5 begun at 2.0 is due at
    // 2.5, and a clock at 2.4999999999 counts as there.
    case RoutineWait::Kind::seconds: return time_.time >= entry.resumeAt - 1e-9;
    case RoutineWait::Kind::unscaledSeconds: return time_.unscaledTime >= entry.resumeAt - 1e-9;
    case RoutineWait::Kind::async: return !wait.operation || wait.operation->isDone();
    case RoutineWait::Kind::frame:
    case RoutineWait::Kind::none: return true;
  }
  return true;
}

void Routines::resumeDue() {
  // Steps may start or stop routines; walk a snapshot and skip entries ended meanwhile.
  std::vector<Entry*> snapshot;
  snapshot.reserve(entries_.size());
  for (auto& e : entries_) snapshot.push_back(e.get());
  for (Entry* e : snapshot)
    if (!e->dead && isDue(*e)) step(*e);
  compact();
}

void Routines::compact() {
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead; });
}

void Routines::stop(RoutineHandle handle) {
  for (auto& e : entries_)
    if (e->id == handle.id) end(*e);
}

void Routines::stop(const Component& owner, std::string_view name) {
  for (auto& e : entries_)
    if (e->owner == &owner && e->name == name) end(*e);
}

void Routines::stopAll(const Component& owner) {
  for (auto& e : entries_)
    if (e->owner == &owner) end(*e);
}

size_t Routines::running() const {
  // Dead entries may still be listed until the next compact(), so they are left out.
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->dead; }));
}

bool Routines::isRunning(RoutineHandle handle) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](auto& e) { return e->id == handle.id && !e->dead; });
}

}  // namespace engine
