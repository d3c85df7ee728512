/*
 * Keeps a Bullet world in step with the engine's colliders and rigidbodies, in both directions. A
 * collider that joins is placed in one home: a character capsule, a part of a body's compound, a
 * level-geometry chunk or a loose object. Its home_ and child_ then say where to undo that. Each
 * tick takes moved transforms into Bullet, steps it, writes the active simulated bodies back to
 * their transforms and updates the triggers last. Pose stamps, shared by both directions, tell a
 * move made outside from one this code has already taken in.
 */
#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/detail/BroadphaseOnly.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/Shapes.h"

namespace engine::detail {

uint64_t poseStamp(const Transform& t) { return t.chainVersion(); }

namespace {

// Holds position and rotation only. Scale has no place in a Bullet transform, so it reaches a body
// through its child shapes instead (see syncBody).
ColliderPose objectPose(const GameObject& o) { return {o.transform().position(), o.transform().rotation()}; }

template <class List>
void eraseRecord(List& list, const PhysicsObject* record) {
  // The record must be in the list, since erasing the end iterator is undefined. Erasing destroys
  // the record and its Bullet object, so both must be out of the world by now; the others keep
  // their join order.
  list.erase(std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == record; }));
}

// Valid for records of kind body alone: the cast is unchecked, and the other kinds hold a plain
// btCollisionObject.
btRigidBody& bodyOf(PhysicsObject& o) { return static_cast<btRigidBody&>(*o.object); }

}  // namespace

PhysicsWorld::PhysicsWorld(MotionJournal& motion)
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                        configuration_.get())),
      chunks_(std::make_unique<BlockChunks>(*world_, staticGroup, dynamicGroup)),
      grids_(std::make_unique<GridColliders>(*world_, staticGroup, dynamicGroup)),
      motion_(motion),
      motionReader_(motion.addReader()) {
  world_->setGravity(btVector3(0, -9.81f, 0));
  // Objects that do not move keep their bounds; the ones that do are refreshed where they move.
  world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
  // The engine tears the scene down first; anything still here is dropped without hooks.
  auto drop = [&](std::vector<std::unique_ptr<PhysicsObject>>& list) {
    for (auto& o : list) {
      // Colliders can outlive the world, so their links are cleared before the records they point
      // to are freed.
      for (Collider* c : o->parts) link(*c, nullptr, -1);
      if (o->rigidbody) o->rigidbody->body_ = nullptr;
      if (o->inWorld) leaveWorld(*o);
    }
    list.clear();
  };
  drop(loose_);
  drop(characters_);
  drop(bodies_);
  riders_.clear();
  // The chunk holders work on *world_ by reference, so they go while it still exists.
  chunks_.reset();
  grids_.reset();
}

Vec3 PhysicsWorld::gravity() const { return toVec3(world_->getGravity()); }

void PhysicsWorld::setGravity(const Vec3& g) {
  world_->setGravity(toBt(g));
  // Bullet's own setGravity passes the new value to active bodies only. This loop reaches the
  // sleeping ones too, without waking them.
  for (auto& b : bodies_)
    if (b->rigidbody->useGravity) bodyOf(*b).setGravity(toBt(g));
}

bool PhysicsWorld::isLevelGeometry(const Collider& c) const {
  if (c.isTrigger || c.shape().kind != ColliderShape::Kind::box) return false;
  // A Rigidbody or CharacterController anywhere up the parent chain, live or not, means the box
  // may be carried along. Chunk members are not re-posed by syncObject, so such a box must be
  // loose.
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    if (o.getComponent<Rigidbody>() || o.getComponent<CharacterController>()) return false;
  }
  return true;
}

Rigidbody* PhysicsWorld::liveBodyOf(const GameObject& o) const {
  Rigidbody* rb = o.getComponent<Rigidbody>();
  return rb && rb->isLive() ? rb : nullptr;
}

void PhysicsWorld::join(Collider& c) {
  // Ids start at 1, so 0 means never joined. A collider that leaves and joins again keeps its
  // first id.
  if (c.physicsId_ == 0) c.physicsId_ = nextId_++;
  ++liveColliders_;
  place(c);
}

void PhysicsWorld::leave(Collider& c) {
  unplace(c);
  --liveColliders_;
  triggers_.left(c);
}

void PhysicsWorld::forget(Collider& c) {
  unplace(c);
  --liveColliders_;
  triggers_.forget(c);
}

void PhysicsWorld::refresh(Collider& c) {
  // The collider is placed afresh, so a changed trigger flag or shape can give it another kind of
  // home. Its id, the live count and the trigger records are left alone.
  unplace(c);
  place(c);
}

void PhysicsWorld::place(Collider& c) {
  // The order of the tests matters. A CharacterController is itself a Collider, so it is picked
  // out first; a trigger never becomes part of a body, even on an object that has one, and ends up
  // loose.
  if (auto* mover = dynamic_cast<CharacterController*>(&c)) return addCharacter(*mover);
  if (!c.isTrigger)
    if (Rigidbody* rb = liveBodyOf(c.gameObject())) return addToBody(*rb->body_, c);
  if (isLevelGeometry(c)) return chunks_->add(c, c.shape(), c.pose());
  addLoose(c);
}

void PhysicsWorld::unplace(Collider& c) {
  // The collider must have a home: it is read without a null check.
  PhysicsObject* home = c.home_;
  switch (home->kind) {
    case PhysicsObject::Kind::chunk: return chunks_->remove(c);
    case PhysicsObject::Kind::loose: return removeSingle(c, loose_);
    case PhysicsObject::Kind::character: return removeSingle(c, characters_);
    case PhysicsObject::Kind::body: return removeFromBody(*home, c);
    case PhysicsObject::Kind::cells: return;
  }
}

// A collision object of its own for one collider, posed where the collider is; the caller
// sets its flags and adds it to the world.
std::unique_ptr<PhysicsObject> PhysicsWorld::makeSingle(Collider& c, PhysicsObject::Kind kind) {
  auto o = std::make_unique<PhysicsObject>();
  o->kind = kind;
  o->owner = &c.gameObject();
  o->parts = {&c};
  o->builtShape = c.shape();
  o->shape = makeShape(o->builtShape);
  o->object = std::make_unique<btCollisionObject>();
  o->object->setCollisionShape(o->shape.get());
  o->object->setWorldTransform(toBt(c.pose()));
  // The record lives on the heap, so this address stays good when its unique_ptr moves into a
  // list. recordOf reads it back.
  o->object->setUserPointer(o.get());
  return o;
}

// Loose colliders move only when their transforms do, and are refreshed then: they stay out of
// Bullet's per-step walks.
void PhysicsWorld::enterWorld(PhysicsObject& o, int group, int mask) {
  if (o.kind == PhysicsObject::Kind::loose) enterBroadphaseOnly(*world_, *o.object, group, mask);
  else world_->addCollisionObject(o.object.get(), group, mask);
}

void PhysicsWorld::leaveWorld(PhysicsObject& o) {
  // Each kind has to leave by the same door it entered, because Bullet keeps separate lists for
  // rigid bodies and plain objects, and loose ones are in the broadphase alone.
  if (o.kind == PhysicsObject::Kind::body) world_->removeRigidBody(&bodyOf(o));
  else if (o.kind == PhysicsObject::Kind::loose) leaveBroadphaseOnly(*world_, *o.object);
  else world_->removeCollisionObject(o.object.get());
}

void PhysicsWorld::addSingle(Collider& c, std::unique_ptr<PhysicsObject> record, int group, int mask,
                             std::vector<std::unique_ptr<PhysicsObject>>& list) {
  PhysicsObject& o = *record;
  enterWorld(o, group, mask);
  o.inWorld = true;
  o.poseStamp = poseStamp(c.transform());
  link(c, &o, 0);
  list.push_back(std::move(record));
}

void PhysicsWorld::addLoose(Collider& c) {
  auto record = makeSingle(c, PhysicsObject::Kind::loose);
  PhysicsObject& o = *record;
  o.trigger = c.isTrigger;
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (o.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.object->setCollisionFlags(flags);
  // Bullet skips contacts between two inactive objects, so a sleeping static costs nothing against
  // a sleeping body.
  o.object->setActivationState(ISLAND_SLEEPING);
  // Bullet pairs nothing with a trigger: Triggers tests its contacts itself.
  addSingle(c, std::move(record), o.trigger ? triggerGroup : staticGroup, o.trigger ? 0 : dynamicGroup, loose_);
  setRides(o, o.trigger && carriesTriggers(c.gameObject()));
}

void PhysicsWorld::addCharacter(CharacterController& c) {
  auto record = makeSingle(c, PhysicsObject::Kind::character);
  record->object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
  record->object->setActivationState(DISABLE_DEACTIVATION);
  addSingle(c, std::move(record), characterGroup, dynamicGroup, characters_);
  // Runs after addSingle has linked the character, since carriesTriggers looks at its home_.
  refreshRiders(c.gameObject());
}

void PhysicsWorld::removeSingle(Collider& c, std::vector<std::unique_ptr<PhysicsObject>>& list) {
  PhysicsObject* o = c.home_;
  // Owner and kind are read now because eraseRecord destroys the record below.
  GameObject& owner = *o->owner;
  const bool character = o->kind == PhysicsObject::Kind::character;
  // Takes the record out of riders_, which holds raw pointers and would otherwise keep a dangling
  // one.
  setRides(*o, false);
  leaveWorld(*o);
  link(c, nullptr, -1);
  eraseRecord(list, o);
  if (character) refreshRiders(owner);
}

bool PhysicsWorld::carriesTriggers(const GameObject& o) const {
  const Rigidbody* rb = o.getComponent<Rigidbody>();
  if (rb && rb->body_) return true;
  for (const CharacterController* c : o.getComponents<CharacterController>())
    if (c->home_) return true;
  return false;
}

// Which of the object's triggers ride on it, after a body or a character joined or left it.
void PhysicsWorld::refreshRiders(GameObject& o) {
  const bool rides = carriesTriggers(o);
  for (Collider* c : o.getComponents<Collider>())
    if (c->home_ && c->home_->kind == PhysicsObject::Kind::loose) setRides(*c->home_, c->home_->trigger && rides);
}

void PhysicsWorld::setRides(PhysicsObject& o, bool rides) {
  // The early return also keeps a record from entering riders_ twice.
  if (o.rides == rides) return;
  o.rides = rides;
  if (rides) riders_.push_back(&o);
  else std::erase(riders_, &o);
}

btConvexShape* PhysicsWorld::characterShape(const CharacterController& mover) {
  return static_cast<btConvexShape*>(mover.home_->shape.get());
}

void PhysicsWorld::placeCharacter(CharacterController& mover, const Vec3& centre) {
  PhysicsObject& o = *mover.home_;
  // The capsule stays upright here whatever the object's rotation.
  o.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre)));
  world_->updateSingleAabb(o.object.get());
  // With the stamp matching the transform as it is now, the next followMoves sees nothing new and
  // leaves the capsule where it was put.
  o.poseStamp = poseStamp(mover.transform());
}

void PhysicsWorld::join(Rigidbody& rb) {
  auto record = std::make_unique<PhysicsObject>();
  PhysicsObject& o = *record;
  o.kind = PhysicsObject::Kind::body;
  o.owner = &rb.gameObject();
  o.rigidbody = &rb;
  o.shape = std::make_unique<btCompoundShape>(false);
  // The mass here is provisional and the compound still empty: rebuildBody below sets the real
  // shape, mass and inertia before the body enters the world.
  btRigidBody::btRigidBodyConstructionInfo info(rb.mass, nullptr, o.shape.get());
  o.object = std::make_unique<btRigidBody>(info);
  o.object->setWorldTransform(toBt(objectPose(*o.owner)));
  bodyOf(o).setInterpolationWorldTransform(o.object->getWorldTransform());
  o.object->setUserPointer(&o);
  o.poseStamp = poseStamp(o.owner->transform());
  o.builtScale = o.owner->transform().lossyScale();
  rb.body_ = &o;
  bodies_.push_back(std::move(record));
  // The object's solid colliders that joined before the body now become its parts.
  for (Collider* c : o.owner->getComponents<Collider>()) {
    if (!c->isLive() || c->isTrigger || dynamic_cast<CharacterController*>(c)) continue;
    // Parts are moved over by hand rather than through place, so the compound is built once at the
    // end and not once per collider.
    unplace(*c);
    o.parts.push_back(c);
    link(*c, &o, static_cast<int>(o.parts.size()) - 1);
  }
  rebuildBody(o);
  refreshRiders(*o.owner);
}

void PhysicsWorld::leave(Rigidbody& rb) {
  PhysicsObject* o = rb.body_;
  if (o->inWorld) world_->removeRigidBody(&bodyOf(*o));
  // The parts are taken out before the record dies. The rigidbody must no longer count as live at
  // this point: place would otherwise pick addToBody and follow the body_ pointer cleared below.
  std::vector<Collider*> parts = std::move(o->parts);
  for (Collider* c : parts) link(*c, nullptr, -1);
  rb.body_ = nullptr;
  eraseRecord(bodies_, o);
  // Its colliders stay in the world, now on their own.
  for (Collider* c : parts) place(*c);
  refreshRiders(rb.gameObject());
}

void PhysicsWorld::addToBody(PhysicsObject& body, Collider& c) {
  body.parts.push_back(&c);
  link(c, &body, static_cast<int>(body.parts.size()) - 1);
  rebuildBody(body);
}

void PhysicsWorld::removeFromBody(PhysicsObject& body, Collider& c) {
  body.parts.erase(body.parts.begin() + c.child_);
  link(c, nullptr, -1);
  // Child indices must match positions in parts, which is how a Bullet hit finds its collider.
  // With parts A, B, C, removing B (child 1) moves C from child 2 to child 1.
  for (size_t i = 0; i < body.parts.size(); ++i) link(*body.parts[i], &body, static_cast<int>(i));
  rebuildBody(body);
}

// Reuses the same btRigidBody, so its velocities survive the rebuild. The centre of mass is the
// object's origin, wherever the parts lie, because the children are not recentred.
void PhysicsWorld::rebuildBody(PhysicsObject& o) {
  btRigidBody& body = bodyOf(o);
  Rigidbody& rb = *o.rigidbody;
  // The body is out of the world while its shape, mass and flags change, since Bullet sorts it by
  // them when it is added.
  if (o.inWorld) world_->removeRigidBody(&body);
  // Bullet's compound caches child data: a new one per change is the simple safe way.
  auto compound = std::make_unique<btCompoundShape>(false);
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  const ColliderPose frame = objectPose(*o.owner);
  const Quat toLocal = glm::inverse(frame.rotation);
  for (Collider* c : o.parts) {
    const ColliderPose p = c->pose();
    shapes.push_back(makeShape(c->shape()));
    // Each part's world pose is turned into the body's frame. For a body at (10, 0, 0) turned 90
    // degrees about y, a part at (10, 0, -2) has offset (0, 0, -2) and becomes the child at (2, 0,
    // 0).
    compound->addChildShape(toBt(ColliderPose{toLocal * (p.position - frame.position), toLocal * p.rotation}),
                            shapes.back().get());
  }
  // The body is pointed at the new compound first; the assignments after it free the old compound
  // and child shapes.
  body.setCollisionShape(compound.get());
  o.shape = std::move(compound);
  o.partShapes = std::move(shapes);

  const float mass = rb.isKinematic ? 0 : std::max(0.0f, rb.mass);
  btVector3 inertia(0, 0, 0);
  if (mass > 0) {
    // A compound without children has no extent to take inertia from. A unit cube gives mass * (1
    // + 1) / 12 per axis, so a mass of 3 yields 0.5.
    if (o.parts.empty()) inertia = btVector3(mass, mass, mass) / 6;  // a unit cube's
    else o.shape->calculateLocalInertia(mass, inertia);
  }
  body.setMassProps(mass, inertia);
  body.updateInertiaTensor();
  body.setDamping(std::clamp(rb.drag, 0.0f, 1.0f), std::clamp(rb.angularDrag, 0.0f, 1.0f));
  body.setCollisionFlags(rb.isKinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
  // Set before addRigidBody, which gives the body the world's gravity unless this flag is on. The
  // flag does not clear gravity the body already had, hence the zero on the next line.
  body.setFlags(rb.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
  if (!rb.useGravity) body.setGravity(btVector3(0, 0, 0));
  if (rb.isKinematic) body.setActivationState(DISABLE_DEACTIVATION);
  // Bullet pairs two objects only if each one's mask holds the other's group. Kinematic bodies
  // therefore meet dynamic ones but not statics, characters or each other.
  world_->addRigidBody(&body, rb.isKinematic ? kinematicGroup : dynamicGroup,
                       rb.isKinematic ? dynamicGroup : (dynamicGroup | staticGroup | kinematicGroup | characterGroup));
  o.inWorld = true;
  body.activate(true);
}

// Serves characters as well as loose objects. A changed shape is noticed only together with a
// changed stamp.
void PhysicsWorld::syncLoose(PhysicsObject& o) {
  Collider& c = *o.parts.front();
  const uint64_t stamp = poseStamp(c.transform());
  if (stamp == o.poseStamp) return;
  o.poseStamp = stamp;
  const ColliderShape shape = c.shape();
  if (!sameShape(shape, o.builtShape)) {
    std::unique_ptr<btCollisionShape> replacement = makeShape(shape);
    o.object->setCollisionShape(replacement.get());
    // Cached pairs may hold contact data made for the old shape, so they are cleaned before that
    // shape is freed.
    world_->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(o.object->getBroadphaseHandle(),
                                                                            dispatcher_.get());
    o.shape = std::move(replacement);
    o.builtShape = shape;
  }
  o.object->setWorldTransform(toBt(c.pose()));
  world_->updateSingleAabb(o.object.get());
}

void PhysicsWorld::syncBody(PhysicsObject& o) {
  const uint64_t stamp = poseStamp(o.owner->transform());
  if (stamp == o.poseStamp) return;
  o.poseStamp = stamp;
  const Vec3 previousScale = o.builtScale;
  o.builtScale = o.owner->transform().lossyScale();
  // Scale is baked into the child shapes, so only a change of scale needs a new compound; plain
  // moves and turns just set the transform.
  if (o.builtScale != previousScale) rebuildBody(o);
  btRigidBody& body = bodyOf(o);
  body.setWorldTransform(toBt(objectPose(*o.owner)));
  // Bullet derives a kinematic body's velocity from the gap between these two transforms. Setting
  // both makes the move a jump with no speed.
  body.setInterpolationWorldTransform(body.getWorldTransform());
  body.activate(true);
  world_->updateSingleAabb(&body);
}

void PhysicsWorld::applyForces(PhysicsObject& o) {
  Rigidbody& rb = *o.rigidbody;
  // Returning early lets a body with nothing pending stay asleep.
  if (rb.pendingForce_ == Vec3(0) && rb.pendingTorque_ == Vec3(0)) return;
  btRigidBody& body = bodyOf(o);
  body.applyCentralForce(toBt(rb.pendingForce_));
  body.applyTorque(toBt(rb.pendingTorque_));
  body.activate(true);
  rb.pendingForce_ = Vec3(0);
  rb.pendingTorque_ = Vec3(0);
}

void PhysicsWorld::capSpin() {
  for (auto& o : bodies_) {
    btRigidBody& body = bodyOf(*o);
    const btScalar cap = o->rigidbody->maxAngularVelocity;
    const btScalar spin = body.getAngularVelocity().length();
    // Scales the vector, so the axis is kept: a spin of 10 with a cap of 7 is multiplied by 0.7.
    // With a cap of zero or more, the spin divided by is above zero.
    if (spin > cap) body.setAngularVelocity(body.getAngularVelocity() * (cap / spin));
  }
}

// Only what moved since the last look is synced: the objects the motion journal noted and
// everything under them (a parent's move carries its children).
void PhysicsWorld::followMoves() {
  if (!motion_.read(motionReader_, [&](GameObject& o) { syncMoved(o); })) syncFromTransforms();
}

void PhysicsWorld::syncMoved(GameObject& root) {
  // Depth first with an explicit stack. An object reached twice, by its own note and its parent's,
  // costs little: the second visit finds its stamp unchanged.
  walk_.assign(1, &root);
  while (!walk_.empty()) {
    GameObject& o = *walk_.back();
    walk_.pop_back();
    syncObject(o);
    for (Transform* child : o.transform().children()) walk_.push_back(&child->gameObject());
  }
}

void PhysicsWorld::syncObject(GameObject& o) {
  for (const auto& component : o.components()) {
    if (auto* c = dynamic_cast<Collider*>(component.get())) {
      // Chunk members take their pose when they join (see Collider); body parts move with it.
      const PhysicsObject* home = c->home_;
      if (home && (home->kind == PhysicsObject::Kind::loose || home->kind == PhysicsObject::Kind::character))
        syncLoose(*c->home_);
    } else if (auto* rb = dynamic_cast<Rigidbody*>(component.get())) {
      if (rb->body_) syncBody(*rb->body_);
    }
  }
}

// Every object at once: for when the journal could not say what moved.
void PhysicsWorld::syncFromTransforms() {
  for (auto& o : loose_) syncLoose(*o);
  for (auto& o : characters_) syncLoose(*o);
  for (auto& o : bodies_) syncBody(*o);
}

void PhysicsWorld::writeBodies() {
  for (auto& o : bodies_) {
    btRigidBody& body = bodyOf(*o);
    // Kinematic bodies are driven by their transforms, and sleeping ones have not moved, so
    // neither is written back.
    if (o->rigidbody->isKinematic || !body.isActive()) continue;
    const btTransform& t = body.getWorldTransform();
    Transform& transform = o->owner->transform();
    transform.setPosition(toVec3(t.getOrigin()));
    transform.setRotation(toQuat(t.getRotation()));
    // Taken after both writes, so that syncBody does not mistake the simulation's own result for
    // an outside move, which would wake the body and reset its pose.
    o->poseStamp = poseStamp(transform);
  }
}

void PhysicsWorld::tick(float dt) {
  followMoves();
  for (auto& o : bodies_) applyForces(*o);
  chunks_->flush();
  grids_->flush();
  buildGridNearMovers();
  // With zero substeps Bullet advances by one step of exactly dt, without splitting or
  // interpolating: a dt of 0.02 is one step of 0.02.
  world_->stepSimulation(dt, 0, dt);
  capSpin();
  writeBodies();
  // Triggers riding on bodies follow them before contacts are looked for.
  followMoves();
  triggers_.update(*this);
}

// Grid chunks get their colliders before anything moves into them.
void PhysicsWorld::buildGridNearMovers() {
  auto near = [&](PhysicsObject& o) {
    btVector3 low, high;
    // These are the bounds at the current pose, computed from the shape, with no velocity added.
    o.object->getCollisionShape()->getAabb(o.object->getWorldTransform(), low, high);
    grids_->buildNear(toVec3(low), toVec3(high));
  };
  // Riding triggers are left out: Bullet pairs nothing with them, so they need no grid boxes.
  for (auto& o : characters_) near(*o);
  for (auto& o : bodies_) near(*o);
  grids_->releaseFar();
}

void PhysicsWorld::prepareQueries() {
  followMoves();
  chunks_->flush();
  grids_->flush();
}

// The callback must not add or remove colliders or bodies, as that would change the vectors being
// walked. Riders are loose records, so no mover comes up twice.
void PhysicsWorld::forEachMover(const std::function<void(PhysicsObject&)>& fn) {
  for (auto& o : characters_) fn(*o);
  for (auto& o : bodies_) fn(*o);
  for (PhysicsObject* o : riders_) fn(*o);
}

}  // namespace engine::detail
