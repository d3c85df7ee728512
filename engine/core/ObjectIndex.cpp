/*
 * Keeps, for each key, a doubly linked list of objects sorted by their order(), threaded through
 * links the objects hold themselves. Adding and removing rewire only the neighbours and the ends
 * held in the entry. An entry left empty is queued for purge(), so its key string outlives the
 * last object until then. An object must be removed before it is added under another key, since it
 * has one set of links per index.
 */
#include "engine/core/ObjectIndex.h"

#include <cassert>

#include "engine/core/GameObject.h"

namespace engine {

IndexEntry& ObjectIndex::entryFor(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    it = entries_.emplace(std::string(key), IndexEntry{}).first;
    it->second.key = &it->first;
  }
  return it->second;
}

void ObjectIndex::add(std::string_view key, GameObject& object) {
  IndexLinks& links = linksOf(object);
  IndexEntry& entry = entryFor(key);
  links.entry = &entry;
  // The walk starts at the newest end: adding order 5 to 3, 7, 9 passes 9 and 7, then links
  // between 3 and 7.
  GameObject* before = entry.last;
  while (before && before->order() > object.order()) before = linksOf(*before).prev;
  GameObject* after = before ? linksOf(*before).next : entry.first;
  links.prev = before;
  links.next = after;
  (before ? linksOf(*before).next : entry.first) = &object;
  (after ? linksOf(*after).prev : entry.last) = &object;
}

void ObjectIndex::remove(GameObject& object) {
  IndexLinks& links = linksOf(object);
  assert(links.entry);
  IndexEntry& entry = *links.entry;
  (links.prev ? linksOf(*links.prev).next : entry.first) = links.next;
  (links.next ? linksOf(*links.next).prev : entry.last) = links.prev;
  // The flag keeps a key that empties twice before a purge from being listed twice; the second
  // listing would point at an erased entry.
  if (!entry.first && !entry.awaitingPurge) {
    entry.awaitingPurge = true;
    emptied_.push_back(&entry);
  }
  // The entry stays named: the object's name is read until it is gone (see purge()).
  links.prev = links.next = nullptr;
}

void ObjectIndex::purge() {
  for (IndexEntry* entry : emptied_) {
    entry->awaitingPurge = false;
    // Filled again since it was emptied: it stays.
    if (!entry->first) entries_.erase(*entry->key);
  }
  emptied_.clear();
}

const std::string& ObjectIndex::keyOf(const GameObject& object) const {
  assert(linksOf(object).entry);
  return *linksOf(object).entry->key;
}

GameObject* ObjectIndex::first(std::string_view key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : it->second.first;
}

GameObject* ObjectIndex::next(const GameObject& object) const { return linksOf(object).next; }

}  // namespace engine
