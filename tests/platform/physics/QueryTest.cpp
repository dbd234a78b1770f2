// Queries: ray casts and overlap tests honour layer masks, triggers and the documented order,
// and collider sizes follow the object's scale.
#include "PhysicsTestFixture.h"

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

using namespace physics_test;

namespace {

// Three crates along the street, created out of order so that creation order is not z order.
struct QueryFixture : PhysicsFixture {
  Object* c = nullptr;
  Object* a = nullptr;
  Object* b = nullptr;
  void SetUp() override {
    // C stands on Player and B on Enemy while A keeps the layer it was made with, so a mask can
    // pick out each of the two far crates.
    c = Box("C", Vec3(0, 0, 6), false);
    c->SetLayer(Layers::Player);
    a = Box("A", Vec3(0, 0, 2), false);
    // B is the crate that has a rigid body, which lets the tests tell a hit on a body from a hit
    // on a bare collider.
    b = Box("B", Vec3(0, 0, 4));
    b->SetLayer(Layers::Enemy);
    b->GetComponent<Rigidbody>()->SetUseGravity(false);
  }
  // Keeps the order of the hits, so one comparison with a list of names checks both which objects
  // were found and how they were sorted.
  static std::vector<std::string> Names(const std::vector<ColliderHit>& hits) {
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.object->Name());
    return names;
  }
};

}  // namespace

TEST_F(QueryFixture, RaycastFindsTheNearestColliderInTheMask) {
  struct Case {
    LayerMask mask;
    const char* expected;  // null: no hit
    float distance;
  };
  // The crates are unit cubes, so the ray meets a front face half a unit before the centre: A at z
  // = 2 gives 1.5, B gives 3.5 and C gives 5.5.
  const Case cases[] = {
      {Layers::Everything, "A", 1.5f},
      {Layers::Bit(Layers::Enemy) | Layers::Bit(Layers::Player), "B", 3.5f},
      {Layers::Bit(Layers::Player), "C", 5.5f},
      {Layers::Bit(Layers::Item), nullptr, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.expected ? k.expected : "none");
    // The direction has length 2 on purpose. Distances must still come out in world units, so A is
    // at 1.5 and not at 0.75.
    auto hit = world.Raycast(Vec3(0), Vec3(0, 0, 2), 100, k.mask);
    ASSERT_EQ(hit.has_value(), k.expected != nullptr);
    if (!hit) continue;
    EXPECT_EQ(hit->object->Name(), k.expected);
    EXPECT_NEAR(hit->distance, k.distance, 1e-4f);
    // The ray runs from the origin along z, so the z of the hit point equals the distance.
    EXPECT_NEAR(hit->point.z, k.distance, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-4f);
  }
  // The ray ends at 1.4, just short of A's face at 1.5.
  EXPECT_FALSE(world.Raycast(Vec3(0), Vec3(0, 0, 1), 1.4f).has_value());

  // The hits must run from near to far, although C was created first.
  auto all = world.RaycastAll(Vec3(0), Vec3(0, 0, 1));
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].object, a);
  EXPECT_EQ(all[1].object, b);
  EXPECT_EQ(all[2].object, c);
  EXPECT_EQ(all[0].rigidbody, nullptr);
  EXPECT_EQ(all[1].rigidbody, b->GetComponent<Rigidbody>());
}

TEST_F(QueryFixture, TriggersAreSeenOnlyWhenAsked) {
  // The zone spans z from 0.75 to 1.25, in front of A's face at 1.5, so a ray that ignores
  // triggers passes through it and reaches A.
  Object* zone = Box("Zone", Vec3(0, 0, 1), false, Vec3(0.5f));
  zone->GetComponent<BoxCollider>()->SetTrigger(true);
  EXPECT_EQ(world.Raycast(Vec3(0), Vec3(0, 0, 1))->object, a);
  EXPECT_EQ(world.Raycast(Vec3(0), Vec3(0, 0, 1), 100, Layers::Everything, QueryTriggers::Collide)->object, zone);
  // The sphere ends at z = 1.3, so the zone is the one collider it can meet.
  EXPECT_EQ(Names(world.OverlapSphere(Vec3(0, 0, 1), 0.3f)), std::vector<std::string>{});
  EXPECT_EQ(Names(world.OverlapSphere(Vec3(0, 0, 1), 0.3f, Layers::Everything, QueryTriggers::Collide)),
            std::vector<std::string>{"Zone"});
}

// The size given to OverlapBox is half extents: 4 about z = 5 covers z from 1 to 9 and so takes in
// A, which a full length of 4 would miss.
TEST_F(QueryFixture, OverlapBoxOrdersByDistanceThenEntryOrderAndHonoursMask) {
  // B and C are equally far from z = 5; C entered physics first.
  EXPECT_EQ(Names(world.OverlapBox(Vec3(0, 0, 5), Vec3(1, 1, 4))), (std::vector<std::string>{"C", "B", "A"}));
  // Quat takes w first, so this is no rotation; it is spelled out to reach the mask argument.
  EXPECT_EQ(Names(world.OverlapBox(Vec3(0, 0, 5), Vec3(1, 1, 4), Quat(1, 0, 0, 0), Layers::Bit(Layers::Enemy))),
            std::vector<std::string>{"B"});
  // A slab across the street only meets B; turned a quarter about y it runs along the street.
  const Vec3 slab(4, 1, 0.2f);
  EXPECT_EQ(Names(world.OverlapBox(Vec3(0, 0, 4), slab)), std::vector<std::string>{"B"});
  // The turn swaps the slab's x and z extents, so it reaches from z = 0 to 8. A and C are then
  // both 2 away from the centre, and C comes first because it was created first.
  const Quat quarter = glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0));
  EXPECT_EQ(Names(world.OverlapBox(Vec3(0, 0, 4), slab, quarter)), (std::vector<std::string>{"B", "C", "A"}));
  EXPECT_EQ(Names(world.OverlapSphere(Vec3(0, 0, 2), 0.6f)), std::vector<std::string>{"A"});
}

TEST_F(PhysicsFixture, ColliderSizesFollowTheObjectScale) {
  struct Case {
    const char* name;
    Vec3 scale;
    Vec3 origin, direction;
    float distance;
  };
  // Each ray starts 10 from the centre, so the distance is 10 less the scaled half size along the
  // ray: the box gives 10 - 0.5 * 3 = 8.5, and the upright capsule seen from above gives 10 - 1 *
  // 3 = 7.
  const Case cases[] = {
      {"box", Vec3(1, 1, 3), Vec3(0, 0, -10), Vec3(0, 0, 1), 8.5f},
      {"sphere", Vec3(2, 1, 1), Vec3(0, 0, -10), Vec3(0, 0, 1), 9.0f},          // largest axis
      {"capsuleZ", Vec3(1), Vec3(0, 0, -10), Vec3(0, 0, 1), 9.0f},              // tip to tip 2
      {"capsuleY", Vec3(1, 3, 1), Vec3(0, 0, -10), Vec3(0, 0, 1), 9.5f},        // radius across
      {"capsuleY", Vec3(1, 3, 1), Vec3(0, 10, 0), Vec3(0, -1, 0), 7.0f},        // height along
      {"child box", Vec3(2), Vec3(0, 0, -10), Vec3(0, 0, 1), 9.0f},             // parent scale
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A new scene for each case keeps the colliders of earlier cases off the ray.
    Runtime caseRuntime;
    Scene caseScene(caseRuntime);
    Object* o = caseScene.CreateObject(k.name);
    const std::string kind = k.name;
    if (kind == "box") {
      o->AddComponent<BoxCollider>();
    } else if (kind == "sphere") {
      o->AddComponent<SphereCollider>();
    } else if (kind == "child box") {
      caseScene.CreateObject("child", o)->AddComponent<BoxCollider>();
    } else {
      auto* capsule = o->AddComponent<CapsuleCollider>();
      capsule->SetDirection(kind == "capsuleZ" ? 2 : 1);
    }
    // The scale changes after the collider was added and no step follows, so the query itself has
    // to see the new size.
    o->SetLocalScale(k.scale);
    auto hit = PhysicsWorld::Of(caseScene).Raycast(k.origin, k.direction);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, k.distance, 1e-3f);
  }
}
