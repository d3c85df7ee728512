#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class GameObject;
class Transform;

// Which objects moved: every change of an awake object's transform is noted here, once until
// each reader has taken it, and the services that follow transforms (physics, the render view)
// read what was noted since their last read instead of looking at all their objects. A moved
// object's descendants moved with it: readers walk them.
class MotionJournal {
 public:
  using Reader = size_t;

  // Notes kept unread by some reader before that reader is told to look at everything instead.
  static constexpr size_t maxUnread = size_t{1} << 16;

  // A new reader; it sees the moves noted from now on.
  Reader addReader();
  // From Transform: `transform` changed.
  void note(Transform& transform);
  // Calls `moved` for each object noted since this reader's last read that still exists, then
  // forgets them for this reader. Objects may be noted again meanwhile; they come next time.
  // False, calling nothing, when the reader fell more than maxUnread notes behind: it must then
  // take every object it follows as moved.
  template <class Fn>
  bool read(Reader reader, Fn&& moved) {
    Cursor& cursor = readers_[reader];
    if (cursor.lost) {
      cursor.lost = false;
      return false;
    }
    const uint64_t end = base_ + entries_.size();
    reading_ = true;
    for (uint64_t at = cursor.next; at < end; ++at) {
      GameObject* o = entries_[at - base_].get();
      // An object noted again later in this stretch is told of there.
      if (o && latestNote(*o) == at) moved(*o);
    }
    reading_ = false;
    cursor.next = end;
    forgetRead();
    return true;
  }

 private:
  struct Cursor {
    uint64_t next = 0;  // the first entry not read yet
    bool lost = false;
  };
  static uint64_t latestNote(const GameObject& o);
  void forgetRead();
  void dropAll();

  std::vector<ObjectRef> entries_;
  uint64_t base_ = 0;  // the number of entries before entries_[0]
  std::vector<Cursor> readers_;
  uint64_t newestRead_ = 0;  // the furthest any reader has read to
  bool reading_ = false;
};

}  // namespace engine
