// Blows received: the guard's rules, dodging, hits in the air, the reaction table, the player's
// immune window, health bounds and dying exactly once.
#include "CombatFixture.h"

#include "config/Config.h"
#include "platform/animation/AnimatorOverrideController.h"
#include "presentation/Flicker.h"

#include <algorithm>
#include <string>

namespace fightertest {
namespace {

using S = AnimStates;
using T = game::AttackType;
using D = game::AttackDirection;

struct ReactionTest : CombatFixture {
  // Tells which clip a reaction chose by reading the animator's override for the slot, so a test
  // needn't play the animation. A slot without an override gives an empty string, which the tables
  // use for no reaction.
  std::string Clip(const Fighter& f, const char* slot) const {
    auto clip = f.animator->Overrides()->Get(slot);
    return clip ? clip->Name() : "";
  }
};

// A weapon for the fighter to hand on; it is never looked into here.
game::Weapons* AWeapon() {
  // Only the address counts: it makes the weapon argument non-null. Reading a member through it
  // would be undefined behaviour, so a test may pass it only where the blow leaves the weapon
  // untouched.
  alignas(16) static char stand[64];
  return reinterpret_cast<game::Weapons*>(stand);
}

// Each case raises the guard on a new fighter, lands one blow of 4 and compares the outcome. A
// parry or a slip costs nothing, a broken guard lets half through (2), and a blow from behind
// costs the full 4, as if there were no guard.
TEST_F(ReactionTest, TheGuardParriesBreaksOrGivesWay) {
  struct Case {
    const char* name;
    bool player, fromFront, heavy, knock;
    T type;
    bool weapon;
    float lost;
    S state;
    bool guardUp;
    const char* clip;   // the reaction played ("" none)
    const char* sound;  // one sound the blow must make
  };
  const Case cases[] = {
      {"parried punch", false, true, false, false, T::FaceAttack, false, 0, S::DEFENCE, true, "", "DefendHit"},
      {"from behind", false, false, false, false, T::FaceAttack, false, 4, S::HIT, false, "HitFaceWeakLeft", "Hurt"},
      {"knock-down blow breaks it", false, true, false, true, T::BoddyAttack, false, 2, S::HIT, false,
       "HitBodyHeavyLeft", "HeavyHit"},
      {"heavy blow breaks it", false, true, true, false, T::FaceAttack, false, 2, S::HIT, false, "HitFaceWeakLeft",
       "NormalHit"},
      {"broken by a jump attack", false, true, false, true, T::JumpAttack, false, 2, S::HIT, false,
       "HitFaceHeavyLeft", "HeavyHit"},
      {"player slips out", true, true, false, false, T::FaceAttack, false, 0, S::HIT, false, "", "Jump"},
      {"player parries a body blow", true, true, false, false, T::BoddyAttack, false, 0, S::DEFENCE, true, "",
       "DefendHit"},
      {"player against a weapon", true, true, true, true, T::FaceAttack, true, 0, S::HIT, false, "", "DefendHit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fighter v = c.player ? Player(Vec3(0)) : Enemy(Vec3(0));
    Frame();
    v.control->Defence(true);
    // The row means nothing unless the guard is really up before the blow.
    ASSERT_EQ(v.control->_state, S::DEFENCE);
    // Raising the guard may log lines of its own; cleared here, the log holds just what the blow
    // caused.
    ClearLog();
    Hit(v, Blow(c.type, c.heavy, c.knock), 4, c.fromFront, c.weapon ? AWeapon() : nullptr);
    EXPECT_FLOAT_EQ(Lost(v), c.lost);
    EXPECT_EQ(v.control->_state, c.state) << game::AnimStatesName(v.control->_state);
    EXPECT_EQ(v.control->GetAnimBool("Defence"), c.guardUp);
    EXPECT_EQ(Clip(v, "Reaction"), c.clip);
    EXPECT_EQ(Logged(std::string("sound \"") + c.sound + "\""), 1);
    // The guard flash goes with the DefendHit sound and not with the DEFENCE state: a player
    // struck with a weapon ends in HIT with the guard down, yet still shows it.
    EXPECT_EQ(v.control->DefendEffect->ActiveSelf(), std::string(c.sound) == "DefendHit");
    if (c.knock && !c.player) {
      EXPECT_EQ(v.control->_direction, -v.control->_attackDirection) << "turned toward the hitter";
    }
    // The next case spawns at the same spot, so this fighter is destroyed and a frame is run
    // before the loop goes on.
    v.root->Destroy();
    Frame();
  }
}

TEST_F(ReactionTest, AParryPushesTheGuardBackAwayFromTheHitter) {
  Fighter v = Enemy(Vec3(0));
  Frame();
  v.control->Defence(true);
  Hit(v, Blow(T::FaceAttack), 4);  // the hitter faces -z toward the enemy
  Frame();
  // 1.5 to 2 times the force scale over one physics step, on a body of 5.
  const float perUnit = Time::kFixedDeltaTime * game::Config::FORCE_MULTIPLYER * Time::kFixedDeltaTime / 5;
  // With a step of 0.02 and a multiplier of 13000, perUnit is 1.04, so the speed must lie between
  // about 1.25 and 2.08. The lower bound sits under the 1.5 units of the weakest push to leave
  // some slack.
  EXPECT_GT(v.body->Velocity().z, 1.2f * perUnit);
  EXPECT_LT(v.body->Velocity().z, 2.0f * perUnit);
  EXPECT_NEAR(v.body->Velocity().x, 0, 1e-3f);
}

// A chance of 100 or 0 takes luck out of the test. Against the first row each refused row changes
// one thing: the side, the type, cantEskiv, the state or the chance. The JumpAttack row shows that
// even a fighter in ATTACK can dodge.
TEST_F(ReactionTest, DodgesFollowTheChanceOnlyForBareFaceBlowsFromTheFront) {
  struct Case {
    int chance;
    T type;
    bool fromFront, cantEskiv;
    S state;  // the victim's before the blow
    bool dodged;
  };
  const Case cases[] = {
      {100, T::FaceAttack, true, false, S::IDLE, true},     {100, T::JumpAttack, true, false, S::ATTACK, true},
      {100, T::FaceAttack, false, false, S::IDLE, false},   {100, T::BoddyAttack, true, false, S::IDLE, false},
      {100, T::LegAttack, true, false, S::IDLE, false},     {100, T::GroundAttack, true, false, S::IDLE, false},
      {100, T::FaceAttack, true, true, S::IDLE, false},     {100, T::FaceAttack, true, false, S::STANDINGUP, false},
      {0, T::FaceAttack, true, false, S::IDLE, false},
  };
  // Players and enemies keep their chance in separate components, so the whole table is run for
  // both.
  for (bool player : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(player ? "player " : "enemy ") + std::to_string(c.chance) + " " +
                   std::string(game::AttackTypeName(c.type)) + (c.fromFront ? " front" : " behind") +
                   (c.cantEskiv ? " weapon" : "") + " " + std::string(game::AnimStatesName(c.state)));
      Fighter v = player ? Player(Vec3(0)) : Enemy(Vec3(0));
      if (player) v.player->_eskivFreq = c.chance;
      else v.enemy->_eskivFreq = c.chance;
      Frame();
      v.control->_state = c.state;
      ClearLog();
      // A blow from the front travels against the victim's facing. An enemy facing -1 is hit from
      // the front by an attack direction of 1 and from behind by -1.
      v.control->_attackDirection = c.fromFront ? -v.control->_direction : v.control->_direction;
      v.control->MakeReaction(Blow(c.type, false, false, D::Right), 4, nullptr, c.cantEskiv, true);
      EXPECT_EQ(Lost(v) == 0, c.dodged);
      // A dodge is played through the Attack slot, not the Reaction slot, and takes the attack
      // lock with it. Its side follows the blow: D::Right gives DodgeRight.
      EXPECT_EQ(Clip(v, "Attack") == "DodgeRight", c.dodged);
      if (c.dodged) {
        EXPECT_TRUE(v.control->_attackLock);
        EXPECT_EQ(Logged("sound \"Jump\""), 1);
        if (!player) {
          // At this point the counter-attack is just a pending timer;
          // TheEnemysCounterAttackComesAfterTheDodge runs it to its end.
          EXPECT_TRUE(v.enemy->IsInvoking("Attack")) << "the counter-attack after a dodge";
        }
      }
      v.root->Destroy();
      Frame();
    }
  }
}

TEST_F(ReactionTest, TheEnemysCounterAttackComesAfterTheDodge) {
  Player(Vec3(0, 0, 1));
  Fighter v = Enemy(Vec3(0));
  v.enemy->_eskivFreq = 100;
  // Enemies start out facing -z. Turned to +z, this one faces the player standing at z = 1.
  v.control->_direction = 1;
  Frame();
  Hit(v, Blow(T::FaceAttack), 4);
  Frames(12);  // 0.2 s: not yet
  EXPECT_EQ(v.control->_currentAttackObject, nullptr);
  // Together with the 12 frames before, that is 32 frames or about 0.53 s, just past the latest
  // moment the counter-attack may come.
  Frames(20);
  ASSERT_NE(v.control->_currentAttackObject, nullptr) << "a kick or punch 0.2 to 0.5 s later";
  EXPECT_EQ(v.control->_state, S::ATTACK);
}

TEST_F(ReactionTest, AHitInTheAirKnocksDownWithHalfTheLift) {
  Fighter ground = Enemy(Vec3(2, 0, 0));
  Fighter air = Enemy(Vec3(-2, 0, 0));
  Frames(10);  // both standing on the street
  // Without gravity the speeds read later come from the knock alone, so the half lift can be
  // compared directly.
  for (Fighter* f : {&ground, &air}) f->body->SetUseGravity(false);
  air.control->_state = S::JUMP;
  // The same seed before each blow gives both fighters the same random draws. What then differs in
  // their speeds is owed to one of them being in the air.
  runtime.GetRandom().Seed(7);
  Hit(ground, Blow(T::BoddyAttack, false, true), 1);
  runtime.GetRandom().Seed(7);
  Hit(air, Blow(T::BoddyAttack), 1);  // a plain body blow, but in the air
  EXPECT_EQ(ground.control->_state, S::KNOCKINGDOWN);
  EXPECT_EQ(air.control->_state, S::KNOCKINGDOWN);
  EXPECT_TRUE(air.control->GetAnimBool("KnockingDown"));
  EXPECT_EQ(Logged("hud info \"Knockdown!!\""), 2);
  Frames(2);  // one physics step
  EXPECT_GT(ground.body->Velocity().y, 1);
  EXPECT_NEAR(air.body->Velocity().y, ground.body->Velocity().y * 0.5f, 0.02f);
  EXPECT_NEAR(air.body->Velocity().z, ground.body->Velocity().z, 0.02f);
}

// Follows the whole flight: at most 90 frames to reach KNOCKDOWN, then another second of sliding.
// The greatest height is recorded on the way, because by the time the fighter has landed it can no
// longer be seen.
TEST_F(ReactionTest, AKnockDownFliesAwayFromTheHitterAndLands) {
  Fighter v = Enemy(Vec3(0));
  v.body->SetDrag(1);  // as the enemy templates
  Frames(10);
  float top = 0;
  Hit(v, Blow(T::FaceAttack, false, true), 1);  // the enemy faces -z, the hitter +z
  for (int i = 0; i < 90 && v.control->_state != S::KNOCKDOWN; ++i) {
    Frame();
    top = std::max(top, v.root->Position().y);
  }
  ASSERT_EQ(v.control->_state, S::KNOCKDOWN) << "lands within 1.5 s";
  EXPECT_GT(v.root->Position().z, 0.5f) << "lands away from the hitter";
  Frames(60);
  EXPECT_GT(top, 0.1f) << "leaves the ground";
  EXPECT_LT(v.root->Position().z, 6.0f) << "slides on, but not across the screen";
  EXPECT_NEAR(v.root->Position().x, 0, 0.05f);
}

// Knocked against something it keeps touching, a fighter never gets the new touch of the street
// its landing waits for: it lands once the flight has gone on too long, instead of flying for
// good (an enemy that can never be beaten, a level that never ends).
TEST_F(ReactionTest, AKnockDownThatNeverLeavesTheStreetLandsAfterAWhile) {
  Fighter v = Enemy(Vec3(0));
  Frames(10);
  Hit(v, Blow(T::FaceAttack, false, true), 1);
  ASSERT_EQ(v.control->_state, S::KNOCKINGDOWN);
  int frames = 0;
  // The limit of 180 frames, or 3 s, ends the loop even if the fighter never lands, so a failure
  // shows in the state check below rather than as a test that hangs.
  for (; frames < 180 && v.control->_state == S::KNOCKINGDOWN; ++frames) {
    v.root->SetPosition(Vec3(0, 0, 0));  // held down on the street: no take-off, no landing touch
    v.body->SetVelocity(Vec3(0));
    Frame();
  }
  EXPECT_EQ(v.control->_state, S::KNOCKDOWN);
  // 100 frames are about 1.67 s, longer than the 1.5 s in which a normal knock-down has to land,
  // so the fallback can't cut a real flight short.
  EXPECT_GE(frames, 100) << "a real flight gets its time to land by touch";
}

// One enemy takes every blow. The damage is 0 so that it can't die on the way, and in the table
// its state goes back to IDLE before each hit. JumpAttack gives the heavy face clips even though
// the blow isn't marked heavy.
TEST_F(ReactionTest, TheReactionTablePicksByTypeWeightAndSide) {
  struct Case {
    T type;
    bool heavy;
    D side;
    const char* clip;
  };
  const Case cases[] = {
      {T::FaceAttack, false, D::Left, "HitFaceWeakLeft"},     {T::FaceAttack, true, D::Right, "HitFaceHeavyRight"},
      {T::BoddyAttack, false, D::Right, "HitBodyWeakRight"},  {T::BoddyAttack, true, D::Left, "HitBodyHeavyLeft"},
      {T::LegAttack, false, D::Left, "HitLegWeakLeft"},       {T::LegAttack, true, D::Right, "HitLegHeavyRight"},
      {T::JumpAttack, false, D::Left, "HitFaceHeavyLeft"},    {T::JumpAttack, false, D::Right, "HitFaceHeavyRight"},
  };
  Fighter v = Enemy(Vec3(0));
  Frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    v.control->_state = S::IDLE;
    Hit(v, Blow(c.type, c.heavy, false, c.side), 0);
    EXPECT_EQ(v.control->_state, S::HIT);
    EXPECT_EQ(Clip(v, "Reaction"), c.clip);
  }
  // A ground attack on a standing fighter: either heavy body reaction.
  v.control->_state = S::IDLE;
  // Two clips are accepted here because the side isn't fixed for a ground attack.
  Hit(v, Blow(T::GroundAttack), 0);
  const std::string clip = Clip(v, "Reaction");
  EXPECT_TRUE(clip == "HitBodyHeavyLeft" || clip == "HitBodyHeavyRight") << clip;
  // A custom reaction list wins.
  game::AttackO custom = Blow(T::FaceAttack);
  // A face blow would otherwise play a face clip, so finding HitGround proves that the blow's own
  // list comes before the table. The clip's name is the last part of its path.
  custom._customReactions.push_back(game::AnimationO{"animation/clips/HitGround", 1, false});
  Hit(v, custom, 0);
  EXPECT_EQ(Clip(v, "Reaction"), "HitGround");
}

TEST_F(ReactionTest, APlayerHitIsImmuneForAWhile) {
  struct Case {
    bool heavy;
    int immuneFrames;  // a blow this much later is ignored
    int activeFrames;  // a blow this much later lands
  };
  // At 60 frames a second the weak window must end between 0.67 and 0.8 s after the blow, and the
  // heavy one between about 1.42 and 1.55 s.
  for (Case c : {Case{false, 40, 48}, Case{true, 85, 93}}) {
    SCOPED_TRACE(c.heavy ? "heavy" : "weak");
    Fighter hero = Player(Vec3(0));
    Frame();
    Hit(hero, Blow(T::BoddyAttack, c.heavy), 4);
    ASSERT_FLOAT_EQ(Lost(hero), 4);
    EXPECT_TRUE(hero.player->_inactive);
    Frames(c.immuneFrames);
    // Back to IDLE, so that the immune window is the one thing left that can refuse the second
    // blow.
    hero.control->_state = S::IDLE;
    ClearLog();
    Hit(hero, Blow(T::BoddyAttack), 4);
    EXPECT_FLOAT_EQ(Lost(hero), 4) << "ignored";
    EXPECT_EQ(Logged("fighter \"Hero\""), 0) << "no sound, no effect";
    EXPECT_FALSE(hero.control->CanReact(Blow(T::BoddyAttack)));
    // Counted from the first blow. If the ignored blow started the window anew, the third would be
    // refused too, and the loss would stay at 4 instead of reaching 8.
    Frames(c.activeFrames - c.immuneFrames);
    Hit(hero, Blow(T::BoddyAttack), 4);
    EXPECT_FLOAT_EQ(Lost(hero), 8);
    hero.root->Destroy();
    Frame();
  }
}

TEST_F(ReactionTest, HealthStaysWithinZeroAndTheMaximum) {
  Fighter v = Enemy(Vec3(0));
  v.control->_currentHealth = 50;
  v.control->SetHealth(1000);
  EXPECT_FLOAT_EQ(v.control->_currentHealth, 100);
  v.control->SetHealth(-1000);
  EXPECT_EQ(v.control->_currentHealth, 0);
}

// A blow of 5 against 1 health must stop at 0, not -4. Two timers are armed beforehand, since a
// StandUp firing after death would act on a dead fighter. Each announcement is counted, so dying
// twice would show as a 2.
TEST_F(ReactionTest, AnEnemyDiesOnceAndStopsItsTimers) {
  Fighter thug = Enemy(Vec3(0));
  Frame();
  thug.control->_currentHealth = 1;
  thug.control->StandUpInvoke(3);
  thug.control->Invoke("CancelCombo", 1, [] {});
  ClearLog();
  Hit(thug, Blow(T::BoddyAttack), 5);
  EXPECT_EQ(thug.control->_currentHealth, 0);
  EXPECT_EQ(thug.control->_state, S::DEATH);
  EXPECT_TRUE(thug.control->GetAnimBool("Death"));
  // Searching backwards from position 0 can match at the start alone, so this is a test for the
  // prefix and leaves open which clip was drawn.
  EXPECT_EQ(Clip(thug, "Die").rfind("DieStand", 0), 0u) << Clip(thug, "Die");
  EXPECT_FALSE(thug.control->IsInvoking("StandUp"));
  EXPECT_FALSE(thug.control->IsInvoking("CancelCombo"));
  EXPECT_EQ(Logged("hud info \"Defeated\""), 1);
  EXPECT_EQ(Logged("sound \"EnemyDeath\""), 1);
  EXPECT_EQ(Logged("flicker after 1.5 s"), 1);
  EXPECT_FALSE(thug.control->CanReact(Blow(T::BoddyAttack)));
  EXPECT_TRUE(thug.control->IsDeath());
  EXPECT_EQ(Logged("enemy died"), 1) << "reported once";
}

// The shadow is a root object of its own, not a child of the fighter, so hiding, showing or
// destroying the fighter doesn't reach it by itself. Each of the three is checked here in turn.
TEST_F(ReactionTest, ADefeatedEnemyBlinksAwayWithItsShadow) {
  Ground("Street", Vec3(0, -0.5f, 0), Vec3(10, 1, 40));
  Fighter thug = Enemy(Vec3(0));
  game::Flicker* flicker = thug.root->AddComponent<game::Flicker>();
  thug.control->_flicker = flicker;  // as a template that carries one
  Object* shadow = thug.control->_ShadowTransform.Get();
  ASSERT_NE(shadow, nullptr);
  Frames(10);
  EXPECT_TRUE(shadow->ActiveInHierarchy());
  thug.control->_currentHealth = 1;
  Hit(thug, Blow(T::BoddyAttack), 5);
  ASSERT_TRUE(thug.control->IsDeath());
  EXPECT_TRUE(shadow->ActiveInHierarchy()) << "the shadow lies under the body while it blinks";
  // The delay of 1.5 s, the blinking itself and a margin of 0.2 s, turned into frames. A Duration
  // of 1 would give about 162.
  Frames(static_cast<int>((1.5f + flicker->Duration + 0.2f) * 60));
  EXPECT_FALSE(thug.root->ActiveSelf()) << "the body blinked away";
  EXPECT_FALSE(shadow->ActiveSelf()) << "its shadow stayed on the road";
  thug.root->SetActive(true);
  EXPECT_TRUE(shadow->ActiveSelf()) << "a fighter switched on again brings its shadow";
  // A Ref reads as null once its object is destroyed, so it can be asked after the removal, when
  // the raw pointer must no longer be used.
  const Ref<Object> kept = shadow;
  thug.root->Destroy();
  Frame();
  EXPECT_EQ(kept.Get(), nullptr) << "a removed fighter takes its shadow";
}

// The same ground attack kills in all three cases, with 2 damage against 1 health. Only the state,
// the KnockingDown flag and the blow's knock differ, so the clip follows from those and not from
// the type of blow.
TEST_F(ReactionTest, TheDeathClipFollowsHowTheFighterWasStanding) {
  struct Case {
    S state;
    bool knockingDown, knock;
    const char* clip;
  };
  for (Case c : {Case{S::STANDINGUP, false, false, "DieStandingUp"}, Case{S::KNOCKDOWN, true, false, "DieGround"},
                 Case{S::IDLE, false, true, "DieStand"}}) {
    SCOPED_TRACE(c.clip);
    Fighter v = Player(Vec3(0));
    Frame();
    v.control->_state = c.state;
    v.control->SetAnimBool("KnockingDown", c.knockingDown);
    v.control->_currentHealth = 1;
    ClearLog();
    Hit(v, Blow(T::GroundAttack, false, c.knock), 2);
    EXPECT_EQ(Clip(v, "Die").rfind(c.clip, 0), 0u) << Clip(v, "Die");
    EXPECT_EQ(Logged("player died"), 1);
    EXPECT_EQ(Logged("sound \"PlayerDeath\""), 1);
    EXPECT_TRUE(v.player->_inactive);
    // The KNOCKDOWN case goes in with this flag set, so death has to clear it.
    EXPECT_FALSE(v.control->GetAnimBool("KnockingDown"));
    v.root->Destroy();
    Frame();
  }
}

// A chance of -1 rules the guard out and 99 makes it certain, so no seed is needed. PunchCombo
// starts the player's attack and Check4Hit lands it, which takes the blow through the real hit
// check instead of the Hit helper.
TEST_F(ReactionTest, TheEnemysGuardAnswersThePlayersBlowAtItsChance) {
  for (int freq : {-1, 99}) {
    Fighter hero = Player(Vec3(0));
    Fighter thug = Enemy(Vec3(0, 0, 1));
    thug.enemy->_defenceFreq = freq;
    Frame();
    hero.control->PunchCombo();
    hero.control->Check4Hit();
    EXPECT_FLOAT_EQ(Lost(thug), freq < 0 ? 2 : 0) << freq;
    if (freq >= 0) {
      EXPECT_EQ(thug.control->_state, S::DEFENCE);
      // 32 frames are about 0.53 s, just past the half second for which the guard stays up.
      Frames(32);
      EXPECT_FALSE(thug.control->GetAnimBool("Defence")) << "down again 0.5 s later";
    }
    hero.root->Destroy();
    thug.root->Destroy();
    Frame();
  }
}

}  // namespace
}  // namespace fightertest
