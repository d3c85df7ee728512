#pragma once
// Objects by name (or by tag) in creation order, for finding them without a scan. Each distinct
// key is stored once and the objects of one key are linked through the objects themselves, so a
// world of a million blocks that share a few names holds a few strings and no per-object nodes.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;
struct IndexEntry;

// An object's place under one key: the key's entry and its neighbours in creation order.
struct IndexLinks {
  IndexEntry* entry = nullptr;
  GameObject* prev = nullptr;
  GameObject* next = nullptr;
};

struct IndexEntry {
  const std::string* key = nullptr;  // the index's own copy
  GameObject* first = nullptr;
  GameObject* last = nullptr;
  bool awaitingPurge = false;  // listed as emptied since the last purge
};

class ObjectIndex {
 public:
  // Where an object keeps its place in this index.
  using LinksOf = IndexLinks& (*)(GameObject&);
  explicit ObjectIndex(LinksOf links) : links_(links) {}
  ObjectIndex(const ObjectIndex&) = delete;
  ObjectIndex& operator=(const ObjectIndex&) = delete;

  // Files `object` under `key` in creation order: at once for the newest object, after a walk
  // back over the newer ones otherwise (renaming an old object).
  void add(std::string_view key, GameObject& object);
  // Takes it out; it keeps its key (until purge()) but is found under it no more. A key left
  // without objects is forgotten by the next purge().
  void remove(GameObject& object);
  // Forgets the keys that no object holds any more. Their strings must not be in use: objects
  // refer to their key's string (names and tags are handed out by reference).
  void purge();

  const std::string& keyOf(const GameObject& object) const;
  // The first object under `key` in creation order, or null.
  GameObject* first(std::string_view key) const;
  GameObject* next(const GameObject& object) const;

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  IndexLinks& linksOf(GameObject& object) const { return links_(object); }
  const IndexLinks& linksOf(const GameObject& object) const { return links_(const_cast<GameObject&>(object)); }
  IndexEntry& entryFor(std::string_view key);

  LinksOf links_;
  // Node-based: entries and keys keep their addresses as the table grows.
  std::unordered_map<std::string, IndexEntry, Hash, std::equal_to<>> entries_;
  std::vector<IndexEntry*> emptied_;
};

}  // namespace engine
