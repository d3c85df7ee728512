#pragma once
// Collision objects held by the broadphase alone, outside the world's list of objects (private
// to the physics module). Bullet walks that list in every step (bounds, kinematic state,
// islands), while rays, sweeps and contact tests find objects through the broadphase and bodies
// collide through its pairs: objects that never move on their own (level geometry, static
// triggers) cost nothing per step this way. Their bounds are refreshed with updateSingleAabb.
#include <btBulletDynamicsCommon.h>

namespace engine::detail {

void enterBroadphaseOnly(btCollisionWorld& world, btCollisionObject& object, int group, int mask);
void leaveBroadphaseOnly(btCollisionWorld& world, btCollisionObject& object);

}  // namespace engine::detail
