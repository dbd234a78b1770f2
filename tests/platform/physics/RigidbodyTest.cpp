// Rigid bodies: force semantics, kinematic bodies, frozen rotation, compound bodies, switching
// off and on, the layer matrix and repeatability.
#include "PhysicsTestFixture.h"

#include <functional>

using namespace physics_test;

namespace {

// Angle in radians between q and no rotation. It is normalised first because glm::angle expects a
// unit quaternion.
float AngleOf(const Quat& q) { return glm::angle(glm::normalize(q)); }

}  // namespace

TEST_F(PhysicsFixture, AddForceChangesVelocityByForceTimesStepOverMass) {
  const float dt = Time::kFixedDeltaTime;
  for (float mass : {0.5f, 2.0f, 8.0f}) {
    SCOPED_TRACE(mass);
    Object* box = Box("Crate", Vec3(0, 10, 0));
    auto* rb = box->GetComponent<Rigidbody>();
    rb->SetMass(mass);
    // With gravity off, the pushes are the one thing that changes the velocity.
    rb->SetUseGravity(false);
    rb->AddForce(Vec3(0, 0, 10));
    rb->AddForce(Vec3(0, 0, 10));  // forces before one step add up
    Step();
    EXPECT_NEAR(rb->Velocity().z, 20 * dt / mass, 1e-5f);
    Step();  // one-shot: nothing more without another call
    EXPECT_NEAR(rb->Velocity().z, 20 * dt / mass, 1e-5f);
    // The crate has to be gone before the next mass is tried, since the next crate starts at the
    // same place and would overlap it.
    box->Destroy();
    scene.FlushRemovals();
  }
  Object* falling = Box("Falling", Vec3(0, 10, 0));
  falling->GetComponent<Rigidbody>()->SetMass(3);
  Step();
  EXPECT_NEAR(falling->GetComponent<Rigidbody>()->Velocity().y, -9.81f * dt, 1e-5f);  // gravity ignores mass
}

TEST_F(PhysicsFixture, RelativeTorqueTurnsAboutTheObjectsOwnAxis) {
  Object* box = Box("Crate", Vec3(0, 10, 0));
  box->SetRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));  // own x now points along -z
  auto* rb = box->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  // Drag would take away part of the spin within the step and spoil the exact figure below.
  rb->SetAngularDrag(0);
  rb->AddRelativeTorque(Vec3(1, 0, 0));
  Step();
  const Vec3 spin = rb->AngularVelocity();
  // A cube's inertia is mass * side² / 6. A torque of 1 for 0.02 s therefore gives a spin of 0.02
  // * 6 = 0.12, about -z because that is where the object's own x points.
  const float inertia = 1.0f / 6;  // unit cube of unit mass
  EXPECT_NEAR(spin.z, -Time::kFixedDeltaTime / inertia, 1e-4f);
  EXPECT_NEAR(spin.x, 0, 1e-5f);
  EXPECT_NEAR(spin.y, 0, 1e-5f);
}

TEST_F(PhysicsFixture, KinematicBodyFollowsItsObjectAndPushesADynamicOne) {
  Street();
  Object* crate = Box("Crate", Vec3(0, 0.5f, 0));
  // The faces start 0.6 apart: the pusher's front is at z = -1.1 and the crate's back at -0.5. At
  // 0.04 a step it arrives after about 15 of the 50 steps and pushes for the rest.
  Object* pusher = Box("Pusher", Vec3(0, 0.5f, -1.6f));
  auto* pusherBody = pusher->GetComponent<Rigidbody>();
  pusherBody->SetKinematic(true);
  Step(10);  // the crate settles
  const float speed = 2;
  for (int i = 0; i < 50; ++i) {
    // The object is moved before each step, so that the step sees the motion and can hand it on to
    // the crate.
    pusher->SetPosition(pusher->Position() + Vec3(0, 0, speed * Time::kFixedDeltaTime));
    Step();
  }
  EXPECT_NEAR(pusher->Position().z, -1.6f + 2.0f, 1e-4f);  // the simulation never moves it
  EXPECT_NEAR(pusher->Position().y, 0.5f, 1e-6f);
  // No velocity is ever set on this body; it has to come from the object's own movement, 0.04 in
  // 0.02 s.
  EXPECT_NEAR(pusherBody->Velocity().z, speed, 0.01f);
  // Two unit cubes in contact have centres 1 apart; 0.95 leaves a little room for overlap in the
  // contact.
  EXPECT_GT(crate->Position().z, pusher->Position().z + 0.95f);  // pushed ahead, not passed through
}

TEST_F(PhysicsFixture, FrozenRotationHoldsUnderAnOffCentreForce) {
  // The free case shows that this force really does turn the crate; without it the frozen case
  // could pass for want of any torque.
  for (bool frozen : {true, false}) {
    SCOPED_TRACE(frozen);
    Object* box = Box("Crate", Vec3(0, 10, 0));
    auto* rb = box->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetFreezeRotation(frozen, frozen, frozen);
    for (int i = 0; i < 20; ++i) {
      // The point is in world space, so it is worked out again from the current position each
      // step. Half a unit above the centre, a push of 20 along z makes a torque of 10 about x.
      rb->AddForceAtPosition(Vec3(0, 0, 20), box->Position() + Vec3(0, 0.5f, 0));
      Step();
    }
    // Freezing rotation must not hold back the movement itself.
    EXPECT_GT(box->Position().z, 0.1f);
    if (frozen)
      EXPECT_LT(AngleOf(box->Rotation()), 1e-5f);
    else
      EXPECT_GT(AngleOf(box->Rotation()), 0.1f);
    box->Destroy();
    scene.FlushRemovals();
  }
}

TEST_F(PhysicsFixture, ChildCollidersFormOneCompoundBody) {
  Street();
  Object* cart = scene.CreateObject("Cart");
  cart->SetPosition(Vec3(0, 3, 0));
  Object* left = scene.CreateObject("Left", cart);
  left->SetLocalPosition(Vec3(0, 0, -1));
  left->AddComponent<BoxCollider>();
  Object* right = scene.CreateObject("Right", cart);
  right->SetLocalPosition(Vec3(0, 0, 1));
  right->AddComponent<BoxCollider>();
  // The body is added after the child colliders, so it has to gather the ones that already exist
  // below it.
  auto* rb = cart->AddComponent<Rigidbody>();
  auto* log = cart->AddComponent<ContactLog>();

  Step(150);
  // Left and Right have colliders but no bodies of their own; they count as part of the cart.
  EXPECT_EQ(world.BodyCount(), 2);  // the street and the cart
  EXPECT_NEAR(cart->Position().y, 0.5f, 0.05f);
  EXPECT_LT(AngleOf(cart->Rotation()), 0.01f);
  EXPECT_NEAR(right->Position().z, 1, 0.05f);
  ASSERT_EQ(log->entries.size(), 1u);  // two boxes touch the street, one pair of objects
  EXPECT_EQ(log->entries[0].other, "Street");

  auto hit = world.Raycast(Vec3(0, 5, 1), Vec3(0, -1, 0));
  ASSERT_TRUE(hit.has_value());
  // A hit names the child that owns the collider as the object, and the body on the parent as the
  // rigidbody.
  EXPECT_EQ(hit->object, right);
  EXPECT_EQ(hit->rigidbody, rb);
  // The boxes cover z from -1.5 to -0.5 and from 0.5 to 1.5, so a ray at z = 0 passes between
  // them.
  EXPECT_EQ(world.Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0))->object->Name(), "Street");  // the gap between
}

TEST_F(PhysicsFixture, SwitchingOffLeavesPhysicsAndSwitchingOnReturns) {
  Object* street = Street();
  auto* streetLog = street->AddComponent<ContactLog>();
  Object* box = Box("Crate", Vec3(0, 0.6f, 0));
  auto* boxLog = box->AddComponent<ContactLog>();
  auto* rb = box->GetComponent<Rigidbody>();
  Step(30);
  ASSERT_EQ(streetLog->Count(true), 1);
  const Vec3 rest = box->Position();
  // This gives the crate a motion to lose: after it is switched back on its velocity must read
  // zero.
  rb->SetVelocity(Vec3(0, 0, 3));

  box->SetActive(false);
  // No step has run since the switch, so queries must drop the collider at once.
  EXPECT_EQ(world.Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0))->object, street);
  // The probe lies wholly within the space the crate filled, so an empty result means its collider
  // is gone.
  EXPECT_TRUE(world.OverlapBox(rest, Vec3(0.4f), Quat(1, 0, 0, 0), Layers::Bit(Layers::Default)).empty());
  Step(3);
  EXPECT_EQ(streetLog->Count(false), 1);  // the survivor hears the exit
  EXPECT_EQ(boxLog->entries.size(), 1u);  // a switched-off object hears nothing
  // Compared exactly: while off, neither gravity nor the velocity set above may move the object.
  EXPECT_EQ(box->Position(), rest);

  box->SetActive(true);
  EXPECT_EQ(world.Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0))->object, box);
  EXPECT_EQ(rb->Velocity(), Vec3(0));
  // The crate returns to its resting place on the street, so a single step is enough for both
  // sides to hear a second enter.
  Step();
  EXPECT_EQ(streetLog->Count(true), 2);
  EXPECT_EQ(boxLog->Count(true), 2);
  // Had the old velocity survived, this one step would have carried the crate 0.06 along z.
  EXPECT_NEAR(box->Position().z, rest.z, 1e-3f);
}

TEST_F(PhysicsFixture, LayerMatrixStopsCollisionsBetweenTwoLayers) {
  for (bool collide : {true, false}) {
    SCOPED_TRACE(collide);
    Runtime caseRuntime;
    Scene caseScene(caseRuntime);
    PhysicsWorld& caseWorld = PhysicsWorld::Of(caseScene);
    Object* street = caseScene.CreateObject("Street");
    street->SetLayer(Layers::Environment);
    street->SetPosition(Vec3(0, -0.5f, 0));
    street->AddComponent<BoxCollider>()->SetSize(Vec3(10, 1, 10));
    Object* enemy = caseScene.CreateObject("Enemy");
    enemy->SetLayer(Layers::Enemy);
    enemy->SetPosition(Vec3(0, 1, 0));
    enemy->AddComponent<BoxCollider>();
    enemy->AddComponent<Rigidbody>();
    auto* log = enemy->AddComponent<ContactLog>();
    // The pair is set in one order and read back in the other, because the matrix must be
    // symmetric. The Enemy and Player pair shows that other entries stay as they were.
    caseWorld.SetLayerCollision(Layers::Enemy, Layers::Environment, collide);
    EXPECT_EQ(caseWorld.LayersCollide(Layers::Environment, Layers::Enemy), collide);
    EXPECT_TRUE(caseWorld.LayersCollide(Layers::Enemy, Layers::Player));
    for (int i = 0; i < 60; ++i) caseWorld.FixedStep(Time::kFixedDeltaTime);
    if (collide) {
      EXPECT_NEAR(enemy->Position().y, 0.5f, 0.05f);
      EXPECT_EQ(log->Count(true), 1);
    } else {
      // 60 steps are 1.2 s, in which free fall covers about 7 units, so an enemy that passes
      // through the street is far below -2.
      EXPECT_LT(enemy->Position().y, -2);
      EXPECT_TRUE(log->entries.empty());
    }
  }
}

TEST(PhysicsRepeatability, SameInputsGiveTheSameResult) {
  auto run = [] {
    Runtime runtime;
    Scene scene(runtime);
    PhysicsWorld& world = PhysicsWorld::Of(scene);
    Object* street = scene.CreateObject("Street");
    street->SetPosition(Vec3(0, -0.5f, 0));
    street->AddComponent<BoxCollider>()->SetSize(Vec3(10, 1, 40));
    std::vector<Object*> boxes;
    for (int i = 0; i < 8; ++i) {
      Object* box = scene.CreateObject("Box");
      // Tilted boxes, stacked off centre and pushed with different forces, tumble into one
      // another, so a small difference in how contacts are handled would grow into a different
      // result.
      box->SetPosition(Vec3(0.3f * (i % 3), 1.0f + 1.1f * i, 0.2f * i));
      box->SetEulerAngles(Vec3(10.0f * i, 5.0f * i, 0));
      box->AddComponent<BoxCollider>();
      box->AddComponent<Rigidbody>()->AddForce(Vec3(0, 0, 30.0f * i));
      boxes.push_back(box);
    }
    for (int i = 0; i < 150; ++i) world.FixedStep(Time::kFixedDeltaTime);
    std::vector<Vec3> poses;
    for (Object* box : boxes) {
      poses.push_back(box->Position());
      poses.push_back(box->EulerAngles());
    }
    return poses;
  };
  // The vectors are compared without a tolerance, so even a difference in the last bit of a float
  // fails.
  EXPECT_EQ(run(), run());
}

TEST_F(PhysicsFixture, SleepingBodyFallsWhenItsSupportIsSwitchedOff) {
  Object* street = Street();
  Object* box = Box("Crate", Vec3(0, 0.5f, 0));
  auto* rb = box->GetComponent<Rigidbody>();
  // The crate starts at its resting height, and 4 s of stillness are enough for it to fall asleep.
  Step(200);
  ASSERT_TRUE(rb->IsSleeping());
  // Nothing touches the crate itself; losing its support has to wake it.
  street->SetActive(false);
  // 0.6 s of falling takes the crate about 1.8 down, well below the street's top.
  Step(30);
  EXPECT_FALSE(rb->IsSleeping());
  EXPECT_LT(box->Position().y, 0);
}

TEST_F(PhysicsFixture, AFloorOfManyTilesSwitchedOffAtOnceDropsWhatRestedOnIt) {
  // A few tiles leave one by one; a hundred and twenty leave in one sweep. Either way the
  // sleeping crates on them wake and fall to the ground below, queries stop seeing the tiles at
  // once, and the tiles come back when switched on again.
  for (int tiles : {10, 120}) {
    SCOPED_TRACE(tiles);
    Runtime caseRuntime;
    Scene caseScene(caseRuntime);
    PhysicsWorld& caseWorld = PhysicsWorld::Of(caseScene);
    auto step = [&](int steps) {
      for (int i = 0; i < steps; ++i) caseWorld.FixedStep(Time::kFixedDeltaTime);
    };
    Object* ground = caseScene.CreateObject("Ground");
    ground->SetLayer(Layers::Environment);
    // The top of the ground is at y = -5, so a crate of size 0.8 comes to rest at -4.6.
    ground->SetPosition(Vec3(0, -5.5f, 0));
    ground->AddComponent<BoxCollider>()->SetSize(Vec3(10, 1, 300));
    Object* floor = caseScene.CreateObject("Floor");
    for (int i = 0; i < tiles; ++i) {
      // The tiles are children of one object, so a single SetActive call switches all of them.
      Object* tile = caseScene.CreateObject("Tile", floor);
      tile->SetLayer(Layers::Environment);
      tile->SetPosition(Vec3(0, -0.5f, static_cast<float>(i)));
      tile->AddComponent<BoxCollider>();
    }
    std::vector<Object*> crates;
    for (int i = 0; i < 3; ++i) {
      Object* crate = caseScene.CreateObject("Crate");
      // Each crate stands in the middle of a tile and is narrower than it, so it touches one tile
      // and logs one enter.
      crate->SetPosition(Vec3(0, 0.4f, static_cast<float>(i * 3)));
      crate->AddComponent<BoxCollider>()->SetSize(Vec3(0.8f));
      crate->AddComponent<Rigidbody>();
      crates.push_back(crate);
    }
    auto* log = crates[0]->AddComponent<ContactLog>();
    step(200);
    ASSERT_TRUE(crates[0]->GetComponent<Rigidbody>()->IsSleeping());
    ASSERT_EQ(log->Count(true), 1);

    const LayerMask env = Layers::Bit(Layers::Environment);
    floor->SetActive(false);
    // Counted before any step: the ground and three crates remain.
    EXPECT_EQ(caseWorld.BodyCount(), 4);
    EXPECT_EQ(caseWorld.Raycast(Vec3(0, 5, 1.5f), Vec3(0, -1, 0), 20, env)->object, ground);
    // The drop of 5 units takes about 1 s, and 60 steps leave a little time to settle.
    step(60);
    for (Object* crate : crates) EXPECT_NEAR(crate->Position().y, -4.6f, 0.05f);
    ASSERT_EQ(log->entries.size(), 3u);  // the tile's exit, then the ground's enter
    EXPECT_EQ(log->entries[1].enter, false);
    EXPECT_EQ(log->entries[1].other, "Tile");
    EXPECT_EQ(log->entries[2].other, "Ground");

    floor->SetActive(true);
    // The mask leaves out the crates. At z = 1.5 two tiles meet, and either one is a right answer
    // since only the name and the height are checked.
    auto hit = caseWorld.Raycast(Vec3(0, 5, 1.5f), Vec3(0, -1, 0), 20, env);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->Name(), "Tile");
    EXPECT_FLOAT_EQ(hit->distance, 5);
    EXPECT_EQ(caseWorld.BodyCount(), tiles + 4);
  }
}

TEST_F(PhysicsFixture, ABodyThatFollowsItsObjectFollowsItsParentsWhicheverWayTheyMoveIt) {
  // A deck (top at y = 0) under a rig, a sleeping crate on it; the rig or the deck's parent is
  // changed by hand. The deck, static or kinematic, is found where it now is, and the crate is
  // awake.
  struct Case {
    const char* name;
    std::function<void(Object& rig, Object& deck, Object& other)> change;
    Vec3 rayFrom;
    float distance;
  };
  // The ray starts at y = 5. The deck's top is at 0 in the first and last case, giving 5; turned
  // over about x, the deck's centre goes from -0.5 to 0.5 and its top to 1, giving 4. SetParent
  // with false keeps the local position, so the deck jumps to x = 20.
  const Case cases[] = {
      {"rig moved", [](Object& rig, Object&, Object&) { rig.SetPosition(Vec3(10, 0, 0)); }, Vec3(10, 5, 0), 5},
      {"rig turned over", [](Object& rig, Object&, Object&) {
         rig.SetRotation(glm::angleAxis(glm::radians(180.0f), Vec3(1, 0, 0)));
       }, Vec3(3, 5, 0), 4},
      {"deck given another parent", [](Object&, Object& deck, Object& other) { deck.SetParent(&other, false); },
       Vec3(20, 5, 0), 5},
  };
  // An ASSERT that fails in here leaves just this lambda, so the remaining cases still run.
  auto run = [](const Case& k, bool kinematic) {
    Runtime caseRuntime;
    Scene caseScene(caseRuntime);
    PhysicsWorld& caseWorld = PhysicsWorld::Of(caseScene);
    Object* rig = caseScene.CreateObject("Rig");
    Object* other = caseScene.CreateObject("Other");
    other->SetPosition(Vec3(20, 0, 0));
    Object* deck = caseScene.CreateObject("Deck", rig);
    deck->SetLayer(Layers::Environment);
    deck->SetLocalPosition(Vec3(0, -0.5f, 0));
    deck->AddComponent<BoxCollider>()->SetSize(Vec3(8, 1, 4));
    if (kinematic) deck->AddComponent<Rigidbody>()->SetKinematic(true);
    Object* crate = caseScene.CreateObject("Crate");
    crate->SetPosition(Vec3(0, 0.5f, 0));
    crate->AddComponent<BoxCollider>();
    auto* rb = crate->AddComponent<Rigidbody>();
    for (int i = 0; i < 200; ++i) caseWorld.FixedStep(Time::kFixedDeltaTime);
    ASSERT_EQ(rb->IsSleeping(), !kinematic);  // a kinematic body keeps what it carries awake

    k.change(*rig, *deck, *other);
    // One step must be enough to carry the parent's change over to the deck's body.
    caseWorld.FixedStep(Time::kFixedDeltaTime);
    // This tells something new for the static deck alone, as the crate on the kinematic one never
    // slept.
    EXPECT_FALSE(rb->IsSleeping());
    auto hit = caseWorld.Raycast(k.rayFrom, Vec3(0, -1, 0), 20, Layers::Bit(Layers::Environment));
    EXPECT_TRUE(hit.has_value());
    if (!hit) return;
    EXPECT_EQ(hit->object, deck);
    EXPECT_NEAR(hit->distance, k.distance, 1e-4f);
  };
  for (const bool kinematic : {false, true})
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(k.name) + (kinematic ? ", kinematic" : ", static"));
      run(k, kinematic);
    }
}
