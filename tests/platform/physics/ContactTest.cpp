// Contacts: one enter and one exit per pair of objects, on both sides, with the impact speed;
// triggers report without pushing; a removed object leaves its partners an exit.
#include "PhysicsTestFixture.h"

#include <cmath>

using namespace physics_test;

TEST_F(PhysicsFixture, DroppedBoxEntersOnceOnEachSideAndExitsWhenLifted) {
  Object* street = Street();
  auto* streetLog = street->AddComponent<ContactLog>();
  const float drop = 1.25f;  // gap between the box's bottom and the street
  Object* box = Box("Crate", Vec3(0, 0.5f + drop, 0));
  auto* boxLog = box->AddComponent<ContactLog>();

  Step(100);  // falls, lands, settles: a resting contact must not flicker
  ASSERT_EQ(boxLog->entries.size(), 1u);
  ASSERT_EQ(streetLog->entries.size(), 1u);
  const auto& landed = boxLog->entries[0];
  EXPECT_TRUE(landed.enter);
  EXPECT_EQ(landed.other, "Street");
  EXPECT_EQ(streetLog->entries[0].other, "Crate");
  const float impact = std::sqrt(2 * 9.81f * drop);
  EXPECT_NEAR(landed.speed, impact, impact * 0.1f);
  EXPECT_FLOAT_EQ(streetLog->entries[0].speed, landed.speed);
  EXPECT_GT(landed.normal.y, 0.9f);  // from the street towards the box
  EXPECT_LT(streetLog->entries[0].normal.y, -0.9f);
  EXPECT_NEAR(box->Position().y, 0.5f, 0.05f);

  box->SetPosition(Vec3(0, 5, 0));  // lifted by hand: a teleport
  Step();
  EXPECT_EQ(boxLog->Count(false), 1);
  EXPECT_EQ(streetLog->Count(false), 1);
  EXPECT_EQ(boxLog->Count(true), 1);
  EXPECT_GT(box->Position().y, 4.9f);
}

TEST_F(PhysicsFixture, TriggerReportsWithoutPushing) {
  Street();
  Object* zone = scene.CreateObject("Zone");
  zone->SetPosition(Vec3(0, 2, 0));
  auto* zoneShape = zone->AddComponent<BoxCollider>();
  zoneShape->SetSize(Vec3(4, 1, 4));
  zoneShape->SetTrigger(true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  Object* box = Box("Crate", Vec3(0, 4, 0));
  auto* boxLog = box->AddComponent<ContactLog>();

  Step(120);
  EXPECT_NEAR(box->Position().y, 0.5f, 0.05f);  // fell through the zone onto the street
  ASSERT_EQ(zoneLog->entries.size(), 2u);
  EXPECT_TRUE(zoneLog->entries[0].enter);
  EXPECT_FALSE(zoneLog->entries[1].enter);
  EXPECT_EQ(zoneLog->entries[0].other, "Crate");
  ASSERT_EQ(boxLog->entries.size(), 3u);
  EXPECT_EQ(boxLog->entries[0].other, "Zone");
  EXPECT_EQ(boxLog->entries[1].other, "Zone");
  EXPECT_FALSE(boxLog->entries[1].enter);
  EXPECT_EQ(boxLog->entries[2].other, "Street");
}

TEST_F(PhysicsFixture, RemovedObjectLeavesItsPartnerAnExit) {
  Object* street = Street();
  auto* streetLog = street->AddComponent<ContactLog>();
  Object* box = Box("Crate", Vec3(0, 0.6f, 0));
  Step(20);
  ASSERT_EQ(streetLog->Count(true), 1);

  box->Destroy();
  runtime.Frame(scene, 1.0 / 60);  // freed at the end of this frame
  ASSERT_EQ(streetLog->Count(false), 1);
  EXPECT_EQ(streetLog->entries.back().other, "Crate");  // still readable when the exit arrives
  EXPECT_EQ(world.BodyCount(), 1);
  Step(5);
  EXPECT_EQ(streetLog->entries.size(), 2u);
  EXPECT_EQ(world.Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0))->object, street);
}

namespace {

// On its first contact, switches the other object off and removes its own object.
class Crusher : public Component {
public:
  COMPONENT_TYPE(Crusher)
  void OnContactEnter(const Contact& c) override {
    c.other->SetActive(false);
    GetObject().Destroy();
    ++hits;
  }
  int hits = 0;
};

}  // namespace

TEST_F(PhysicsFixture, HooksMaySwitchOffAndRemoveObjectsWhileContactsAreDelivered) {
  Object* street = Street();
  auto* streetLog = street->AddComponent<ContactLog>();
  Object* box = Box("Crate", Vec3(0, 0.6f, 0));
  Ref<Crusher> crusher(box->AddComponent<Crusher>());
  Object* other = Box("Other", Vec3(3, 0.6f, 0));
  for (int i = 0; i < 40; ++i) runtime.Frame(scene, 1.0 / 50);
  EXPECT_FALSE(crusher);                 // removed at the end of its frame
  EXPECT_FALSE(street->ActiveSelf());
  EXPECT_EQ(streetLog->Count(false), 0); // switched off before any exit could reach it
  EXPECT_EQ(world.BodyCount(), 1);       // only "Other" is left, falling
  EXPECT_LT(other->Position().y, 0);
}
