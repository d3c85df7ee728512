#include "engine/core/MotionJournal.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

MotionJournal::Reader MotionJournal::addReader() {
  const uint64_t end = base_ + entries_.size();
  readers_.push_back({end, false});
  // Entries before `end` are not this reader's: a transform noted there must be noted again.
  newestRead_ = end;
  return readers_.size() - 1;
}

void MotionJournal::note(Transform& t) {
  if (readers_.empty()) return;
  // Still unread by every reader since its last note: one entry serves them all.
  if (t.journalEntry_ > newestRead_) return;
  if (entries_.size() >= maxUnread && !reading_) dropAll();
  entries_.push_back(ObjectRef(&t.gameObject()));
  t.journalEntry_ = base_ + entries_.size();
}

uint64_t MotionJournal::latestNote(const GameObject& o) { return o.transform().journalEntry_ - 1; }

void MotionJournal::forgetRead() {
  uint64_t oldest = base_ + entries_.size();
  newestRead_ = 0;
  for (const Cursor& c : readers_) {
    oldest = std::min(oldest, c.next);
    newestRead_ = std::max(newestRead_, c.next);
  }
  const size_t done = static_cast<size_t>(oldest - base_);
  if (done == entries_.size()) {
    entries_.clear();
  } else if (done > entries_.size() / 2) {
    entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(done));
  } else {
    return;
  }
  base_ = oldest;
}

// A reader that stopped reading would keep every note alive: past the limit, the readers behind
// are told to look at everything once, and the notes go.
void MotionJournal::dropAll() {
  const uint64_t end = base_ + entries_.size();
  for (Cursor& c : readers_) {
    if (c.next < end) c.lost = true;
    c.next = end;
  }
  entries_.clear();
  base_ = end;
  newestRead_ = end;
}

}  // namespace engine
