/*
 * Puts a collision object into Bullet's broadphase, or takes it out, without touching the world's
 * own object list.
 */
#include "engine/physics/detail/BroadphaseOnly.h"

namespace engine::detail {

void enterBroadphaseOnly(btCollisionWorld& world, btCollisionObject& object, int group, int mask) {
  btVector3 low, high;
  // The object needs its shape and world transform by now, as its first bounds come from them.
  object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
  object.setBroadphaseHandle(world.getBroadphase()->createProxy(low, high, object.getCollisionShape()->getShapeType(),
                                                                &object, group, mask, world.getDispatcher()));
  // The bounds as the world gives its own objects: grown by the contact threshold.
  world.updateSingleAabb(&object);
}

void leaveBroadphaseOnly(btCollisionWorld& world, btCollisionObject& object) {
  btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  // Cached pairs refer to the proxy, so they must go before it is destroyed.
  world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(proxy, world.getDispatcher());
  world.getBroadphase()->destroyProxy(proxy, world.getDispatcher());
  object.setBroadphaseHandle(nullptr);
}

}  // namespace engine::detail
