// The powered mode in a small level with the game's display: blows fill the power-up bar and
// hits empty it, a full bar transforms the player at the next idle moment (the camera, the
// banner, the vignette, the hand effects), the bar drains in game time, and the powered mode
// ends when it is empty: during an attack, or at the game over of a player who died powered.
// The damage blows did in and out of the powered mode is measured from real hits.
#include "level/LevelFixture.h"

#include "camera/CamFollow.h"
#include "fighter/AttackO.h"
#include "fighter/PowerUpScript.h"
#include "level/GamePlayMenu.h"
#include "level/RunReport.h"
#include "platform/app/GameOptions.h"
#include "platform/prefs/PlainPreferences.h"
#include "presentation/ColorEffectScript.h"

#include <algorithm>
#include <cmath>

namespace leveltest {
namespace {

using game::AnimStates;
using game::PowerUpScript;
using S = AnimStates;

struct PoweredMode : LevelFixture {
  PlainPreferences preferences{progress.dir / "prefs.json"};
  game::AttackO blow;

  PoweredMode() {
    runtime.Provide(&preferences);
    extraContent = [this](Scene& s) { resources.Instantiate(s, "ui/LevelMenus"); };
    blow.Attack._animation = "animation/clips/PunchJab";
    blow._hitPosition = 1.5f;
    blow.CollSize = Vec2(1.1f, 0.35f);
  }
  // One Thug beside the player, neither of them dodging or guarding; the Thug's own AI is held
  // so the test decides every blow.
  void BuildLevel() {
    Build([](LevelDesignScript& d) { d._waves.push_back(MakeWave(1, 0, 0)); }, 0);
    ASSERT_FALSE(level->_setUpFailed);
    Frames(1);
    game::PlayerControl& player = *level->_playerControl;
    player._waitForInput = player._inactive = false;
    player._eskivFreq = 0;
    Player()._maximumHealth = Player()._currentHealth = 100;
    Player().GetObject().SetPosition(Vec3(0, 0, 5));
    Player()._direction = 1;
    EnemyControl& thug = *CurrentWave()._stillEnemies.at(0);
    thug._eskivFreq = 0;
    thug._defenceFreq = -1;
    Thug()._dontRun = true;
    Thug()._maximumHealth = Thug()._currentHealth = 100;
    Frames(2);
  }
  CharacterControl& Thug() { return *CurrentWave()._stillEnemies.at(0)->_characterControl; }
  game::PlayerControl& Control() { return *level->_playerControl; }
  PowerUpScript& Bar() { return *level->_powerUpScript; }
  // `attacker` strikes `target` with `damage` through its own hit test, as a clip's impact does.
  void Strike(CharacterControl& attacker, float damage) {
    Control()._inactive = false;  // the previous blow's immunity is not what is tested
    attacker._currentAttackObject = &blow;
    attacker._currentDamage = damage;
    attacker._hitBefore.clear();
    attacker.Check4Hit();
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  // Frames until `s` seconds of game time have passed (a death's slow motion stretches them).
  void GameSeconds(double s) {
    const double end = runtime.GetTime().GameTime() + s - 1e-6;
    while (runtime.GetTime().GameTime() < end) Frames(1);
  }
  // Fills the bar and lets the transformation play through.
  void PowerUp() {
    Bar().SetPowerUpBarValue(1);
    Seconds(2.5);
    ASSERT_TRUE(Control()._poweredUp);
    ASSERT_FLOAT_EQ(Player()._powerUpSpeedMultiplyer, 1.2f);
  }
};

TEST_F(PoweredMode, LandedBlowsFillTheBarAndAFullBarTransformsThePlayerOnceIdle) {
  BuildLevel();
  ASSERT_NE(level->_powerUpScript.Get(), nullptr) << "the display's bar is found at set-up";
  Strike(Player(), 1);
  EXPECT_NEAR(Bar().Value(), 0.095f, 1e-4f);
  Bar().SetPowerUpBarValue(0.98f - Bar().Value());
  Strike(Player(), 1);
  EXPECT_FLOAT_EQ(Bar().Value(), 1) << "0.98 and a blow is a full bar, no more";
  EXPECT_TRUE(Control()._powerUpCharacter);

  // Busy (grabbed, reeling): it waits, pulsing, and a blow taken meanwhile does not call it off.
  const engine::Image& barImage = *Bar()._powerUpBar;
  const Color own = barImage.GetColor();
  bool pulsed = false;
  for (S busy : {S::GRABBED, S::HIT}) {
    Player()._state = busy;
    for (int i = 0; i < 20; ++i) {
      Frames(1);
      pulsed = pulsed || !(barImage.GetColor() == own);
    }
    EXPECT_FALSE(Control()._poweredUp) << game::AnimStatesName(busy);
  }
  EXPECT_TRUE(pulsed) << "the waiting bar pulses";
  Strike(Thug(), 1);
  EXPECT_NEAR(Bar().Value(), 0.7f - 40 * 0.04f / 60, 0.01f);
  EXPECT_TRUE(Control()._powerUpCharacter);

  // A jump: nothing until the fighter is back on its feet, then at once.
  Control()._powerUpCharacter = false;
  Player()._state = S::IDLE;
  Frames(60);  // the reaction plays out
  Player().Jump();
  for (int i = 0; i < 30 && Player()._state != S::JUMP && Player()._state != S::AIR; ++i) Frames(1);
  Bar().SetPowerUpBarValue(1);
  ASSERT_TRUE(Control()._powerUpCharacter);
  int airborne = 0;
  for (int i = 0; i < 180 && !Control()._poweredUp; ++i) {
    const bool inTheAir = Player()._state == S::JUMP || Player()._state == S::AIR;
    Frames(1);
    if (inTheAir) ++airborne;
  }
  EXPECT_GT(airborne, 10) << "the fighter was in the air";
  ASSERT_TRUE(Control()._poweredUp) << "and powered up once down";
  Frames(3);
  EXPECT_EQ(Player()._state, S::POWERINGUP);
  EXPECT_TRUE(Control()._poweredUp);
  EXPECT_FALSE(Control()._powerUpCharacter);
  EXPECT_FLOAT_EQ(Player()._powerUpSpeedMultiplyer, 1.2f);
  EXPECT_FLOAT_EQ(Player().GetAnimFloat("IdleSpeed"), Player()._idle._animationSpeed * 1.2f);
  EXPECT_TRUE(Player().powerUpEffectLeft->ActiveSelf());
  EXPECT_TRUE(Player().powerUpEffectRight->ActiveSelf());
  EXPECT_TRUE(Bar()._powerUpInfoText->GetObject().ActiveSelf()) << "the banner";
  EXPECT_TRUE(level->_colorEffectScript->_effectVignette->ActiveSelf());
  EXPECT_FLOAT_EQ(level->_camFollow->_distanceToTargetT, 14) << "the camera pulls back";
  EXPECT_EQ(Bar().Record().powerUps, 1);
  EXPECT_TRUE(barImage.GetColor() == own) << "and keeps its own colour once the transformation starts";
  Seconds(2);
  EXPECT_EQ(Player()._state, S::IDLE) << "the transformation is over";
  EXPECT_FLOAT_EQ(level->_camFollow->_distanceToTargetT, 13) << "and the camera is back";
  EXPECT_FLOAT_EQ(Player()._powerUpSpeedMultiplyer, 1.2f);
}

TEST_F(PoweredMode, TheBarDrainsInGameTimeOnlyAndThePoweredModeEndsWhenItIsEmpty) {
  BuildLevel();
  PowerUp();
  const float start = Bar().Value();
  Seconds(5);
  EXPECT_NEAR(Bar().Value(), start - 0.2f, 0.005f) << "0.04 a second: a full bar lasts 25 s";
  runtime.GetTime().SetTimeScale(0);
  Seconds(3);
  EXPECT_NEAR(Bar().Value(), start - 0.2f, 0.005f) << "the paused game does not drain it";
  runtime.GetTime().SetTimeScale(1);

  // Powered, the player's blows add nothing; each blow taken costs 0.3 at half the damage.
  const float before = Bar().Value();
  Strike(Player(), 1);
  EXPECT_NEAR(Bar().Value(), before, 0.001f);
  for (int i = 0; i < 3 && Control()._poweredUp; ++i) Strike(Thug(), 2);
  EXPECT_FALSE(Control()._poweredUp) << "three blows empty what is left";
  EXPECT_FLOAT_EQ(Bar().Value(), 0);
  EXPECT_FLOAT_EQ(Player()._powerUpSpeedMultiplyer, 1);
  EXPECT_FLOAT_EQ(Player().GetAnimFloat("WalkSpeed"), Player()._walk._animationSpeed);
  EXPECT_FALSE(Player().powerUpEffectLeft->ActiveSelf());
  EXPECT_FALSE(Bar()._powerUpInfoText->GetObject().ActiveSelf());
  Seconds(1);
  EXPECT_FALSE(level->_colorEffectScript->_effectVignette->ActiveSelf()) << "the vignette has faded out";
}

// Every blow here lands in full; the record compares the health it took with the blow's damage.
TEST_F(PoweredMode, ThePoweredModeDoublesTheDamageDealtAndHalvesTheDamageTaken) {
  BuildLevel();
  for (int i = 0; i < 2; ++i) {
    Strike(Player(), 1.5f);
    Strike(Thug(), 2);
  }
  PowerUp();
  for (int i = 0; i < 2; ++i) {
    Strike(Player(), 1.5f);
    Strike(Thug(), 2);
  }
  Bar().SetPowerUpBarValue(0.1f - Bar().Value());
  Strike(Thug(), 2);  // the blow that empties the bar still lands at half damage
  ASSERT_FALSE(Control()._poweredUp);
  const game::PowerUpRecord& record = Bar().Record();
  struct Case {
    const char* what;
    const game::PowerUpRecord::Blows& blows;
    float factor;
    int count;
  };
  for (const Case& c : {Case{"dealt, plain", record.dealtNormal, 1, 2}, Case{"dealt, powered", record.dealtPowered, 2, 2},
                        Case{"taken, plain", record.takenNormal, 1, 2},
                        Case{"taken, powered", record.takenPowered, 0.5f, 3}}) {
    EXPECT_EQ(c.blows.count, c.count) << c.what;
    EXPECT_FLOAT_EQ(c.blows.Factor(), c.factor) << c.what;
  }
  EXPECT_FLOAT_EQ(Thug()._currentHealth, 100 - 2 * 1.5f - 2 * 3.0f);

  // The run report carries what was measured.
  const engine::JsonReport report = game::RunReport::Build(*scene, engine::RunSummary{300, 5.0, 1});
  const auto number = [&](const char* key) { return std::get<double>(*report.Get(key)); };
  EXPECT_DOUBLE_EQ(number("damage_factor_dealt"), 2);
  EXPECT_DOUBLE_EQ(number("damage_factor_taken"), 0.5);
  EXPECT_DOUBLE_EQ(number("damage_factor_dealt_normal"), 1);
  EXPECT_DOUBLE_EQ(number("damage_factor_taken_normal"), 1);
  EXPECT_DOUBLE_EQ(number("power_peak"), 1);
  EXPECT_EQ(std::get<long long>(*report.Get("power_ups")), 1);
  EXPECT_GT(number("powered_seconds"), 1.5) << "from the transformation on";
  EXPECT_LT(number("powered_seconds"), 2.5);
  // One sample of the bar per second of game time, from 0 at the start.
  const std::string fill = std::get<std::string>(*report.Get("power_fill"));
  const auto samples = static_cast<double>(std::count(fill.begin(), fill.end(), ' ') + 1);
  EXPECT_EQ(samples, std::floor(runtime.GetTime().GameTime()) + 1) << fill;
  EXPECT_EQ(fill.rfind("0.00 ", 0), 0u) << fill;
}

TEST_F(PoweredMode, TheBarRunningDryDuringAnAttackEndsThePoweredModeAndTheBlowLandsPlain) {
  BuildLevel();
  PowerUp();
  Player().PunchCombo();
  Frames(1);
  ASSERT_EQ(Player()._state, S::ATTACK);
  Bar().SetPowerUpBarValue(0.001f - Bar().Value());  // a frame's drain from empty
  Frames(2);
  EXPECT_FALSE(Control()._poweredUp) << "the bar ran dry in the middle of the punch";
  EXPECT_FLOAT_EQ(Player()._powerUpSpeedMultiplyer, 1);
  const float health = Thug()._currentHealth;
  for (int i = 0; i < 60 && Thug()._currentHealth == health; ++i) Frames(1);
  EXPECT_NEAR(health - Thug()._currentHealth, Player()._currentDamage, 1e-4f) << "its impact does plain damage";
  EXPECT_GT(Bar().Value(), 0.09f) << "and fills the bar again";
}

TEST_F(PoweredMode, APlayerWhoDiesPoweredIsPlainAgainAtTheGameOverAndAfterTheRevive) {
  BuildLevel();
  PowerUp();
  Player().SetHealth(-Player()._maximumHealth);
  Player().IsDeath();
  GameSeconds(2.6);
  ASSERT_TRUE(level->_gamePlayMenu->MenuIsAlreadyOpen(game::GamePlayMenu::kGameOver));
  EXPECT_FALSE(Control()._poweredUp);
  EXPECT_FALSE(Control()._powerUpCharacter);
  EXPECT_FLOAT_EQ(Bar().Value(), 0);
  EXPECT_FLOAT_EQ(Player()._powerUpSpeedMultiplyer, 1);
  EXPECT_FALSE(Player().powerUpEffectRight->ActiveSelf());
  EXPECT_FALSE(Bar()._powerUpInfoText->GetObject().ActiveSelf());

  level->RevivePlayer();
  Control()._waitForInput = Control()._inactive = false;
  Seconds(3);
  EXPECT_EQ(Player()._state, S::IDLE);
  EXPECT_FALSE(Control()._poweredUp) << "no powered mode after the revive";
  EXPECT_FLOAT_EQ(Player()._powerUpSpeedMultiplyer, 1);
}

}  // namespace
}  // namespace leveltest
