/*
 * Builds components from JSON fields by looking up a registered type by name, making an instance
 * and letting each field's own reader store its value. One test goes on to awaken the objects and
 * cast rays, so the values are checked by the shape physics ends up with. The other leaves the
 * objects asleep and compares the members directly.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/FieldCodec.h"
#include "engine/core/ReadContext.h"
#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

class FileFieldsTest : public PhysicsFixture {
 protected:
  // Types must be registered before any lookup by name; the fixture's members, the engine among
  // them, already exist when this body runs.
  FileFieldsTest() { engine::registerPhysicsTypes(engine.types()); }

  // Makes a component of a registered type from file fields, as the scene builder does.
  engine::Component& fromFile(engine::GameObject& o, const char* type, const engine::Json& fields) {
    const engine::TypeInfo* info = engine.types().byName(type);
    EXPECT_NE(info, nullptr) << type;
    std::unique_ptr<engine::Component> c = engine.types().make(*info);
    engine::ReadContext ctx("test.scene", nullptr);
    for (auto& [name, value] : fields.items()) {
      const engine::FieldInfo* field = info->field(name);
      EXPECT_NE(field, nullptr) << type << "." << name;
      // The expectation above records a failure but does not stop the function, so this test keeps
      // an unknown name from being dereferenced.
      if (field) field->read(*c, value, ctx);
    }
    // Ownership passes to the object. The caller still has to awaken it before rays can meet a
    // collider.
    return o.attach(std::move(c), info->hooks);
  }
};

TEST_F(FileFieldsTest, ColliderFieldsFromFilesShapeWhatRaysHit) {
  engine::GameObject& o = world.create("Slab");
  fromFile(o, "BoxCollider", {{"size", {4, 1, 1}}, {"centre", {0, 2, 0}}, {"isTrigger", false}});
  world.awaken(o);
  engine::GameObject& s = world.create("Orb");
  s.transform().setPosition(Vec3(10, 0, 0));
  fromFile(s, "SphereCollider", {{"radius", 2}, {"centre", {0, 0, 0}}, {"isTrigger", true}});
  world.awaken(s);
  auto hit = physics.raycast(Vec3(1.9f, 10, 0), Vec3(0, -1, 0));
  ASSERT_TRUE(hit);
  // The centre lifts the slab to y = 2 and half its height adds 0.5. The ray at x = 1.9 meets it
  // only because the width of 4 reaches x = 2.
  EXPECT_NEAR(hit->point.y, 2.5f, 1e-3f);
  EXPECT_FALSE(physics.raycast(Vec3(10, 10, 0), Vec3(0, -1, 0)));
  hit = physics.raycast(Vec3(10, 10, 0), Vec3(0, -1, 0), engine::unlimited, engine::allLayers, true);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 2.0f, 1e-3f);
}

TEST_F(FileFieldsTest, EveryTypeReadsItsFields) {
  struct Case {
    const char* type;
    engine::Json fields;
    // Casts to the concrete type without a check, so each function must match the type named in
    // its case.
    std::function<bool(engine::Component&)> holds;
  };
  const Case cases[] = {
      {"CapsuleCollider",
       {{"radius", 0.25}, {"height", 3}, {"direction", 2}, {"centre", {1, 0, 0}}, {"isTrigger", true}},
       [](engine::Component& c) {
         auto& k = static_cast<engine::CapsuleCollider&>(c);
         return k.radius == 0.25f && k.height == 3 && k.direction == 2 && k.centre == Vec3(1, 0, 0) && k.isTrigger;
       }},
      {"CharacterController",
       {{"radius", 0.3}, {"height", 1.8}, {"skinWidth", 0.02}, {"centre", {0, 0.9, 0}}, {"slopeLimit", 50}},
       [](engine::Component& c) {
         auto& k = static_cast<engine::CharacterController&>(c);
         return k.radius == 0.3f && k.height == 1.8f && k.skinWidth == 0.02f && k.centre == Vec3(0, 0.9f, 0) &&
                k.slopeLimit == 50;
       }},
      {"Rigidbody",
       {{"mass", 2}, {"drag", 0.5}, {"angularDrag", 0.1}, {"useGravity", false}, {"isKinematic", true}},
       [](engine::Component& c) {
         auto& k = static_cast<engine::Rigidbody&>(c);
         return k.mass == 2 && k.drag == 0.5f && k.angularDrag == 0.1f && !k.useGravity && k.isKinematic;
       }},
  };
  for (const Case& c : cases) {
    engine::GameObject& o = world.create(c.type);
    EXPECT_TRUE(c.holds(fromFile(o, c.type, c.fields))) << c.type;
  }
}

}  // namespace
}  // namespace physics_test
