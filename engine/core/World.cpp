#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/core/Engine.h"

namespace engine {

World::World(Engine& engine) : engine_(engine) {}

World::~World() {
  clear();
  // Objects made by the last teardown hooks were never destroyed: free them, without hooks.
  for (Slot& s : slots_)
    if (GameObject* o = std::exchange(s.object, nullptr)) o->~GameObject();
}

GameObject& World::create(std::string name, Transform* parent) {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[slot];
  s.object = new (place(slot)) GameObject(*this, slot, s.generation, nextOrder_++);
  GameObject& object = *s.object;
  object.setSceneId(activeScene_);
  assert(ordered_.size() < UINT32_MAX);
  object.orderIndex_ = static_cast<uint32_t>(ordered_.size());
  ordered_.push_back(&object);
  byName_.add(name, object);
  ++live_;
  // Never awake yet, even under a live parent: its hooks wait until the caller has set it up
  // and calls awaken().
  if (parent) object.transform().setParent(parent);
  return object;
}

GameObject* World::place(uint32_t slot) {
  const size_t page = slot / pageSize;
  // Default-initialised: a page's places are raw storage until an object is built in one.
  while (pages_.size() <= page) pages_.push_back(std::unique_ptr<Place[]>(new Place[pageSize]));
  return reinterpret_cast<GameObject*>(pages_[page][slot % pageSize].bytes);
}

void World::collect(GameObject& root, std::vector<GameObject*>& out) const {
  out.push_back(&root);
  for (Transform* child : root.transform().children()) collect(child->gameObject(), out);
}

void World::awaken(GameObject& root) {
  std::vector<GameObject*> objects;
  collect(root, objects);
  for (GameObject* o : objects) o->awake_ = true;
  // onCreate may destroy or deactivate others of the batch: refs guard against released ones.
  std::vector<ObjectRef> refs(objects.begin(), objects.end());
  for (const ObjectRef& ref : refs) {
    GameObject* o = ref.get();
    if (!o || !o->activeInHierarchy()) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) wake(*o->components_[i]);
  }
}

void World::wake(Component& c) {
  if (!c.created_) {
    c.created_ = true;
    startPending_.push_back(&c);
    c.onCreate();
  }
  if (c.enabled_ && c.object_->activeInHierarchy()) goLive(c);
}

void World::goLive(Component& c) {
  if (c.live_) return;
  c.live_ = true;
  c.onEnable();
}

void World::leave(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  c.onDisable();
}

void World::componentAttached(Component& c) {
  if (c.hooks_ & hookFrame) frameHooks_.push_back(&c);
  if (c.object_->awake_ && c.object_->activeInHierarchy()) wake(c);
}

void World::activityChanged(GameObject& object, bool nowActive) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (nowActive) {
      wake(c);
    } else {
      if (c.hasStartedRoutines_) engine_.routines().stopAll(c);
      leave(c);
    }
  }
}

void World::enabledChanged(Component& c) {
  if (!c.object_->awake_ || !c.object_->activeInHierarchy()) return;
  if (c.enabled_) wake(c);
  else leave(c);
}

GameObject* World::resolve(uint32_t slot, uint32_t generation) const {
  if (slot >= slots_.size()) return nullptr;
  const Slot& s = slots_[slot];
  return s.generation == generation ? s.object : nullptr;
}

bool World::findable(const GameObject& object) const {
  return object.activeInHierarchy() && (hiddenScene_ == noScene || object.sceneId() != hiddenScene_);
}

GameObject* World::firstActive(const ObjectIndex& index, std::string_view key) const {
  for (GameObject* o = index.first(key); o; o = index.next(*o))
    if (findable(*o)) return o;
  return nullptr;
}

GameObject* World::find(std::string_view name) const {
  if (GameObject* o = firstActive(byName_, name)) return o;
  return findFallback_ ? findFallback_(name) : nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
  if (tag != GameObject::untagged()) return firstActive(byTag_, tag);
  for (GameObject* o : ordered_)
    if (o && !o->tagLinks_ && findable(*o)) return o;
  return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  // Untagged objects are in no index: the creation-order list has them all.
  if (tag == GameObject::untagged()) {
    for (GameObject* o : ordered_)
      if (o && !o->tagLinks_ && findable(*o)) found.push_back(o);
    return found;
  }
  for (GameObject* o = byTag_.first(tag); o; o = byTag_.next(*o))
    if (findable(*o)) found.push_back(o);
  return found;
}

void World::forEachObject(const std::function<void(GameObject&)>& fn) const {
  for (GameObject* o : ordered_)
    if (o) fn(*o);
}

void World::forEachMadeSince(uint64_t order, const std::function<void(GameObject&)>& fn) const {
  for (size_t i = ordered_.size(); i-- > 0;) {
    GameObject* o = ordered_[i];
    if (!o) continue;
    if (o->order() < order) return;
    fn(*o);
  }
}

void World::rename(GameObject& object, std::string_view name) {
  byName_.remove(object);
  byName_.add(name, object);
  byName_.purge();
}

void World::retag(GameObject& object, std::string_view tag) {
  if (object.tagLinks_) byTag_.remove(object);
  if (tag == GameObject::untagged()) {
    object.tagLinks_.reset();
  } else {
    if (!object.tagLinks_) object.tagLinks_ = std::make_unique<IndexLinks>();
    byTag_.add(tag, object);
  }
  byTag_.purge();
}

void World::destroy(GameObject& object, double delay) {
  if (object.destroyed_) return;
  if (delay > 0) {
    delayed_.push_back({object.ref(), engine_.time().time + delay});
    return;
  }
  // Most objects destroyed (a scene's blocks) have no children: no list of the subtree for them.
  if (object.transform().childCount() == 0) {
    object.destroyed_ = true;
  } else {
    std::vector<GameObject*> subtree;
    collect(object, subtree);
    for (GameObject* o : subtree) o->destroyed_ = true;
  }
  destroyQueue_.push_back(object.ref());
}

void World::carryAcrossLoads(GameObject& object) {
  // Only whole hierarchies travel: carrying a child carries its root.
  Transform* t = &object.transform();
  while (t->parent()) t = t->parent();
  t->gameObject().setSceneId(carriedScene);
}

void World::destroyScene(int sceneId) {
  for (GameObject* o : ordered_)
    if (o && !o->transform().parent() && o->sceneId_ == sceneId) destroy(*o);
}

void World::runStart() {
  // onStart may create components that need starting too: they wait for the next frame.
  std::vector<Component*> pending;
  pending.swap(startPending_);
  for (Component* c : pending) {
    if (c->object_->destroyed_) continue;
    if (!c->isActiveAndEnabled()) {
      startPending_.push_back(c);
      continue;
    }
    c->started_ = true;
    c->onStart();
  }
}

void World::runFrame() {
  // Components added during this walk start next frame; walk by index since the list may grow.
  const size_t count = frameHooks_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = frameHooks_[i];
    if (!c || !c->started_ || !c->enabled_ || c->object_->destroyed_ || !c->object_->activeInHierarchy()) continue;
    c->onFrame();
  }
}

void World::endFrame(double now) {
  for (size_t i = 0; i < delayed_.size();) {
    if (now >= delayed_[i].at - 1e-9) {
      if (GameObject* o = delayed_[i].object.get()) destroy(*o);
      delayed_[i] = delayed_.back();
      delayed_.pop_back();
    } else {
      ++i;
    }
  }
  flushDestroyed();
}

void World::teardown(GameObject& object) {
  for (auto& c : object.components_) {
    if (c->hasStartedRoutines_) engine_.routines().stopAll(*c);
    leave(*c);
  }
  for (auto& c : object.components_)
    if (c->created_) c->onDestroy();
}

void World::flushDestroyed() {
  // Teardown hooks may destroy more objects; repeat until the queue stays empty.
  while (!destroyQueue_.empty()) {
    std::vector<ObjectRef> queue;
    queue.swap(destroyQueue_);
    std::vector<GameObject*> doomed;
    for (const ObjectRef& ref : queue)
      if (GameObject* o = ref.get(); o && !o->releasing_) collect(*o, doomed);
    for (GameObject* o : doomed) teardown(*o);
    release(doomed);
  }
}

void World::release(const std::vector<GameObject*>& doomed) {
  if (doomed.empty()) return;
  // Asleep first: detaching a child from an inactive parent would otherwise wake its components.
  for (GameObject* o : doomed) {
    o->releasing_ = true;
    o->awake_ = false;
  }
  for (GameObject* o : doomed) o->transform().setParent(nullptr);
  // One pass per list rather than a search per object: scenes release thousands at a time.
  // The creation-order list is long (every block): release leaves holes, filled in by an
  // occasional compaction, so breaking one block costs no walk over the world.
  for (GameObject* o : doomed) ordered_[o->orderIndex_] = nullptr;
  orderedHoles_ += doomed.size();
  if (orderedHoles_ > ordered_.size() / 2) compactOrdered();
  // The hook and start lists are walked only when a doomed component is on them.
  bool inFrameHooks = false, inStartPending = false;
  for (GameObject* o : doomed)
    for (auto& c : o->components_) {
      inFrameHooks |= (c->hooks_ & hookFrame) != 0;
      inStartPending |= c->created_ && !c->started_;
    }
  auto componentReleasing = [](const Component* c) { return c->object_->releasing_; };
  if (inFrameHooks) std::erase_if(frameHooks_, componentReleasing);
  if (inStartPending) std::erase_if(startPending_, componentReleasing);
  for (GameObject* o : doomed) {
    byName_.remove(*o);
    if (o->tagLinks_) byTag_.remove(*o);
  }
  for (GameObject* o : doomed) {
    Slot& s = slots_[o->slot()];
    ++s.generation;
    freeSlots_.push_back(o->slot());
    --live_;
    s.object = nullptr;
    o->~GameObject();
  }
  // Only now: a component's destructor may still read its object's name.
  byName_.purge();
  byTag_.purge();
}

void World::compactOrdered() {
  std::erase(ordered_, nullptr);
  for (size_t i = 0; i < ordered_.size(); ++i) ordered_[i]->orderIndex_ = static_cast<uint32_t>(i);
  orderedHoles_ = 0;
}

void World::discard(GameObject& root) {
  std::vector<GameObject*> doomed;
  collect(root, doomed);
  release(doomed);
}

void World::clear() {
  for (GameObject* o : ordered_)
    if (o && !o->transform().parent()) destroy(*o);
  flushDestroyed();
  delayed_.clear();
}

}  // namespace engine
