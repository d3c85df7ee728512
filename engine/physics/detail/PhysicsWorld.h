#pragma once
// The Bullet world behind the Physics service and the bookkeeping that ties Bullet objects to
// colliders (private to the physics module).
#include <btBulletDynamicsCommon.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/MotionJournal.h"
#include "engine/core/Ray.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BlockChunks.h"
#include "engine/physics/detail/GridColliders.h"
#include "engine/physics/detail/PhysicsObject.h"
#include "engine/physics/detail/Triggers.h"

namespace engine::detail {

// Broadphase groups: which Bullet objects Bullet itself pairs up. Only simulated bodies need
// Bullet's contacts; trigger contacts are found by Triggers.
enum Group : int {
  dynamicGroup = btBroadphaseProxy::DefaultFilter,
  staticGroup = btBroadphaseProxy::StaticFilter,
  kinematicGroup = btBroadphaseProxy::KinematicFilter,
  triggerGroup = btBroadphaseProxy::SensorTrigger,
  characterGroup = btBroadphaseProxy::CharacterFilter,
};

struct SweepHit {
  float fraction = 1;
  Vec3 normal{0, 0, 0};
  Collider* collider = nullptr;
};

// Sum of the transform versions from the object up to its root: changes whenever the object's
// world pose may have changed.
uint64_t poseStamp(const Transform& t);

class PhysicsWorld {
 public:
  // Colliders follow the moves noted in `motion`.
  explicit PhysicsWorld(MotionJournal& motion);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Membership, from the components' onEnable/onDisable.
  void join(Collider& collider);
  void leave(Collider& collider);
  void refresh(Collider& collider);
  // The collider is going away without its hooks: it leaves, its contacts end unreported.
  void forget(Collider& collider);
  void join(Rigidbody& body);
  void leave(Rigidbody& body);

  void tick(float dt);
  // Before a query: chunk changes and moved transforms taken in.
  void prepareQueries();
  std::optional<RayHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                                bool hitTriggers);
  // The first solid the mover's shape meets from `from` to `to` (capsule centres), ignoring the
  // mover's own object and its children, triggers, and hits it moves away from.
  std::optional<SweepHit> sweep(const CharacterController& mover, const btConvexShape& shape, const Vec3& from,
                                const Vec3& to);
  // The character's capsule now stands at `centre`.
  void placeCharacter(CharacterController& mover, const Vec3& centre);
  btConvexShape* characterShape(const CharacterController& mover);

  btDiscreteDynamicsWorld& bullet() { return *world_; }
  Vec3 gravity() const;
  void setGravity(const Vec3& g);
  size_t liveColliderCount() const { return liveColliders_; }
  size_t chunkCount() const { return chunks_->chunkCount(); }
  size_t gridChunkCount() const { return grids_->chunkCount(); }
  GridColliders& grids() { return *grids_; }
  // Objects whose contacts Triggers looks for: bodies, characters and triggers riding on bodies.
  void forEachMover(const std::function<void(PhysicsObject&)>& fn);

  // Collider bookkeeping, for the module's helpers.
  static void link(Collider& c, PhysicsObject* home, int child) {
    c.home_ = home;
    c.child_ = child;
  }
  static PhysicsObject* homeOf(const Collider& c) { return c.home_; }
  static int childOf(const Collider& c) { return c.child_; }
  static uint32_t idOf(const Collider& c) { return c.physicsId_; }

 private:
  bool isLevelGeometry(const Collider& c) const;
  Rigidbody* liveBodyOf(const GameObject& o) const;
  void place(Collider& c);
  void unplace(Collider& c);
  std::unique_ptr<PhysicsObject> makeSingle(Collider& c, PhysicsObject::Kind kind);
  void addSingle(Collider& c, std::unique_ptr<PhysicsObject> record, int group, int mask,
                 std::vector<std::unique_ptr<PhysicsObject>>& list);
  void addLoose(Collider& c);
  void addCharacter(CharacterController& c);
  void removeSingle(Collider& c, std::vector<std::unique_ptr<PhysicsObject>>& list);
  void enterWorld(PhysicsObject& o, int group, int mask);
  void leaveWorld(PhysicsObject& o);
  bool carriesTriggers(const GameObject& o) const;
  void refreshRiders(GameObject& o);
  void setRides(PhysicsObject& o, bool rides);
  void rebuildBody(PhysicsObject& body);
  void addToBody(PhysicsObject& body, Collider& c);
  void removeFromBody(PhysicsObject& body, Collider& c);
  void followMoves();
  void syncMoved(GameObject& root);
  void syncObject(GameObject& o);
  void syncFromTransforms();
  void syncLoose(PhysicsObject& o);
  void syncBody(PhysicsObject& o);
  void applyForces(PhysicsObject& o);
  // Bodies spinning faster than their cap are slowed to it.
  void capSpin();
  void writeBodies();
  void buildGridNearMovers();
  std::optional<RayHit> cellHit(const CellHit& hit, const Vec3& origin, const Vec3& unit);

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<BlockChunks> chunks_;
  std::unique_ptr<GridColliders> grids_;
  // In the order they joined, so that every run walks them alike.
  std::vector<std::unique_ptr<PhysicsObject>> loose_;
  std::vector<std::unique_ptr<PhysicsObject>> characters_;
  std::vector<std::unique_ptr<PhysicsObject>> bodies_;
  // Loose triggers riding on a body or character: with those, the movers Triggers looks at.
  std::vector<PhysicsObject*> riders_;
  MotionJournal& motion_;
  MotionJournal::Reader motionReader_;
  std::vector<GameObject*> walk_;  // scratch for syncMoved
  Triggers triggers_;
  uint32_t nextId_ = 1;
  size_t liveColliders_ = 0;
};

}  // namespace engine::detail
