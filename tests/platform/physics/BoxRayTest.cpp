// Rays against boxes: the exact face test gives what Bullet's convex cast gives (hits, order,
// colliders, bodies, normals; distances within the cast's millimetre), keeps its answer for rays
// that start inside a box, and is exact where the cast is not (edges, ties).
#include "PhysicsTestFixture.h"

#include "platform/physics/CapsuleCollider.h"

#include <cmath>

using namespace physics_test;

namespace {

// A street with a turned ramp, a thin sheet above it, a curb of two boxes on one object (a static
// compound) and a floating fighter: a capsule body with a hit box on a child.
struct BoxRayFixture : PhysicsFixture {
  Object* street = nullptr;
  Object* curb = nullptr;
  Object* fighter = nullptr;
  Object* hitBox = nullptr;
  void SetUp() override {
    street = Street();
    Object* ramp = Box("Ramp", Vec3(0, 1, 10), false, Vec3(2, 0.5f, 2));
    ramp->SetRotation(glm::angleAxis(glm::radians(30.0f), Vec3(0, 0, 1)));
    Box("Sheet", Vec3(3, 1, 5), false, Vec3(2, 0.02f, 2));
    curb = scene.CreateObject("Curb");
    curb->SetLayer(Layers::Environment);
    curb->SetPosition(Vec3(0, 0, -5));
    for (float x : {-2.0f, 2.0f}) {
      auto* part = curb->AddComponent<BoxCollider>();
      part->SetSize(Vec3(1, 0.2f, 1));
      part->SetCenter(Vec3(x, 0.1f, 0));
    }
    fighter = scene.CreateObject("Fighter");
    fighter->SetLayer(Layers::Enemy);
    fighter->SetPosition(Vec3(-3, 1, 0));
    fighter->AddComponent<CapsuleCollider>();
    fighter->AddComponent<Rigidbody>()->SetUseGravity(false);
    hitBox = scene.CreateObject("HitBox", fighter);
    hitBox->SetLayer(Layers::Enemy);
    hitBox->SetLocalPosition(Vec3(1, 0, 0));
    hitBox->AddComponent<BoxCollider>()->SetSize(Vec3(0.6f));
    Step();
  }
  std::vector<RaycastHit> All(bool convexCast, const Vec3& origin, const Vec3& direction, LayerMask mask) {
    world.SetBoxRaysByConvexCast(convexCast);
    auto hits = world.RaycastAll(origin, direction, 20, mask);
    world.SetBoxRaysByConvexCast(false);
    return hits;
  }
};

}  // namespace

TEST_F(BoxRayFixture, ExactBoxRaysAgreeWithTheConvexCast) {
  const LayerMask everything = Layers::Everything;
  const LayerMask enemies = Layers::Bit(Layers::Enemy);
  const LayerMask ground = Layers::Bit(Layers::Environment);
  struct Case {
    const char* name;
    Vec3 origin, direction;
    LayerMask mask;
    std::size_t hits;
  };
  const Case cases[] = {
      {"down onto the street", Vec3(1, 3, 2), Vec3(0, -1, 0), everything, 1},
      {"slanted onto the street", Vec3(0, 3, 0), Vec3(0.3f, -1, 0.2f), everything, 1},
      {"down onto the turned ramp and the street", Vec3(0, 4, 10), Vec3(0, -1, 0), everything, 2},
      {"along the street into the ramp", Vec3(0.2f, 1, 0), Vec3(0, 0, 1), everything, 1},
      {"down onto the left curb", Vec3(-2, 2, -5), Vec3(0, -1, 0), everything, 2},
      {"down onto the right curb", Vec3(2.3f, 2, -5.2f), Vec3(0, -1, 0), ground, 2},
      {"through the thin sheet to the street", Vec3(3.5f, 3, 5), Vec3(0, -1, 0), everything, 2},
      {"through the fighter's capsule and hit box", Vec3(-6, 1, 0), Vec3(1, 0, 0), everything, 2},
      {"the hit box alone, from inside the capsule", Vec3(-3, 1.2f, 0), Vec3(1, 0, 0.1f), enemies, 1},
      {"the fighter is not ground", Vec3(-6, 1, 0), Vec3(1, 0, 0), ground, 0},
      {"beside the street", Vec3(6, 3, 0), Vec3(0, -1, 0), everything, 0},
      {"feet a hair inside the street, down", Vec3(1, -0.01f, 2), Vec3(0, -1, 0), everything, 1},
      {"feet a hair inside the street, up", Vec3(1, -0.01f, 2), Vec3(0, 1, 0), ground, 0},
      {"deep inside the street", Vec3(1, -0.5f, 2), Vec3(0, -1, 0), everything, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const auto cast = All(true, k.origin, k.direction, k.mask);
    const auto exact = All(false, k.origin, k.direction, k.mask);
    ASSERT_EQ(cast.size(), k.hits);
    ASSERT_EQ(exact.size(), k.hits);
    for (std::size_t i = 0; i < k.hits; ++i) {
      EXPECT_EQ(exact[i].collider, cast[i].collider);
      EXPECT_EQ(exact[i].object, cast[i].object);
      EXPECT_EQ(exact[i].rigidbody, cast[i].rigidbody);
      EXPECT_NEAR(exact[i].distance, cast[i].distance, 2e-3f);
      EXPECT_LT(glm::length(exact[i].point - cast[i].point), 2e-3f);
      EXPECT_GT(glm::dot(exact[i].normal, cast[i].normal), 0.9999f);
      EXPECT_NEAR(glm::length(exact[i].normal), 1, 1e-5f);
    }
    // The nearest alone is the first of all.
    auto nearest = world.Raycast(k.origin, k.direction, 20, k.mask);
    ASSERT_EQ(nearest.has_value(), k.hits > 0);
    if (nearest) {
      EXPECT_EQ(nearest->collider, exact[0].collider);
      EXPECT_EQ(nearest->distance, exact[0].distance);
    }
  }
}

TEST_F(BoxRayFixture, RaysMeetTheSharpEdgesOfBoxes) {
  // Straight down at and near the street's edge (x = 5, top y = 0): the flat top face, whose
  // distance is the drop exactly, right up to the edge; beyond it, nothing.
  struct Case {
    float x;
    bool hit;
  };
  for (const Case& k : {Case{4.99f, true}, Case{4.9999f, true}, Case{5.001f, false}}) {
    SCOPED_TRACE(k.x);
    auto hit = world.Raycast(Vec3(k.x, 3, -8), Vec3(0, -1, 0), 20, Layers::Bit(Layers::Environment));
    ASSERT_EQ(hit.has_value(), k.hit);
    if (!hit) continue;
    EXPECT_EQ(hit->collider, street->GetComponent<BoxCollider>());
    EXPECT_FLOAT_EQ(hit->distance, 3.0f);
    EXPECT_EQ(hit->normal, Vec3(0, 1, 0));
  }
  // Skimming the top face from the side enters through the side face, at its top edge.
  auto skim = world.Raycast(Vec3(-7, -1e-4f, -8), Vec3(1, 0, 0));
  ASSERT_TRUE(skim.has_value());
  EXPECT_FLOAT_EQ(skim->distance, 2.0f);
  EXPECT_EQ(skim->normal, Vec3(-1, 0, 0));
}

TEST_F(PhysicsFixture, EquallyNearBoxesAreOrderedByWhenTheyEnteredPhysics) {
  // Two slabs with the same top face, whichever is made first: the one that entered physics
  // first is the nearest, and both are in RaycastAll in that order.
  for (bool secondFirst : {false, true}) {
    SCOPED_TRACE(secondFirst);
    Runtime caseRuntime;
    Scene caseScene(caseRuntime);
    auto slab = [&](const char* name, float x) {
      Object* o = caseScene.CreateObject(name);
      o->SetPosition(Vec3(x, -0.5f, 0));
      o->AddComponent<BoxCollider>()->SetSize(Vec3(4, 1, 4));
      return o;
    };
    Object* first = secondFirst ? slab("B", 1) : slab("A", -1);
    Object* second = secondFirst ? slab("A", -1) : slab("B", 1);
    PhysicsWorld& caseWorld = PhysicsWorld::Of(caseScene);
    caseWorld.FixedStep(Time::kFixedDeltaTime);
    for (const Vec3 origin : {Vec3(0, 2, 0), Vec3(0, -0.01f, 0)}) {
      auto nearest = caseWorld.Raycast(origin, Vec3(0, -1, 0));
      ASSERT_TRUE(nearest.has_value());
      EXPECT_EQ(nearest->object, first);
      auto all = caseWorld.RaycastAll(origin, Vec3(0, -1, 0));
      ASSERT_EQ(all.size(), 2u);
      EXPECT_EQ(all[0].object, first);
      EXPECT_EQ(all[1].object, second);
      EXPECT_EQ(all[0].distance, all[1].distance);
    }
  }
}
