// A fight in the Level street played from the scripted controls with each of the seven
// weapons in turn: the player takes the weapon from the street with the punch key, walks up to
// the Thug, strikes until the weapon is spent and throws it at him. Prints each weapon's
// damage per strike and per throw beside the weapon's own numbers (its damage times the
// player's weapon technique), and checks they agree. With an OpenGL context it renders a
// weapon strike, a thrown weapon in flight and a crate breaking through the game's camera;
// CITRUS_WEAPON_SHOTS=<dir> keeps them as weapon-strike.png, weapon-throw.png and
// crate-break.png.
#include "config/Config.h"
#include "fighter/CharacterControl.h"
#include "platform/animation/AnimationAssets.h"
#include "platform/core/Runtime.h"
#include "platform/input/VirtualControls.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/Resources.h"
#include "platform/scenes/SceneManager.h"
#include "controllers/EnemyControl.h"
#include "controllers/PlayerControl.h"
#include "world/BreakableObj.h"
#include "world/LevelItems.h"
#include "world/Weapons.h"

#include "support/LevelServices.h"
#include "support/OffscreenView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace worldtest {
namespace {

using namespace engine;
using game::AnimStates;
using game::CharacterControl;
using game::Weapons;
using S = AnimStates;

struct Camera : citrus_test::OffscreenView {
  static constexpr int kWidth = 1280, kHeight = 720;
  Camera() : OffscreenView(kWidth, kHeight) {
    if (!renderer) std::printf("[ weapons  ] no pictures: %s\n", failure.c_str());
  }
  // Renders the scene; returns how many of a grid of sampled pixels differ from the first one.
  int Shoot(const Scene& scene, const std::string& name) {
    if (!renderer) return -1;
    target->Bind();
    renderer->RenderScene(scene, kWidth, kHeight);
    const PixelBuffer pixels = renderer->ReadPixels(kWidth, kHeight);
    if (const char* dir = std::getenv("CITRUS_WEAPON_SHOTS")) Renderer::SavePng(pixels, std::string(dir) + "/" + name);
    int differing = 0;
    for (int y = 0; y < kHeight; y += 40)
      for (int x = 0; x < kWidth; x += 40) differing += pixels.At(x, y) != pixels.At(0, 0);
    return differing;
  }
};

struct WeaponFight : ::testing::Test {
  Runtime runtime;
  Resources resources{CITRUS_CONTENT_DIR};
  AnimationAssets assets{resources};
  VirtualControls controls;
  Camera camera;
  SceneManager scenes{runtime, resources};
  CharacterControl* player = nullptr;
  CharacterControl* thug = nullptr;
  std::set<std::string> shots;
  std::function<void()> watch;  // looks at every frame for a picture to take

  void SetUp() override {
    citrus_test::ProvideLevelServices(runtime, resources, assets, controls);
    scenes.SetSceneSetup([](Scene& scene) { PhysicsWorld::Of(scene); });
    ASSERT_TRUE(scenes.LoadScene("Level"));
    scenes.RunFrame(1.0 / 60);  // the first wave comes into play
    Scene& scene = scenes.Active();
    player = scene.Find("Player1")->GetComponent<CharacterControl>();
    thug = scene.Find("EnemyThug")->GetComponent<CharacterControl>();
    // A Thug who takes every blow and lasts the whole fight.
    thug->_maximumHealth = thug->_currentHealth = 1000;
    // The street's enemies leave the fighting to the script: none of them ever sees the player.
    for (game::EnemyControl* enemy : scenes.Active().FindComponents<game::EnemyControl>(true)) {
      enemy->_seeDistance = 0;
      enemy->_iSaw = false;
      // Only the Thug and the PunkGirl of the first wave stay in the street.
      const std::string& name = enemy->GetObject().Name();
      if (name != "EnemyThug" && name != "EnemyPunkGirl") {
        enemy->GetObject().SetActive(false);
        if (Object* shadow = enemy->_characterControl ? enemy->_characterControl->_ShadowTransform.Get() : nullptr)
          shadow->SetActive(false);
      }
    }
    thug->_enemyControl->_defenceFreq = -1;
    thug->_enemyControl->_eskivFreq = 0;
    // The street's own weapons and props are put aside: each round brings its weapon.
    for (Weapons* w : scene.FindComponents<Weapons>()) w->GetObject().SetActive(false);
    for (game::BreakableObj* b : scene.FindComponents<game::BreakableObj>()) b->GetObject().SetActive(false);
    Frames(30);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      scenes.RunFrame(1.0 / 60);
      if (watch) watch();
    }
  }
  void Shot(const std::string& name) {
    if (!shots.insert(name).second) return;
    const int differing = camera.Shoot(scenes.Active(), name);
    if (differing >= 0) {
      EXPECT_GT(differing, 100) << name << " shows the street";
    }
  }
  // Walks the player to `reach` in front of the Thug, on its line across the street, facing it.
  bool WalkUpToThug(float reach) {
    for (int i = 0; i < 600; ++i) {
      const Vec3 gap = thug->GetObject().Position() - player->GetObject().Position();
      const bool inLine = std::abs(gap.x) < 0.1f, inReach = std::abs(std::abs(gap.z) - reach) < 0.1f;
      if (inLine && inReach && thug->_state == S::IDLE) break;
      controls.Script().SetAxis(Axis::UpDown, inLine ? 0 : (gap.x > 0 ? -0.5f : 0.5f));
      const float along = std::abs(gap.z) > reach ? 0.6f : -0.6f;
      controls.Script().SetAxis(Axis::LeftRight, inReach ? 0 : along * (gap.z > 0 ? 1 : -1));
      Frames(1);
    }
    controls.Script().SetAxis(Axis::UpDown, 0);
    controls.Script().SetAxis(Axis::LeftRight, 0);
    const int toward = thug->GetObject().Position().z > player->GetObject().Position().z ? 1 : -1;
    if (player->_direction != toward) controls.Script().HoldAxisFor(Axis::LeftRight, 0.25f * toward, 1);
    Frames(20);
    const Vec3 gap = thug->GetObject().Position() - player->GetObject().Position();
    return std::abs(gap.x) < 0.15f && std::abs(std::abs(gap.z) - reach) < 0.2f;
  }
  void WaitUntilFree() {
    for (int i = 0; i < 240 && (player->CantAttack() || player->_state != S::IDLE); ++i) Frames(1);
  }
  void WaitForThug() {
    for (int i = 0; i < 300 && thug->_state != S::IDLE; ++i) Frames(1);
  }
  void Punch() {
    controls.Script().PressFor(Key::Z);
    Frames(2);
  }
};

struct Round {
  std::string name;
  int strikes = 0;          // strikes that landed
  float strikeDamage = 0;   // what they took off the Thug
  float throwDamage = -1;   // what the throw took off (-1: it missed)
};

TEST_F(WeaponFight, EachWeaponStrikesAndIsThrownForItsOwnDamage) {
  const float technique = player->_weaponDamageMuliplyer;
  ASSERT_GT(technique, 0);
  std::vector<Round> rounds;
  for (std::size_t n = 1; n < game::Config::WeaponNames.size(); ++n) {
    Round round;
    round.name = std::string(game::Config::WeaponNames[n]);
    WaitForThug();
    WaitUntilFree();
    // Each round starts in the middle of the street.
    thug->GetObject().SetPosition(Vec3(0, 0, 2));
    player->GetObject().SetPosition(Vec3(0, 0, -2));
    Frames(2);
    // The weapon lies at the player's feet; the punch key takes it.
    Object* object = resources.Instantiate(scenes.Active(), "items/" + round.name);
    Weapons* weapon = object->GetComponent<Weapons>();
    object->SetPosition(player->GetObject().Position() + Vec3(0, 0.05f, 0.4f * float(player->_direction)));
    object->SetEulerAngles(Vec3(90, 0, 0));
    Frames(3);
    Punch();
    ASSERT_EQ(player->_state, S::PICK) << round.name;
    WaitUntilFree();
    ASSERT_TRUE(weapon->_picked) << round.name;
    ASSERT_NE(weapon->GetObject().Parent(), nullptr) << round.name << " is in the hand";

    // Strikes until the weapon is spent.
    for (int guard = 0; guard < 40 && weapon->_useCount > 0; ++guard) {
      WaitForThug();
      if (!WalkUpToThug(weapon->_weaponAttacks[0].CollSize.x > 3 ? 4.0f : 1.0f)) continue;
      const float before = thug->_currentHealth;
      const int uses = weapon->_useCount;
      int since = 0;
      watch = [&] {
        // The bat on its way into the Thug, a few frames before it lands.
        if (round.name == "1BaseBallBat" && ++since == 22) Shot("weapon-strike.png");
      };
      Punch();
      WaitUntilFree();
      watch = nullptr;
      if (weapon->_useCount < uses) {
        ++round.strikes;
        round.strikeDamage += before - thug->_currentHealth;
      }
    }
    EXPECT_EQ(weapon->_useCount, 0) << round.name << " wore out";

    // Thrown at the Thug from a few steps away.
    for (int attempt = 0; attempt < 4 && !player->_holdedWeaopons.empty(); ++attempt) {
      WaitForThug();
      WaitUntilFree();
      if (!WalkUpToThug(2.5f)) continue;
      const float before = thug->_currentHealth;
      int flying = 0;
      watch = [&] {
        flying = weapon->_throwedCheck ? flying + 1 : 0;
        if (flying == 5) Shot("weapon-throw.png");
      };
      Punch();
      for (int i = 0; i < 120 && (weapon->_throwed || player->_throwedWeapon); ++i) Frames(1);
      watch = nullptr;
      if (thug->_currentHealth < before) round.throwDamage = before - thug->_currentHealth;
    }
    EXPECT_TRUE(player->_holdedWeaopons.empty()) << round.name << " left the hand";
    std::printf("[ weapons  ] %-13s %d strikes: %5.2f each (damage %4.1f x technique %.2f = %5.2f); throw %5.2f "
                "(%4.1f x %.2f = %5.2f)\n",
                round.name.c_str(), round.strikes, round.strikes ? round.strikeDamage / round.strikes : 0.0f,
                weapon->_damage, technique, weapon->_damage * technique, round.throwDamage, weapon->_throwDamage,
                technique, weapon->_throwDamage * technique);
    EXPECT_GT(round.strikes, 0) << round.name;
    EXPECT_NEAR(round.strikeDamage, round.strikes * weapon->_damage * technique, 1e-3f) << round.name;
    EXPECT_NEAR(round.throwDamage, weapon->_throwDamage * technique, 1e-3f) << round.name << " thrown";
    rounds.push_back(round);
    Frames(60);
  }
  EXPECT_EQ(rounds.size(), 7u);

  // A crate from the sky on the Thug.
  WaitForThug();
  thug->GetObject().SetPosition(Vec3(0, 0, 2));
  player->GetObject().SetPosition(Vec3(0, 0, -1));
  Frames(2);
  const Vec3 at = thug->GetObject().Position();
  const float before = thug->_currentHealth;
  game::BreakableObj* crate = game::BreakableObj::DropFromTheSky(scenes.Active(), 0, {}, 0, 5, at.z, at.z);
  ASSERT_NE(crate, nullptr);
  int broken = 0;
  watch = [&] {
    broken = crate->Broken() ? broken + 1 : 0;
    if (broken == 6) Shot("crate-break.png");
  };
  for (int i = 0; i < 120 && broken < 7; ++i) Frames(1);
  watch = nullptr;
  std::printf("[ weapons  ] a crate from the sky: %.2f damage to the Thug\n", before - thug->_currentHealth);
  EXPECT_TRUE(crate->Broken());
  EXPECT_FLOAT_EQ(before - thug->_currentHealth, 5) << "the crate's damage";
  if (camera.renderer) {
    EXPECT_EQ(shots.size(), 3u) << "a strike, a throw and a crate were pictured";
  }
}

// The enemies' side, through the same operations their AI calls: the PunkGirl takes a knife
// with her punch, cuts the player with it until it is spent and throws it at him; the Thug,
// given a crowbar the way the level's weapon gifts give one, drops it when the player's mallet
// knocks him down, and it lies free for anyone to take.
TEST_F(WeaponFight, EnemiesTakeSwingWearOutThrowAndDropWeapons) {
  Scene& scene = scenes.Active();
  CharacterControl* girl = scene.Find("EnemyPunkGirl")->GetComponent<CharacterControl>();
  girl->_enemyControl->_eskivFreq = 0;
  player->_maximumHealth = player->_currentHealth = 1000;
  player->_playerControl->_eskivFreq = 0;
  girl->GetObject().SetPosition(Vec3(0, 0, 4));
  player->GetObject().SetPosition(Vec3(0, 0, 3));
  thug->GetObject().SetPosition(Vec3(1.5f, 0, -4));
  Frames(2);

  Object* knifeObject = resources.Instantiate(scene, "items/6Knife");
  Weapons* knife = knifeObject->GetComponent<Weapons>();
  knifeObject->SetPosition(Vec3(0, 0.05f, 4.4f));
  knifeObject->SetEulerAngles(Vec3(90, 0, 0));
  Frames(3);
  girl->_direction = -1;
  girl->PunchCombo();  // the AI's punch next to a weapon takes it
  ASSERT_EQ(girl->_state, S::PICK);
  for (int i = 0; i < 120 && girl->_state != S::IDLE; ++i) Frames(1);
  ASSERT_EQ(knife->GetObject().Parent(), girl->RightHandWeaponHolder.Get()) << "in her right hand";
  knife->_useCount = 2;

  const float technique = girl->_weaponDamageMuliplyer;
  float cuts = 0;
  for (int strike = 0; strike < 2; ++strike) {
    for (int i = 0; i < 120 && (player->_playerControl->_inactive || girl->_state != S::IDLE); ++i) Frames(1);
    const float before = player->_currentHealth;
    girl->PunchCombo();
    for (int i = 0; i < 90 && girl->_state == S::ATTACK; ++i) Frames(1);
    cuts += before - player->_currentHealth;
  }
  EXPECT_EQ(knife->_useCount, 0);
  EXPECT_NEAR(cuts, 2 * knife->_damage * technique, 1e-3f) << "two cuts";

  for (int i = 0; i < 120 && (player->_playerControl->_inactive || girl->_state != S::IDLE); ++i) Frames(1);
  player->GetObject().SetPosition(Vec3(0, 0, 1.5f));
  Frames(2);
  const float beforeThrow = player->_currentHealth;
  girl->PunchCombo();  // spent: the punch throws it
  for (int i = 0; i < 120 && (knife->_throwed || girl->_throwedWeapon); ++i) Frames(1);
  EXPECT_TRUE(girl->_holdedWeaopons.empty());
  EXPECT_NEAR(beforeThrow - player->_currentHealth, knife->_throwDamage * technique, 1e-3f) << "the thrown knife";
  std::printf("[ weapons  ] the PunkGirl's knife: %.2f in two cuts, %.2f thrown (technique %.2f)\n", cuts,
              beforeThrow - player->_currentHealth, technique);

  // The Thug's crowbar falls when the mallet knocks him down. The spent knife, lying at the
  // player's feet, is moved away so the player's punch takes the mallet.
  knifeObject->SetPosition(Vec3(0, 0.05f, -8));
  thug->_rightHandWeapon = 3;
  thug->AlreadyHasWeapon();
  ASSERT_EQ(thug->_holdedWeaopons.size(), 1u);
  Weapons* crowbar = thug->_holdedWeaopons[0].Get();
  Object* malletObject = resources.Instantiate(scene, "items/5Mallet");
  Weapons* mallet = malletObject->GetComponent<Weapons>();
  game::AttackO smash = mallet->_weaponAttacks[0];
  ASSERT_TRUE(smash._knockDown);
  mallet->_weaponAttacks = {smash};
  WaitUntilFree();
  for (int i = 0; i < 120 && player->_playerControl->_inactive; ++i) Frames(1);
  malletObject->SetPosition(player->GetObject().Position() + Vec3(0, 0.05f, 0.4f * float(player->_direction)));
  malletObject->SetEulerAngles(Vec3(90, 0, 0));
  Frames(3);
  Punch();
  WaitUntilFree();
  ASSERT_TRUE(mallet->_picked);
  ASSERT_TRUE(WalkUpToThug(1.2f));
  Punch();
  for (int i = 0; i < 90 && thug->_state != S::KNOCKINGDOWN; ++i) Frames(1);
  EXPECT_EQ(thug->_state, S::KNOCKINGDOWN);
  EXPECT_TRUE(thug->_holdedWeaopons.empty()) << "dropped";
  EXPECT_FALSE(crowbar->_picked);
  EXPECT_EQ(crowbar->GetObject().Parent(), nullptr);
  Frames(90);
  EXPECT_LT(crowbar->GetObject().Position().y, 0.3f) << "it lies on the street";
  EXPECT_TRUE(game::LevelItems::Contains(game::LevelItems::Of(scene)._availableWeapons, crowbar));
}

// The enemies' own AI in the Level street: a Thug who may take weapons walks to the wrench
// lying nearer to him than the player, takes it with his punch and swings it at the player.
TEST_F(WeaponFight, AnEnemysAIGoesForAWeaponTakesItAndSwingsIt) {
  Scene& scene = scenes.Active();
  thug->_enemyControl->_canPickWeapon = true;
  thug->_enemyControl->_seeDistance = 50;
  player->_maximumHealth = player->_currentHealth = 1000;
  scene.Find("EnemyPunkGirl")->SetActive(false);
  thug->GetObject().SetPosition(Vec3(0, 0, 4));
  player->GetObject().SetPosition(Vec3(0, 0, -3));
  Object* object = resources.Instantiate(scene, "items/2Wrench");
  Weapons* wrench = object->GetComponent<Weapons>();
  object->SetPosition(Vec3(0.5f, 0.05f, 2.5f));
  object->SetEulerAngles(Vec3(90, 0, 0));
  bool taken = false;
  for (int i = 0; i < 600 && !taken; ++i) {
    Frames(1);
    taken = game::LevelItems::Contains(thug->_holdedWeaopons, wrench);
  }
  ASSERT_TRUE(taken) << "the Thug took the wrench";
  const int uses = wrench->_useCount;
  for (int i = 0; i < 900 && wrench->_useCount == uses; ++i) Frames(1);
  EXPECT_LT(wrench->_useCount, uses) << "and landed a blow with it";
  std::printf("[ weapons  ] the Thug's AI took the wrench and hit with it: %d of %d uses left\n", wrench->_useCount, uses);
}

// The seven weapons in the hands of seven street fighters, each held the way its clips expect
// (the bat and the mallet in both hands, the rest in the right), turned so the camera sees the
// holding hand. CITRUS_WEAPON_SHOTS=<dir> keeps the picture as weapons-held.png.
TEST_F(WeaponFight, TheSevenWeaponsInHand) {
  Scene& scene = scenes.Active();
  std::vector<CharacterControl*> fighters;
  for (std::size_t n = 1; n < game::Config::WeaponNames.size(); ++n) {
    Object* object = resources.Instantiate(scene, n % 2 ? "fighters/EnemyThug" : "fighters/EnemyPunkGirl");
    object->SetPosition(Vec3(0.5f, 0, -5.4f + 1.5f * float(n)));
    auto* enemy = object->GetComponent<game::EnemyControl>();
    enemy->AwakeProc();
    enemy->SetValues();
    CharacterControl* fighter = object->GetComponent<CharacterControl>();
    const bool twoHanded = game::Config::WeaponNames[n] == "1BaseBallBat" || game::Config::WeaponNames[n] == "5Mallet";
    (twoHanded ? fighter->_bothtHandWeapon : fighter->_rightHandWeapon) = static_cast<std::int32_t>(n);
    fighter->AlreadyHasWeapon();
    fighters.push_back(fighter);
  }
  thug->GetObject().SetActive(false);
  scene.Find("EnemyPunkGirl")->SetActive(false);
  player->GetObject().SetPosition(Vec3(-2.5f, 0, 0));
  Frames(40);
  for (CharacterControl* fighter : fighters) {
    ASSERT_EQ(fighter->_holdedWeaopons.size(), 1u);
    Weapons* weapon = fighter->_holdedWeaopons[0].Get();
    EXPECT_EQ(weapon->GetObject().Parent(), fighter->RightHandWeaponHolder.Get()) << weapon->GetObject().Name();
    EXPECT_EQ(fighter->_direction, -1) << "the holding hand toward the camera";
  }
  Shot("weapons-held.png");
}

}  // namespace
}  // namespace worldtest
