// The fighter's weapons: which hand takes which weapon, the nearest one first, two fighters
// reaching for one weapon, strikes that wear a weapon out and break it, alternating hands,
// mirrored clips, throws, drops and the weapons a template starts with.
#include "WorldFixture.h"

namespace worldtest {
namespace {

using S = AnimStates;

// One button does everything here: the hero's punch takes a weapon in range, strikes with one in
// hand, or throws one that is spent. The clips' events, such as WeaponPicked, Check4Hit and
// WeaponThrowed, are called by hand in the order the clips would send them.
struct WeaponHandling : WorldFixture {
  Fighter hero = Player(Vec3(0));
  // A factor other than 1 shows whether damage was multiplied: the bat's 6 becomes 9 for a strike,
  // and its throw's 5 becomes 7.5.
  WeaponHandling() { hero.control->_weaponDamageMuliplyer = 1.5f; }

  // The punch that takes a weapon, and the pick-up clip's "PickWeapon" moment. The pick-up
  // hand, or -2 when the punch took nothing.
  float Take(Weapons* weapon) {
    weapon->GetObject().SetPosition(Vec3(0, 0.05f, 0.5f));
    // The weapon has just been moved, and the fighter's list of weapons in range needs frames to
    // notice it before the punch looks there.
    Frames(2);
    hero.control->PunchCombo();
    // The hands are reported as 1, 0 and -1, so -2 cannot be mistaken for one. The state is left
    // as the punch made it, for the caller to check.
    if (hero.control->_state != S::PICK) return -2;
    const float hand = hero.control->GetAnimFloat("PickHand");
    hero.control->WeaponPicked();
    hero.control->_state = S::IDLE;  // the pick-up state's end
    return hand;
  }
  // One weapon strike and its impact frame; the hero is free again afterwards.
  Weapons* Strike() {
    hero.control->PunchCombo();
    Weapons* used = hero.control->_usedWeapon.Get();
    hero.control->Check4Hit();
    hero.control->AttackLock();
    hero.control->_state = S::IDLE;
    return used;
  }
  const std::vector<Ref<Weapons>>& Held() const { return hero.control->_holdedWeaopons; }
};

TEST_F(WeaponHandling, OneHandedWeaponsGoRightThenLeftAndAThirdIsNotTaken) {
  // The weapons wait at z 5, 6 and 7, out of reach, until Take brings one to z 0.5. Each punch
  // therefore has a single new weapon to choose.
  Weapons* wrench = Weapon("2Wrench", Vec3(0, 0.05f, 5));
  Weapons* knife = Weapon("6Knife", Vec3(0, 0.05f, 6));
  Weapons* crowbar = Weapon("3Crowbar", Vec3(0, 0.05f, 7));
  // The pick-up hand is 1 for the right, -1 for the left and 0 for both.
  EXPECT_EQ(Take(wrench), 1);
  EXPECT_EQ(wrench->holdedHand, Hand::Right);
  EXPECT_EQ(wrench->GetObject().Parent(), hero.control->RightHandWeaponHolder.Get());
  EXPECT_FALSE(Shining(*wrench)) << "a held weapon stops shining";
  EXPECT_EQ(Take(knife), -1);
  EXPECT_EQ(knife->holdedHand, Hand::Left);
  EXPECT_EQ(knife->GetObject().Parent(), hero.control->LeftHandWeaponHolder.Get());
  EXPECT_EQ(Take(crowbar), -2);
  EXPECT_EQ(hero.control->_state, S::ATTACK) << "the punch strikes with a held weapon instead";
  EXPECT_FALSE(crowbar->_picked);
  EXPECT_EQ(Held().size(), 2u);
}

TEST_F(WeaponHandling, ATwoHandedWeaponIsTakenOnlyWithEmptyHands) {
  Weapons* bat = Weapon("1BaseBallBat", Vec3(0, 0.05f, 5));
  Weapons* mallet = Weapon("5Mallet", Vec3(0, 0.05f, 6));
  EXPECT_EQ(Take(bat), 0);
  EXPECT_EQ(bat->holdedHand, Hand::Both);
  EXPECT_EQ(Take(mallet), -2);
  EXPECT_EQ(hero.control->_usedWeapon.Get(), bat) << "the punch swings the bat";

  Fighter other = Player(Vec3(0, 0, -6));
  other.control->_leftHandWeapon = 6;
  // AlreadyHasWeapon reads the hand numbers, so they must be set before it is called. It puts the
  // knife in the left hand without a pick-up.
  other.control->AlreadyHasWeapon();
  mallet->GetObject().SetPosition(Vec3(0, 0.05f, -5.5f));
  Frames(2);
  other.control->PunchCombo();
  EXPECT_NE(other.control->_state, S::PICK) << "one hand already full";
  EXPECT_FALSE(mallet->_picked);
}

TEST_F(WeaponHandling, WithOnlyALeftHandWeaponTheNextGoesToTheRight) {
  // Picking up fills the right hand first, so a fighter with just the left hand full has to be
  // made from the template's numbers.
  hero.control->_leftHandWeapon = 2;
  hero.control->AlreadyHasWeapon();
  Weapons* knife = Weapon("6Knife", Vec3(0, 0.05f, 5));
  EXPECT_EQ(Take(knife), 1);
  EXPECT_EQ(knife->holdedHand, Hand::Right);
}

TEST_F(WeaponHandling, TheNearestFreeWeaponIsTaken) {
  std::vector<Weapons*> knives;
  // The nearest knife, at 0.6, is neither the first nor the last one made, so a choice by list
  // order would fail the test.
  for (float z : {1.0f, 0.6f, 0.8f}) knives.push_back(Weapon("6Knife", Vec3(0, 0.04f, z)));
  // The wider range brings all three knives within reach at once, even the farthest at 1.0.
  for (Weapons* knife : knives) knife->_pickUpRange = 1.5f;
  Frames(2);
  ASSERT_EQ(hero.control->_weaponsInRange.size(), 3u);
  hero.control->PunchCombo();
  EXPECT_TRUE(knives[1]->_picked);
  EXPECT_FALSE(knives[0]->_picked);
  EXPECT_FALSE(knives[2]->_picked);
}

TEST_F(WeaponHandling, TwoFightersReachingForOneWeaponInOneFrameOneGetsIt) {
  // Both orders are played, so the winner is shown to be whoever punches first, whether player or
  // enemy.
  for (bool heroFirst : {true, false}) {
    Fighter thug = Enemy(Vec3(0, 0, 1));
    Weapons* wrench = Weapon("2Wrench", Vec3(0, 0.05f, 0.5f));
    Frames(2);
    ASSERT_EQ(thug.control->_weaponsInRange.size(), 1u);
    CharacterControl* first = heroFirst ? hero.control : thug.control;
    CharacterControl* second = heroFirst ? thug.control : hero.control;
    first->PunchCombo();
    // No frame runs between the two punches, so the second fighter gets no update to tell it that
    // the wrench is gone.
    second->PunchCombo();
    EXPECT_EQ(first->_state, S::PICK);
    EXPECT_NE(second->_state, S::PICK);
    EXPECT_TRUE(Listed(first->_holdedWeaopons, wrench));
    EXPECT_TRUE(second->_holdedWeaopons.empty());
    // The next round starts afresh.
    first->DropWeapon();
    wrench->GetObject().Destroy();
    thug.root->Destroy();
    // The hero may still be busy with its punch, so it is freed by hand; otherwise the next
    // round's punch could be refused.
    hero.control->_state = S::IDLE;
    hero.control->_attackLock = false;
    Frame();
  }
}

TEST_F(WeaponHandling, AWeaponWearsOutOnConnectingStrikesBreaksOnceAndIsThrownAfter) {
  Fighter thug = Enemy(Vec3(0, 0, 1));
  Weapons* bat = Weapon("1BaseBallBat", Vec3(0, 0.05f, 5));
  ASSERT_EQ(Take(bat), 0);
  // One light swing, so the victim stays in reach.
  game::AttackO swing = bat->_weaponAttacks[0];
  swing._poweredAttack = swing._knockDown = false;
  bat->_weaponAttacks = {swing};
  // Three uses keep the wear short: the connecting strikes leave 2, 1 and 0, and the breaking
  // sound belongs to the last.
  bat->_useCount = 3;

  thug.root->SetPosition(Vec3(0, 0, 5));
  Frame();
  Strike();
  EXPECT_EQ(bat->_useCount, 3) << "a strike into the air spends nothing";

  for (int i = 0; i < 3; ++i) {
    // A blow may move the victim and leaves it reacting, so its place and state are restored
    // before each strike.
    thug.root->SetPosition(Vec3(0, 0, 1));
    thug.control->_state = S::IDLE;
    Frame();
    ClearLog();
    EXPECT_EQ(Strike(), bat);
    EXPECT_EQ(bat->_useCount, 2 - i);
    EXPECT_EQ(Logged("sound \"WoodBreak\""), i == 2 ? 1 : 0) << "strike " << i;
  }
  // Each strike takes 6 x 1.5 = 9, so three take 27: the strike that breaks the bat still hurts in
  // full.
  EXPECT_NEAR(Lost(thug), 3 * 6 * 1.5f, 1e-4f) << "the bat's damage times the weapon technique";
  EXPECT_FALSE(bat->Model()->ActiveSelf());
  EXPECT_TRUE(bat->_broken->ActiveSelf());

  hero.control->PunchCombo();
  EXPECT_EQ(hero.control->_state, S::ATTACK);
  EXPECT_EQ(hero.control->_throwedWeapon.Get(), bat) << "the spent bat is thrown";
  EXPECT_FLOAT_EQ(bat->_currentDamage, 5 * 1.5f);
  hero.control->WeaponThrowed();
  EXPECT_TRUE(Held().empty());
  // A thrown weapon has left the available list, so it is not offered for picking up while it
  // flies.
  EXPECT_FALSE(Listed(Items()._availableWeapons, bat));
  EXPECT_TRUE(bat->_throwed);
  EXPECT_EQ(bat->GetObject().Parent(), nullptr);
}

TEST_F(WeaponHandling, TwoWeaponsStrikeInTurnAndTheOtherHandPlaysMirrored) {
  Weapons* wrench = Weapon("2Wrench", Vec3(0, 0.05f, 5));
  Weapons* knife = Weapon("6Knife", Vec3(0, 0.05f, 6));
  Take(wrench);
  Take(knife);
  const game::AttackO stab = knife->_weaponAttacks[0];
  // With a single attack left, the clip and direction of the strike are known in advance, and the
  // copy in stab keeps the values to compare with.
  knife->_weaponAttacks = {stab};
  EXPECT_EQ(Strike(), wrench) << "the first taken strikes first";
  EXPECT_FALSE(hero.control->GetAnimBool("AttackMirror"));
  EXPECT_EQ(Strike(), knife);
  // The knife's clips are made for the right hand; in the left they play mirrored and the
  // victim reacts to the other side.
  EXPECT_NE(hero.control->GetAnimBool("AttackMirror"), stab.Attack._mirrorAnimation);
  EXPECT_NE(hero.control->_currentAttackObject->_attackDirection, stab._attackDirection);
  // The turned direction must go into a copy. Written into the weapon's own record, it would be
  // turned back on the knife's next left-hand strike.
  EXPECT_EQ(knife->_weaponAttacks[0]._attackDirection, stab._attackDirection) << "the weapon's own record";
  EXPECT_EQ(Strike(), wrench);
}

TEST_F(WeaponHandling, AThrowCarriesTheThrowDamageDoubledWhilePowered) {
  for (float speed : {1.0f, 1.2f}) {
    Fighter f = Player(Vec3(0, 0, -10));
    f.control->_weaponDamageMuliplyer = 2;
    f.control->_rightHandWeapon = 4;
    f.control->AlreadyHasWeapon();
    Weapons* hammer = f.control->_holdedWeaopons.at(0).Get();
    // A weapon with no uses left is thrown by the next punch, so no strikes are needed first.
    hammer->_useCount = 0;
    f.control->_powerUpSpeedMultiplyer = speed;
    f.control->PunchCombo();
    // The damage is fixed by the punch itself, before the weapon leaves the hand: 6 x 2 = 12
    // normally and 24 at speed 1.2, where a speed above 1 means powered.
    EXPECT_FLOAT_EQ(hammer->_currentDamage, 6 * 2 * (speed > 1 ? 2 : 1)) << speed;
  }
}

TEST_F(WeaponHandling, AKnockedDownFighterDropsItsWeaponWhichLiesShiningToBeTakenAgain) {
  Weapons* wrench = Weapon("2Wrench", Vec3(0, 0.05f, 5));
  Take(wrench);
  Hit(hero, Blow(game::AttackType::FaceAttack, false, true), 1);
  EXPECT_EQ(hero.control->_state, S::KNOCKINGDOWN);
  EXPECT_TRUE(Held().empty());
  EXPECT_FALSE(wrench->_picked);
  EXPECT_FALSE(wrench->_myRigidBody->IsKinematic());
  EXPECT_TRUE(Shining(*wrench));
  EXPECT_EQ(wrench->GetObject().Parent(), nullptr);
  EXPECT_TRUE(Listed(Items()._availableWeapons, wrench));
  // The dropped wrench gets time to fall and come to rest. Afterwards the hero is put back and
  // freed by hand, as the knock-down may have moved it.
  Frames(120);
  hero.root->SetPosition(Vec3(0));
  hero.control->_state = S::IDLE;
  hero.control->_attackLock = false;
  EXPECT_EQ(Take(wrench), 1) << "taken again";
}

TEST_F(WeaponHandling, ADeathDuringThePickUpLeavesTheWeaponOnTheStreet) {
  Weapons* wrench = Weapon("2Wrench", Vec3(0, 0.05f, 0.5f));
  Frames(2);
  hero.control->PunchCombo();
  ASSERT_EQ(hero.control->_state, S::PICK);
  // The punch has already marked the wrench as picked, but it is not in the hand yet. A death at
  // this moment has to clear that mark, or nobody could take the wrench again.
  hero.control->_currentHealth = 0;
  hero.control->IsDeath();
  hero.control->WeaponPicked();  // the clip's event comes after all
  EXPECT_EQ(wrench->GetObject().Parent(), nullptr);
  EXPECT_FALSE(wrench->_picked);
}

// The numbers choose the weapon kind, with 0 for an empty hand. A weapon for both hands comes
// first and shuts out the others, then the left hand is filled before the right.
struct Starting {
  int both, left, right;
  std::vector<Hand> hands;  // the held weapons' hands, in order
};

TEST_F(WeaponHandling, ATemplatesWeaponsAreInHandAtOnce) {
  // In {0, 2, 5} the wrench fills the left hand, so the two-handed mallet is refused. In {0, 5, 3}
  // the mallet comes first, takes both hands and leaves no room for the crowbar.
  const std::vector<Starting> cases = {
      {5, 2, 3, {Hand::Both}}, {0, 2, 3, {Hand::Left, Hand::Right}}, {0, 0, 6, {Hand::Right}}, {0, 0, 0, {}},
      // A two-handed weapon given for one hand takes both, and only empty ones.
      {0, 0, 1, {Hand::Both}}, {0, 2, 5, {Hand::Left}}, {0, 5, 3, {Hand::Both}}};
  for (const Starting& c : cases) {
    Fighter f = Enemy(Vec3(0, 0, 10));
    f.control->_weaponDamageMuliplyer = 0.5f;
    f.control->_bothtHandWeapon = c.both;
    f.control->_leftHandWeapon = c.left;
    f.control->_rightHandWeapon = c.right;
    f.control->AlreadyHasWeapon();
    ASSERT_EQ(f.control->_holdedWeaopons.size(), c.hands.size()) << c.both << c.left << c.right;
    for (std::size_t i = 0; i < c.hands.size(); ++i) {
      Weapons* w = f.control->_holdedWeaopons[i].Get();
      EXPECT_EQ(w->holdedHand, c.hands[i]);
      EXPECT_TRUE(w->_picked);
      EXPECT_TRUE(w->_myRigidBody->IsKinematic());
      EXPECT_FLOAT_EQ(w->_currentDamage, w->_damage * 0.5f);
      EXPECT_EQ(w->holdedHand == Hand::Both, w->_animationHand == Hand::Both) << "two-handed in both hands";
      // A two-handed weapon hangs from the right hand's holder, so the left holder is expected for
      // Hand::Left alone.
      Object* holder = c.hands[i] == Hand::Left ? f.control->LeftHandWeaponHolder.Get()
                                                : f.control->RightHandWeaponHolder.Get();
      EXPECT_EQ(w->GetObject().Parent(), holder);
    }
    // No pick-up clip is played for these weapons, so nothing would come later to release a lock
    // left behind.
    EXPECT_FALSE(f.control->_attackLock);
    f.root->Destroy();
    Frame();
  }
}

}  // namespace
}  // namespace worldtest
