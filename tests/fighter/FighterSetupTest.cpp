// A fighter's creation steps: side, facing, layers, stats, names, effects and shared sets; and
// the shipped fighter templates and sets loading through them.
#include "FighterFixture.h"

#include "config/Config.h"
#include "fighter/FighterAssets.h"
#include "platform/render/ParticleEffect.h"

#include <algorithm>

namespace fightertest {
namespace {

struct SideCase {
  const char* label;
  bool player;
  int direction;
  float yaw;
  int enemyLayer;
};

class FighterSides : public FighterFixture, public ::testing::WithParamInterface<SideCase> {};

// One body serves both sides, so a rule that holds for both is written once. The player looks
// along +z (direction 1, yaw 0) and the enemy along -z (direction -1, yaw 180), and each one's
// enemy layer is the other's own layer.
TEST_P(FighterSides, FacingLayersAndHandEffects) {
  const SideCase& c = GetParam();
  Fighter f = Spawn(c.player, Vec3(0));
  CharacterControl& cc = *f.control;
  EXPECT_EQ(cc._direction, c.direction);
  EXPECT_EQ(cc._rot, c.yaw);
  EXPECT_EQ(cc.EnemyLayer, c.enemyLayer);
  EXPECT_EQ(cc.DestroyableObjectLayer, Layers::DestroyableObject);
  EXPECT_EQ(cc.EnvironmentLayer, Layers::Environment);
  // The mask joins two layer bits, the opponent's and that of breakable objects. A fighter's own
  // layer must stay out of it, which the check below makes plain.
  EXPECT_EQ(cc.HitLayerMask, Layers::Bit(c.enemyLayer) | Layers::Bit(Layers::DestroyableObject));
  const int ownLayer = c.player ? Layers::Player : Layers::Enemy;
  EXPECT_EQ(cc.HitLayerMask & Layers::Bit(ownLayer), 0u) << "a fighter's blows never reach its own side";
  EXPECT_EQ(cc._playerControl.Get(), f.player);
  EXPECT_EQ(cc._enemyControl.Get(), f.enemy);
  EXPECT_EQ(cc._animator.Get(), f.animator);
  EXPECT_EQ(cc._animatorTransform.Get(), &f.animator->GetObject());
  ASSERT_TRUE(cc.LeftHandWeaponHolder && cc.RightHandWeaponHolder) << "the rig's holders are found by name";

  if (c.player) {
    ASSERT_TRUE(cc.powerUpEffectLeft && cc.powerUpEffectRight);
    for (const auto& [effect, holder] : {std::pair{cc.powerUpEffectLeft, cc.LeftHandWeaponHolder},
                                         std::pair{cc.powerUpEffectRight, cc.RightHandWeaponHolder}}) {
      EXPECT_FALSE(effect->ActiveSelf());
      // As a child of the hand's holder at local position zero, the effect follows the hand
      // without any code to move it.
      EXPECT_EQ(effect->Parent(), holder.Get());
      EXPECT_EQ(effect->LocalPosition(), Vec3(0));
      // The effect's scale is a twentieth of the holder's own, so a holder scaled to 1 gives 0.05.
      EXPECT_FLOAT_EQ(effect->LocalScale().x, holder->LocalScale().x / 20);
      EXPECT_NE(effect->GetComponent<ParticleEffect>(), nullptr);
    }
  } else {
    EXPECT_FALSE(cc.powerUpEffectLeft);
    EXPECT_FALSE(cc.powerUpEffectRight);
    EXPECT_EQ(cc._maximumHealth, 0) << "enemies get their values from their controller afterwards";
  }
}

INSTANTIATE_TEST_SUITE_P(Sides, FighterSides,
                         ::testing::Values(SideCase{"player", true, 1, 0, Layers::Enemy},
                                           SideCase{"enemy", false, -1, 180, Layers::Player}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(FighterFixture, PlayerStatsComeFromItsRecord) {
  // Spawn runs this function before the creation steps read the record. The same values set after
  // Spawn would come too late to reach the stats.
  Fighter f = Spawn(true, Vec3(0), [](Fighter& f) {
    f.player->_health = 30;
    f.player->_punchPower = 6;
    f.player->_kickPower = 8;
    f.player->_weaponTecnique = 1.5f;
  });
  const CharacterControl& cc = *f.control;
  EXPECT_FLOAT_EQ(cc._maximumHealth, 30);
  EXPECT_FLOAT_EQ(cc._currentHealth, 30);
  // Damage isn't the record's power as it stands: a punch power of 6 gives 2 and a kick power of 8
  // gives 4. The grab has no field of its own set here and comes out at 3.
  EXPECT_FLOAT_EQ(cc._punchDamage, 2);
  EXPECT_FLOAT_EQ(cc._kickDamage, 4);
  EXPECT_FLOAT_EQ(cc._grabDamage, 3);
  EXPECT_FLOAT_EQ(cc._weaponDamageMuliplyer, 1.5f);
}

// Without a parent, the shadow and the effects don't turn or move along with the fighter. The
// shadow shows from the start, while the four effects wait switched off until something sets them
// off.
TEST_F(FighterFixture, EffectsAndShadowAreOwnRootsAndStartAsTheyShould) {
  Fighter f = Spawn(true, Vec3(1, 0, 2));
  const CharacterControl& cc = *f.control;
  ASSERT_TRUE(cc._ShadowTransform);
  EXPECT_EQ(cc._ShadowTransform->Parent(), nullptr);
  EXPECT_TRUE(cc._ShadowTransform->ActiveSelf());
  for (const auto* effect : {&cc.HitEffect, &cc.DefendEffect, &cc.DustEffectJump, &cc.DustEffectLand}) {
    // Asserted before the lines that follow look into the object, since a missing effect would
    // crash the test instead of failing it.
    ASSERT_TRUE(*effect);
    EXPECT_EQ((*effect)->Parent(), nullptr);
    EXPECT_FALSE((*effect)->ActiveSelf());
  }
  EXPECT_EQ(cc.HitEffect->GetComponent<ParticleEffect>()->_preset, "HitFlash");
  EXPECT_EQ(cc.DefendEffect->GetComponent<ParticleEffect>()->_preset, "GuardFlash");
  EXPECT_EQ(cc.DustEffectJump->GetComponent<ParticleEffect>()->_preset, "DustTakeOff");
  EXPECT_EQ(cc.DustEffectLand->GetComponent<ParticleEffect>()->_preset, "DustLand");
}

// The prefix is put before voice sounds, so that Jump becomes FJump for a female fighter. The sex
// has to be set in the function given to Spawn, before the prefix is worked out.
TEST_F(FighterFixture, VoicePrefixFollowsTheSex) {
  Fighter male = Spawn(false);
  Fighter female = Spawn(false, Vec3(0, 0, 3), [](Fighter& f) { f.control->_cinsiyet = game::cinsiyet::Female; });
  EXPECT_EQ(male.control->_femalePrefix, "");
  EXPECT_EQ(female.control->_femalePrefix, "F");
}

struct NameCase {
  const char* label;
  game::cinsiyet sex;
  const char* authored;
};

class EnemyNames : public FighterFixture, public ::testing::WithParamInterface<NameCase> {};

// Names are drawn at random during creation, so the generator is seeded before each spawn. Eight
// seeds try several draws of each table, and an authored name has to survive all of them.
TEST_P(EnemyNames, EmptyNamesAreDrawnFromTheTableOfTheSex) {
  const NameCase& c = GetParam();
  for (int seed = 0; seed < 8; ++seed) {
    runtime.GetRandom().Seed(seed);
    // The fighters stay in the scene for the whole loop, so each is placed one unit further along
    // the street.
    Fighter f = Spawn(false, Vec3(0, 0, seed), [&](Fighter& f) {
      f.control->_cinsiyet = c.sex;
      f.enemy->_name = c.authored;
    });
    const std::string& name = f.enemy->_name;
    if (*c.authored) {
      EXPECT_EQ(name, c.authored);
      continue;
    }
    const auto& table = c.sex == game::cinsiyet::Female ? game::Config::FemaleNames : game::Config::MaleNames;
    EXPECT_NE(std::find(table.begin(), table.end(), name), table.end()) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Names, EnemyNames,
                         ::testing::Values(NameCase{"female", game::cinsiyet::Female, ""},
                                           NameCase{"male", game::cinsiyet::Male, ""},
                                           NameCase{"named", game::cinsiyet::Female, "Roxy"}),
                         [](const auto& info) { return std::string(info.param.label); });

// Sets are held once for the scene, and both fighters point to the same objects. The count stays
// at 3 after the second spawn; separate loading would have raised it. A change made to a set
// through one fighter is therefore seen by the others.
TEST_F(FighterFixture, FightersOfASceneShareTheirSets) {
  Fighter a = Spawn(true);
  Fighter b = Spawn(false, Vec3(0, 0, 3));
  ASSERT_TRUE(a.control->_reactions);
  EXPECT_EQ(a.control->_reactions.Get(), b.control->_reactions.Get());
  EXPECT_EQ(a.control->_punches[0].Get(), b.control->_punches[0].Get());
  EXPECT_EQ(game::FighterAssets::Of(scene).LoadedCount(), 3u);
  EXPECT_FALSE(a.control->_punchBacks) << "an empty path is no set";
}

// A wrong path must not stop the fighter from being created: the slot stays empty and the path is
// logged once. Code that uses a set has to allow for an empty one.
TEST_F(FighterFixture, MissingSetIsReportedAndLeftEmpty) {
  Fighter f = Spawn(false, Vec3(0), [](Fighter& f) { f.control->_kicks[0]._path = "sets/NoSuchKicks"; });
  EXPECT_FALSE(f.control->_kicks[0]);
  EXPECT_EQ(Logged("sets/NoSuchKicks"), 1);
}

// The shipped templates build, set up and name every set and clip the fighter reads.
TEST_F(FighterFixture, ShippedFightersSetUpWithAllTheirSets) {
  for (const char* path : {"fighters/Player1", "fighters/EnemyThug", "fighters/EnemyPunkGirl"}) {
    SCOPED_TRACE(path);
    Object* root = resources.Instantiate(scene, path);
    auto* cc = root->GetComponent<CharacterControl>();
    ASSERT_NE(cc, nullptr);
    // A template carries either a PlayerControl or an EnemyControl. Its AwakeProc is called by
    // hand here, because these fighters come straight from the resources and not through Spawn.
    if (auto* player = root->GetComponent<game::PlayerControl>())
      player->AwakeProc();
    else
      root->GetComponent<game::EnemyControl>()->AwakeProc();
    // Asserted first, because the loop below takes element 0 of both lists.
    ASSERT_EQ(cc->_punches.size(), 1u);
    ASSERT_EQ(cc->_kicks.size(), 1u);
    for (const auto* set : {&cc->_punches[0], &cc->_kicks[0], &cc->_punchBacks, &cc->_kickBacks, &cc->_jumpPunches,
                            &cc->_jumpKicks, &cc->_groundPunches, &cc->_groundKicks}) {
      ASSERT_TRUE(*set) << set->_path;
      EXPECT_FALSE((*set)->_attacks.empty()) << set->_path;
    }
    ASSERT_TRUE(cc->_reactions);
    const game::ReactionSet& r = *cc->_reactions;
    // Reactions are picked from these lists by type, weight and side, so a single empty one would
    // leave some blow, dodge or death without a clip.
    for (const auto* list : {&r._leftFaceWeak, &r._rightFaceWeak, &r._leftFaceHeavy, &r._rightFaceHeavy,
                             &r._leftBodyWeak, &r._rightBodyWeak, &r._leftBodyHeavy, &r._rightBodyHeavy,
                             &r._leftLegWeak, &r._rightLegWeak, &r._leftLegHeavy, &r._rightLegHeavy, &r._ground,
                             &r._leftFaceEskiv, &r._rightFaceEskiv, &r._diesGround, &r._diesStandingUp, &r._diesStand})
      EXPECT_FALSE(list->empty());
    // The order matters: the list must hold an entry before element 0 is read, and that entry must
    // have loaded before its combos are looked at.
    ASSERT_FALSE(cc->_standingGrabs.empty());
    ASSERT_TRUE(cc->_standingGrabs[0]);
    EXPECT_FALSE(cc->_standingGrabs[0]->_grabbCombos.empty());
    ASSERT_TRUE(cc->_groundGrabs[0]);
    EXPECT_EQ(cc->_idle._animation, "animation/clips/Idle");
    EXPECT_EQ(cc->_walk._animation, "animation/clips/Walk");
    // Every fighter's blows reach as deep across the street; a shallower player box misses
    // enemies a step off its line (docs/fighter.md).
    EXPECT_FLOAT_EQ(cc->_hitZdistance, 1.5f);
  }
}

}  // namespace
}  // namespace fightertest
