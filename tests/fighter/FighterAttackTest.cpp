// Attacks: the combo position across connecting strikes and its resets, punches into kicks,
// strikes that reach several fighters or one fighter many times, ground and jump attacks.
#include "CombatFixture.h"

namespace fightertest {
namespace {

using S = AnimStates;

// The hero is spawned by a member initializer, so it already stands at the origin, facing +z, when
// a test body starts. The enemies are added by the tests themselves.
struct AttackTest : CombatFixture {
  Fighter hero = Player(Vec3(0));
  const game::AttackSet& Punches() const { return *hero.control->_punches[0]; }
  const game::AttackSet& Kicks() const { return *hero.control->_kicks[0]; }
  // The attack the hero plays now is attack `index` of `set`.
  bool Plays(const game::AttackSet& set, int index) const {
    // Compares addresses, not contents, so two attacks with equal values in a set are still told
    // apart.
    return hero.control->_currentAttackObject == &set._attacks[index];
  }
  // The clip's impact and the end of its lock.
  void Impact() {
    // Both are called by hand. The hit test has to come first: AttackLock ends the strike, and for
    // a rear attack it also clears _backAttack and turns the body.
    hero.control->Check4Hit();
    hero.control->AttackLock();
  }
};

TEST_F(AttackTest, ConnectingPunchesWalkTheComboAndAFreshSetStartsAfterItsEnd) {
  Fighter thug = Enemy(Vec3(0, 0, 1));
  Frame();
  const int count = static_cast<int>(Punches()._attacks.size());
  // The count comes from the loaded set. With fewer than three punches the loop would hardly show
  // a walk through the combo.
  ASSERT_GE(count, 3);
  for (int i = 0; i < count; ++i) {
    // The victim of the finisher is flying; a new one stands in for the next round.
    hero.control->PunchCombo();
    ASSERT_TRUE(Plays(Punches(), i)) << "punch " << i;
    EXPECT_EQ(hero.control->_state, S::ATTACK);
    EXPECT_TRUE(hero.control->_attackLock);
    Impact();
    // The index moves at the impact, not at the request. After the last punch of a three-punch set
    // it is 3, one past the last attack.
    EXPECT_EQ(hero.control->_comboInd, i + 1);
  }
  EXPECT_EQ(thug.control->_state, S::KNOCKINGDOWN) << "the combo's last blow knocks down";
  // The finisher costs 2 like the other punches, so three punches take 6.
  EXPECT_NEAR(Lost(thug), count * 2.0f, 1e-4f);
  // The index still equals the set's size here, so this request has to wrap to attack 0 itself
  // before it picks a punch.
  hero.control->PunchCombo();
  EXPECT_TRUE(Plays(Punches(), 0));
  EXPECT_EQ(hero.control->_comboInd, 0);
}

TEST_F(AttackTest, AMissOrASecondsPauseResetsTheCombo) {
  Fighter thug = Enemy(Vec3(0, 0, 1));
  Frame();
  hero.control->PunchCombo();
  Impact();
  ASSERT_EQ(hero.control->_comboInd, 1);
  Frames(54);  // 0.9 s
  EXPECT_EQ(hero.control->_comboInd, 1);
  // 54 + 8 = 62 frames, about 1.03 s, which is just past the limit.
  Frames(8);
  EXPECT_EQ(hero.control->_comboInd, 0) << "a second without a new combo blow";

  hero.control->PunchCombo();
  Impact();
  ASSERT_EQ(hero.control->_comboInd, 1);
  // Moved out of reach, with a frame run before the next strike is tested.
  thug.root->SetPosition(Vec3(0, 0, 4));
  Frame();
  hero.control->PunchCombo();
  // The miss is not known until the impact, so the request still plays the second punch and the
  // reset follows in Impact.
  ASSERT_TRUE(Plays(Punches(), 1));
  Impact();
  EXPECT_EQ(hero.control->_comboInd, 0) << "a strike into the air";
}

TEST_F(AttackTest, APunchGoesOnAsTheSecondKickOfTheKickSet) {
  Enemy(Vec3(0, 0, 1));
  Frame();
  hero.control->PunchCombo();
  Impact();
  // Punches and kicks share _comboInd. The punch left it at 1, so the kick set is entered at index
  // 1 and its first kick is skipped.
  hero.control->KickCombo();
  EXPECT_TRUE(Plays(Kicks(), 1));
  EXPECT_FLOAT_EQ(hero.control->_currentDamage, 3) << "kick damage";
  Impact();
  EXPECT_EQ(hero.control->_comboInd, 2);
}

TEST_F(AttackTest, TwoEnemiesInTheBoxAreHurtOnceEachWithOneShake) {
  Fighter a = Enemy(Vec3(0.6f, 0, 0.9f));
  Fighter b = Enemy(Vec3(-0.6f, 0, 0.9f));
  Frame();
  ClearLog();
  hero.control->PunchCombo();
  Impact();
  EXPECT_FLOAT_EQ(Lost(a), 2);
  EXPECT_FLOAT_EQ(Lost(b), 2);
  EXPECT_EQ(a.control->_attackDirection, 1);
  // Two victims of one strike still move the combo by a single step.
  EXPECT_EQ(hero.control->_comboInd, 1);
  EXPECT_EQ(Logged("camera shake 0.1"), 1);
}

TEST_F(AttackTest, AJumpAttackHurtsAFighterItPassesOnlyOnce) {
  Fighter thug = Enemy(Vec3(0, 0, 1));
  Frame();
  ClearLog();
  const game::AttackO& jumpPunch = hero.control->_jumpPunches->_attacks[0];
  // The routine is started directly, without PunchCombo and its height condition, so the damage is
  // set here by hand.
  hero.control->_currentDamage = 2;
  hero.control->StartRoutine(hero.control->MakeAttack(jumpPunch));
  EXPECT_EQ(hero.control->_state, S::JUMPATTACK);
  EXPECT_TRUE(hero.control->GetAnimBool("JumpAttacking"));
  Frames(3);  // the first 0.1 s: no test yet
  EXPECT_FLOAT_EQ(Lost(thug), 0);
  // 23 frames in all, about 0.38 s, so the test has been open for roughly 0.28 s. The box meets
  // the thug repeatedly in that time, yet the loss stays at one blow of 2.
  Frames(20);
  EXPECT_FLOAT_EQ(Lost(thug), 2);
  EXPECT_GT(Logged("camera shake 0.1"), 5) << "the shake repeats while the box overlaps someone";
  EXPECT_EQ(hero.control->_comboInd, 1);
  // Landing ends the test.
  hero.control->_state = S::IDLE;
  // Gives the running routine a frame to notice the new state before the log is cleared and
  // watched for further shakes.
  Frame();
  ClearLog();
  Frames(5);
  EXPECT_EQ(Logged("camera shake"), 0);
}

TEST_F(AttackTest, AJumpPunchNeedsHeightAndAPunchAtALyingEnemyIsAGroundPunch) {
  Fighter thug = Enemy(Vec3(0, 0, 1));
  Frame();
  hero.control->_state = S::JUMP;  // but on the street
  hero.control->PunchCombo();
  EXPECT_EQ(hero.control->_state, S::JUMP) << "0.6 or less above the ground: nothing";

  hero.control->_state = S::IDLE;
  thug.control->_state = S::KNOCKDOWN;
  // Starting from 1 tells the outcomes apart: a counted hit would give 2 and a reset 0.
  hero.control->_comboInd = 1;
  hero.control->PunchCombo();
  ASSERT_TRUE(hero.control->_currentAttackObject == &hero.control->_groundPunches->_attacks[0]);
  Impact();
  EXPECT_FLOAT_EQ(Lost(thug), 2);
  EXPECT_EQ(thug.control->_state, S::KNOCKDOWN) << "a lying fighter stays down";
  EXPECT_EQ(hero.control->_comboInd, 1) << "hits on the lying do not carry the combo";
  // 14 frames are about 0.23 s, just over the delay.
  Frames(14);
  EXPECT_EQ(thug.control->_state, S::STANDINGUP) << "gets up 0.2 s after the ground blow";
}

TEST_F(AttackTest, ALyingFighterIsReachedOnlyByGroundAttacks) {
  Fighter thug = Enemy(Vec3(0, 0, 1));
  thug.control->_state = S::KNOCKDOWN;
  EXPECT_FALSE(thug.control->CanReact(Blow(game::AttackType::FaceAttack)));
  EXPECT_TRUE(thug.control->CanReact(Blow(game::AttackType::GroundAttack)));
  // In these states even the ground attack, which reaches a lying fighter, is refused.
  for (S s : {S::KNOCKINGDOWN, S::PICK, S::GRAB, S::GRABBED, S::DEATH, S::LIFT}) {
    thug.control->_state = s;
    EXPECT_FALSE(thug.control->CanReact(Blow(game::AttackType::GroundAttack))) << game::AnimStatesName(s);
  }
}

TEST_F(AttackTest, ARearAttackTurnsTheBodyWhenItsLockEnds) {
  Fighter thug = Enemy(Vec3(0, 0, -1));
  Frame();
  hero.control->_backAttack = true;
  hero.control->BackKickCombo();
  // Changes the facing but not yet the body's angle; _rot follows when AttackLock runs. The kick
  // must still reach the thug behind.
  hero.control->_direction = -1;  // the controls turn the fighter right after the request
  ASSERT_TRUE(hero.control->_currentAttackObject == &hero.control->_kickBacks->_attacks[0]);
  hero.control->Check4Hit();
  EXPECT_FLOAT_EQ(Lost(thug), 3);
  EXPECT_EQ(thug.control->_state, S::KNOCKINGDOWN);
  hero.control->AttackLock();
  EXPECT_FALSE(hero.control->_backAttack);
  EXPECT_FLOAT_EQ(hero.control->_rot, 180);
}

TEST_F(AttackTest, PoweredModeDoublesDealtAndHalvesTakenDamage) {
  struct Case {
    float attacker, victim, lost;
  };
  // A punch costs 2. A powered attacker makes it 4, a powered victim 1, and with both the factors
  // cancel to 2. The 1.2 marks the mode and is not itself the damage factor, which would give 2.4.
  for (Case c : {Case{1, 1, 2}, Case{1.2f, 1, 4}, Case{1, 1.2f, 1}, Case{1.2f, 1.2f, 2}}) {
    Fighter thug = Enemy(Vec3(0, 0, 1));
    Frame();
    hero.control->_powerUpSpeedMultiplyer = c.attacker;
    thug.control->_powerUpSpeedMultiplyer = c.victim;
    // The previous case's hit advanced the combo; without this the next case would play a later
    // punch.
    hero.control->_comboInd = 0;
    hero.control->PunchCombo();
    Impact();
    EXPECT_FLOAT_EQ(Lost(thug), c.lost) << "attacker " << c.attacker << " victim " << c.victim;
    // The next thug spawns on the same spot, so this one has to be gone first or it could be
    // struck as well.
    thug.root->Destroy();
    Frame();
  }
}

}  // namespace
}  // namespace fightertest
