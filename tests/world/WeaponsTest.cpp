// A weapon in the street: its throws and landings, the flight's hits on fighters and objects,
// the drop sound's threshold, the street clamp, and the gun's shot.
#include "WorldFixture.h"

#include "platform/core/Component.h"

namespace worldtest {
namespace {

using S = AnimStates;

// Runs weapons and fighters frame by frame and checks what a throw, a flight, a landing or a shot
// leaves behind in lists, positions, velocities and health. The throw tests set up their targets
// first, then call Thrown, which takes a weapon through pick-up and release by calling the
// controller's methods by hand. They then step frames until a flag drops: _throwedCheck once
// something is hit, _throwed once the weapon has landed. The other tests skip the throw and call a
// contact handler, place a free weapon or fire the gun.
struct WeaponsTest : WorldFixture {
  Fighter hero = Player(Vec3(0));
  // The hero holds `name` in the right hand and lets it go at the throw moment.
  Weapons* Thrown(const std::string& name, float useCount = 0) {
    Weapons* weapon = Weapon(name, Vec3(0, 0.05f, 0.5f));
    Frames(2);
    hero.control->PunchCombo();
    hero.control->WeaponPicked();
    // Ends the pick-up at once, so the next PunchCombo starts from IDLE with the weapon already in
    // hand.
    hero.control->_state = S::IDLE;
    // No test passes a use count, so it is 0 when the second PunchCombo leads to the throw.
    weapon->_useCount = static_cast<int>(useCount);
    // Times the multiplier of 1 set below, this gives the loss of 4 that the hit tests expect.
    weapon->_throwDamage = 4;
    hero.control->_weaponDamageMuliplyer = 1;
    Frame();
    hero.control->PunchCombo();
    hero.control->WeaponThrowed();
    return weapon;
  }
  // Gives up after FramesUntil's default of 300 frames and returns false, which the callers'
  // ASSERT_TRUE turns into a failed test.
  bool Landed(Weapons* w) { return FramesUntil([&] { return !w->_throwed; }); }
};

TEST_F(WeaponsTest, AWeaponWithThrowsLeftLandsShiningAndTheLastThrowFlickersItAway) {
  Weapons* wrench = Thrown("2Wrench");
  ASSERT_FLOAT_EQ(wrench->_throwCount, 1) << "the wrench has two throws";
  EXPECT_FALSE(Listed(Items()._availableWeapons, wrench)) << "out of reach while it flies";
  ASSERT_TRUE(Landed(wrench));
  EXPECT_GT(wrench->GetObject().Position().z, 3) << "it flew along the street";
  EXPECT_TRUE(Listed(Items()._availableWeapons, wrench));
  EXPECT_TRUE(Shining(*wrench));
  EXPECT_FALSE(wrench->_picked);

  // Taken again and thrown for the last time.
  hero.root->SetPosition(wrench->GetObject().Position() - Vec3(0, wrench->GetObject().Position().y, 0.3f));
  // Clears the state and attack lock left from the first throw, so that PunchCombo can start a new
  // pick-up.
  hero.control->_state = S::IDLE;
  hero.control->_attackLock = false;
  Frames(2);
  hero.control->PunchCombo();
  ASSERT_EQ(hero.control->_state, S::PICK);
  hero.control->WeaponPicked();
  hero.control->_state = S::IDLE;
  hero.control->PunchCombo();
  hero.control->WeaponThrowed();
  ASSERT_TRUE(Landed(wrench));
  EXPECT_FALSE(Listed(Items()._allWeapons, wrench));
  EXPECT_FALSE(Listed(Items()._availableWeapons, wrench));
  // At 60 frames a second, 30 frames are the 0.5 s and the other 70 leave about 1.2 s for the
  // flicker.
  Frames(30 + 70);  // 0.5 s, then the flicker
  EXPECT_FALSE(wrench->GetObject().ActiveSelf()) << "flickered out";
}

TEST_F(WeaponsTest, TwoEnemiesInTheFlightBoxAreBothHitAndTheWeaponBouncesOnce) {
  // The enemies stand 0.8 to either side of the flight line x = 0, so a single box has to reach
  // both.
  Fighter a = Enemy(Vec3(-0.8f, 0, 3));
  Fighter b = Enemy(Vec3(0.8f, 0, 3));
  Weapons* knife = Thrown("6Knife");
  ASSERT_TRUE(FramesUntil([&] { return !knife->_throwedCheck; }, 60));
  EXPECT_FLOAT_EQ(Lost(a), 4);
  EXPECT_FLOAT_EQ(Lost(b), 4);
  Frames(2);  // the next physics step
  EXPECT_GT(knife->_myRigidBody->Velocity().y, 0) << "bounced up";
  EXPECT_EQ(knife->_hitBefore.size(), 2u);
}

TEST_F(WeaponsTest, AnEnemyAtArmsLengthGetsANudgeAndTheFirstPassHitsIt) {
  Fighter thug = Enemy(Vec3(0, 0, 0.7f));
  Weapons* crowbar = Thrown("3Crowbar");
  Frame();
  EXPECT_LT(std::abs(crowbar->_myRigidBody->Velocity().z), 2) << "no full throw";
  ASSERT_TRUE(FramesUntil([&] { return !crowbar->_throwedCheck; }, 10));
  EXPECT_FLOAT_EQ(Lost(thug), 4);
}

TEST_F(WeaponsTest, ALyingEnemyIsPassedOverAndTheFlightGoesOn) {
  Fighter lying = Enemy(Vec3(0, 0, 3));
  lying.control->_state = S::KNOCKDOWN;
  Weapons* wrench = Thrown("2Wrench");
  ASSERT_TRUE(Landed(wrench));
  EXPECT_FLOAT_EQ(Lost(lying), 0);
  EXPECT_GT(wrench->GetObject().Position().z, 3.5f) << "flew past";
}

TEST_F(WeaponsTest, AThrownWeaponBreaksACrateInItsWayAndBounces) {
  BreakableObj* box = Prop("props/Box", Vec3(0, 0, 3));
  // With no banana and no weapons to spawn, the outcome does not depend on chance.
  box->_spawnBananaChance = 0;
  box->_spawnWeapons.clear();
  Weapons* wrench = Thrown("2Wrench");
  ASSERT_TRUE(FramesUntil([&] { return !wrench->_throwedCheck; }, 60));
  EXPECT_TRUE(box->Broken());
  EXPECT_FALSE(box->GetObject().ActiveSelf());
  EXPECT_LT(wrench->GetObject().Position().z, 3.5f) << "it stopped at the crate";
}

TEST_F(WeaponsTest, OnlyAFastLandingOnTheEnvironmentIsHeard) {
  Weapons* hammer = Weapon("4Hammer", Vec3(0, 0.05f, 5));
  Object* street = scene.Find("Street");
  // The limit is exclusive: 4.0 is silent and 4.01 is heard. The hero at 9 stays silent, so speed
  // alone is not enough.
  struct Case {
    Object* other;
    float speed;
    bool heard;
  } cases[] = {{street, 4.0f, false}, {street, 4.01f, true}, {hero.root, 9, false}};
  for (const Case& c : cases) {
    // Logged counts over the whole log, so a drop heard in an earlier case would spoil the next
    // count.
    ClearLog();
    Contact contact;
    contact.other = c.other;
    contact.relativeSpeed = c.speed;
    hammer->OnContactEnter(contact);
    EXPECT_EQ(Logged("sound \"MetalDrop\""), c.heard ? 1 : 0) << c.speed;
  }
}

TEST_F(WeaponsTest, AFreeWeaponKeepsInsideTheStreetAndOffTheEndsOfASpecialBossStreet) {
  // The scene's items hold a pointer to this member, so assigning to it changes the street they
  // already use.
  bounds = {true, -2, 2, -10, 10};
  Items()._specialBossScene = true;
  Weapons* bat = Weapon("1BaseBallBat", Vec3(5, 0.05f, 12));
  Frame();
  EXPECT_FLOAT_EQ(bat->GetObject().Position().x, 2);
  // The boss street ends at 10 and the weapon is held 1 short of it, at 9; without the flag, z =
  // 12 is left alone below.
  EXPECT_FLOAT_EQ(bat->GetObject().Position().z, 9);
  Items()._specialBossScene = false;
  bat->GetObject().SetPosition(Vec3(-5, 0.05f, 12));
  Frame();
  EXPECT_FLOAT_EQ(bat->GetObject().Position().x, -2);
  EXPECT_NEAR(bat->GetObject().Position().z, 12, 0.1f);
}

TEST_F(WeaponsTest, TheGunShootsFarWithItsSoundAndASlowMotion) {
  Fighter thug = Enemy(Vec3(0, 0, 5.5f));
  hero.control->_weaponDamageMuliplyer = 1;
  hero.control->_rightHandWeapon = 7;
  hero.control->AlreadyHasWeapon();
  // The at call throws if AlreadyHasWeapon put nothing in the hand, so the test stops here rather
  // than reading a missing gun.
  Weapons* gun = hero.control->_holdedWeaopons.at(0).Get();
  Frame();
  ClearLog();
  hero.control->PunchCombo();
  hero.control->FireGun();  // the clip's "FireGun", then its "Check4Hit"
  hero.control->Check4Hit();
  EXPECT_EQ(Logged("sound \"GunShot\""), 1);
  EXPECT_EQ(Logged("slow motion 0.2 s"), 1);
  EXPECT_NEAR(Lost(thug), gun->_damage * hero.control->_weaponDamageMuliplyer, 1e-4f);
  EXPECT_EQ(gun->_useCount, 5);
}

}  // namespace
}  // namespace worldtest
