// The level's outcomes on a small level with the game's menus: the win exactly once, the game
// over and its revives, the doubling, what is saved at each end (and what a level left through
// the pause menu keeps), the pickups, the pause over a slow motion, and the crate tick.
#include "level/LevelFixture.h"

#include "camera/CamSlowMotionDelay.h"
#include "config/SaveKeys.h"
#include "level/GameOverScript.h"
#include "level/GamePlayMenu.h"
#include "level/LevelCompletedScript.h"
#include "platform/prefs/PlainPreferences.h"
#include "platform/ui/Button.h"
#include "presentation/HUDScript.h"
#include "world/Banana.h"
#include "world/Orange.h"

namespace leveltest {
namespace {

using game::Config;
using game::DataFunctions;
using game::GamePlayMenu;

// Adds the game's menus and a preferences file to the small level. The tests change the manager's
// state directly or through the menu's methods, step frames, then look at the open panel, the
// texts and the stored values.
struct Outcomes : LevelFixture {
  // The scratch folder belongs to the base class, so it exists before this member is built and
  // outlives it.
  PlainPreferences preferences{progress.dir / "prefs.json"};

  Outcomes() {
    runtime.Provide(&preferences);
    // Build runs this before it adds the level manager, so the menus are already in the scene when
    // the manager is made.
    extraContent = [this](Scene& s) { resources.Instantiate(s, "ui/LevelMenus"); };
  }
  // Level 1 on easy: one wave of `still` Thugs, the player starting with `startOranges`.
  GamePlayManager& BuildLevel(int still = 1, int startOranges = 0) {
    // Stored before Build, because the manager's total starts from the saved count: 40 stored and
    // 6 collected make 46.
    DataFunctions::SaveData(Config::PP_Orange_Count, startOranges);
    Build([&](LevelDesignScript& d) { d._waves.push_back(MakeWave(still, 0, 0)); }, 0);
    EXPECT_FALSE(level->_setUpFailed);
    Frames(1);
    return *level;
  }
  GamePlayMenu& Menu() { return *level->_gamePlayMenu; }
  bool PanelOpen(int index) { return Menu().MenuIsAlreadyOpen(index); }
  EnemyControl& Still(int i) { return *CurrentWave()._stillEnemies.at(static_cast<std::size_t>(i)); }
  // Counts frames, not game time, so it also works during a pause. Adding 0.5 rounds to the
  // nearest frame instead of cutting off: 1.1 s gives 66 frames.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  // Frames until `s` seconds of game time have passed (slow motions stretch them in real time).
  void GameSeconds(double s) {
    // The small tolerance keeps rounding in the summed frame times from costing an extra frame.
    // Don't call this during a pause: game time stands still then and the loop would not end.
    const double end = runtime.GetTime().GameTime() + s - 1e-6;
    while (runtime.GetTime().GameTime() < end) Frames(1);
  }
  static int Stored(std::string_view key) { return DataFunctions::GetIntData(key); }
  void KillPlayer() {
    // The argument is a change in health, so minus the maximum empties it from any level. IsDeath
    // then runs the death handling.
    Player().SetHealth(-Player()._maximumHealth);
    Player().IsDeath();
  }
  // The player's oranges as if picked up in this level.
  void Collect(int oranges) {
    // Both counters must move together: the total is what gets saved, while the collected count is
    // what doubling adds again.
    level->_collectedOranges += oranges;
    level->_totalOranges += oranges;
  }
};

TEST_F(Outcomes, TheLastEnemyCompletesTheLevelOnceAndItIsSavedBeforeTheScreen) {
  BuildLevel(1, 40);
  Collect(6);
  EnemyControl& last = Still(0);
  Defeat(last);
  level->EnemyDie(last);  // a second report of the same death
  EXPECT_FLOAT_EQ(level->_levelCompletePercent, 100);
  // With one enemy in the level, counting the second report would take this to -1.
  EXPECT_EQ(level->_currentEnemieCount, 0);
  EXPECT_TRUE(level->_gameOver);
  // This wait and the next one stop at 2.95 s and 3.05 s, on either side of the 3 s delay.
  GameSeconds(2.95);
  EXPECT_FALSE(PanelOpen(GamePlayMenu::kLevelCompleted)) << "the screen comes 3 s after the last fall";
  GameSeconds(0.1);
  EXPECT_TRUE(PanelOpen(GamePlayMenu::kLevelCompleted));
  EXPECT_EQ(level->Outcome(), "completed");
  EXPECT_EQ(Stored(Config::PP_Orange_Count), 46);
  EXPECT_EQ(Stored(game::SaveKeys::CityLevel(0)), 2);
  EXPECT_EQ(level->_orangesSaved, 46);
  // Runs on well past the delay, so that a second completion set off by the repeated report would
  // have time to raise the count to 2.
  Seconds(5);
  EXPECT_EQ(preferences.GetInt("PlayTime", 0), 1) << "completed exactly once";
  EXPECT_EQ(level->_levelCompletedScript->_totalOrangesCountText.Get()->GetText(), "46");
}

TEST_F(Outcomes, APlayerDownAtTheLastEnemysFallStillWinsTheLevel) {
  for (const bool playerFirst : {true, false}) {
    SCOPED_TRACE(playerFirst ? "the player falls first" : "the enemy falls first");
    // Each round builds a new scene and level, so the first order of falls leaves no manager state
    // for the second.
    BuildLevel(1, 0);
    if (playerFirst) KillPlayer();
    Defeat(Still(0));
    if (!playerFirst) KillPlayer();
    // Four seconds outlast both the 2.5 s delay of the game over and the 3 s delay of the win, so
    // a game-over screen that was still coming would be open by now.
    GameSeconds(4);
    EXPECT_EQ(level->Outcome(), "completed");
    EXPECT_FALSE(PanelOpen(GamePlayMenu::kGameOver));
    EXPECT_TRUE(PanelOpen(GamePlayMenu::kLevelCompleted));
  }
}

TEST_F(Outcomes, GameOverSavesTheOrangesAndOffersARevivePricedAtHalfTheLevelsOranges) {
  BuildLevel(2, 10);
  Collect(3);
  KillPlayer();
  // The two waits stop at 2.45 s and 2.55 s, on either side of the game over's 2.5 s delay.
  GameSeconds(2.45);
  EXPECT_FALSE(PanelOpen(GamePlayMenu::kGameOver));
  GameSeconds(0.1);
  ASSERT_TRUE(PanelOpen(GamePlayMenu::kGameOver));
  EXPECT_EQ(level->Outcome(), "gameover");
  EXPECT_EQ(Stored(Config::PP_Orange_Count), 13);
  // Whole-number price: a level worth 7 oranges would ask for 3.
  const int price = level->_levelOrangeCount / 2;
  EXPECT_EQ(level->_gameOverScript->_reviveForOrangeCountText.Get()->GetText(),
            "Revive for\n" + std::to_string(price) + " Oranges");
  Menu().PauseMenu();
  EXPECT_FALSE(PanelOpen(GamePlayMenu::kPause)) << "no pause once the level is over";
}

TEST_F(Outcomes, AReviveForOrangesIsRefusedWhenShortPaidOnceAndNotOfferedAgain) {
  BuildLevel(2, 0);
  const int price = level->_levelOrangeCount / 2;
  // With a price of 0 nobody could be short of oranges, and the refusal below would prove nothing.
  ASSERT_GT(price, 0);
  KillPlayer();
  GameSeconds(3);
  // One orange short is the closest case that must still be refused.
  level->_totalOranges = price - 1;
  Menu().ReviveForOrange();
  EXPECT_TRUE(PanelOpen(GamePlayMenu::kGameOver)) << "too few oranges: refused";
  EXPECT_EQ(level->_totalOranges, price - 1);
  EXPECT_FALSE(level->_gameOverScript->_reviveForOrangeBtn->Interactable());

  level->_totalOranges = price + 4;
  // Called on the menu itself, so the button disabled by the refusal does not stand in the way.
  Menu().ReviveForOrange();
  EXPECT_TRUE(PanelOpen(GamePlayMenu::kHud));
  EXPECT_TRUE(PanelOpen(GamePlayMenu::kInPlay));
  EXPECT_EQ(level->_totalOranges, 4);
  EXPECT_EQ(Stored(Config::PP_Orange_Count), 4) << "saved after the price is taken";
  EXPECT_FALSE(level->_gameOver);
  EXPECT_FLOAT_EQ(Player()._currentHealth, Player()._maximumHealth);
  EXPECT_TRUE(level->_playerControl->_waitForInput);

  // A second death in the same level, after the one revive has been used.
  KillPlayer();
  GameSeconds(3);
  ASSERT_TRUE(PanelOpen(GamePlayMenu::kGameOver));
  EXPECT_FALSE(level->_gameOverScript->_leftSide->ActiveSelf()) << "one revive per level";
  level->RevivePlayer();  // a late video pay-out
  EXPECT_TRUE(PanelOpen(GamePlayMenu::kGameOver));
}

TEST_F(Outcomes, TheOrangesAreDoubledOnceAndSaved) {
  BuildLevel(1, 20);
  Collect(7);
  Defeat(Still(0));
  // Past the 3 s delay, so the level-completed screen with its bonus text is already up.
  GameSeconds(3.5);
  level->DoubleOranges();
  level->DoubleOranges();
  // 20 at the start plus 7 collected, plus the same 7 once more. A second doubling would give 41.
  EXPECT_EQ(level->_totalOranges, 34);
  EXPECT_EQ(Stored(Config::PP_Orange_Count), 34);
  EXPECT_EQ(level->_levelCompletedScript->_videoBonusOrangesText.Get()->GetText(), "7");
  EXPECT_FALSE(level->_levelCompletedScript->_doubleOrangeBtn->Interactable());
}

TEST_F(Outcomes, LeavingThroughThePauseMenuKeepsNothingOfTheTryButAGameOverKeepsItsOranges) {
  BuildLevel(2, 15);
  Collect(5);
  Menu().PauseMenu();
  EXPECT_TRUE(runtime.GetTime().IsPaused());
  Menu().RestartLevel(nullptr);
  EXPECT_FALSE(runtime.GetTime().IsPaused()) << "leaving runs at full speed";
  EXPECT_EQ(Stored(Config::PP_Orange_Count), 15) << "the oranges of an interrupted try are not kept";

  // Stores 15 again and starts a new level, so the second half does not build on the first.
  BuildLevel(2, 15);
  Collect(5);
  KillPlayer();
  // Longer than the 2.5 s delay, so the game over has come before the player leaves.
  GameSeconds(3);
  Menu().RestartLevel(nullptr);
  EXPECT_EQ(Stored(Config::PP_Orange_Count), 20) << "saved at the game over";
}

TEST_F(Outcomes, ThePauseHoldsOverASlowMotionAndResumingGivesBackTheRightSpeed) {
  BuildLevel(2);
  level->_camSlowMotionDelay->StartSlowMotionDelay(0.2f);
  // Three frames are 0.05 s, so the pause begins while the slow motion of 0.2 s is still running.
  Frames(3);
  Menu().PauseMenu();
  const double gameTime = runtime.GetTime().GameTime();
  Seconds(1);  // the slow motion ends behind the pause
  // Exact equality is meant: not even a slowed frame may add game time during the pause.
  EXPECT_EQ(runtime.GetTime().GameTime(), gameTime);
  EXPECT_FLOAT_EQ(runtime.GetTime().TimeScale(), 0);
  // Resuming must give full speed, not the slowed scale that was in force when the pause began.
  Menu().HUDMenu();
  EXPECT_FLOAT_EQ(runtime.GetTime().TimeScale(), 1);
}

TEST_F(Outcomes, AnEnemysOrangesPopFromThePoolAndThePlayerTakesThemAfterASecond) {
  BuildLevel(2);
  EnemyControl& thug = Still(0);
  const std::size_t pool = level->_oranges.size();
  // A copy, so that the expected values do not depend on what the enemy's death does to its own
  // list.
  const std::vector<std::int32_t> pickups = thug._orangeCounts;
  ASSERT_FALSE(pickups.empty());
  std::vector<game::Orange*> dropped;
  // The pointers are taken before the death, because dropped oranges leave the front of the pool
  // and these indexes would then name others.
  for (std::size_t i = 0; i < pickups.size(); ++i) dropped.push_back(level->_oranges[i].Get());
  Defeat(thug);
  EXPECT_EQ(level->_oranges.size(), pool - pickups.size());
  int worth = 0;
  for (std::size_t i = 0; i < dropped.size(); ++i) {
    EXPECT_TRUE(dropped[i]->GetObject().ActiveSelf());
    EXPECT_EQ(dropped[i]->_orangeCount, pickups[i]);
    worth += pickups[i];
  }
  // The player stands on them at once; they are taken only once their first second is over.
  for (game::Orange* orange : dropped) orange->GetObject().SetPosition(Player().GetObject().Position());
  // Half a second, still inside the first second in which an orange cannot be taken.
  Frames(30);
  EXPECT_EQ(level->_collectedOranges, 0);
  Seconds(1);
  for (game::Orange* orange : dropped) {
    EXPECT_FALSE(orange->GetObject().ActiveSelf());
    EXPECT_TRUE(orange->IsTaken());
  }
  EXPECT_EQ(level->_collectedOranges, worth);
  EXPECT_EQ(level->_hUDScript->_collectedOrangeText.Get()->GetText(), std::to_string(worth));
}

TEST_F(Outcomes, APickupIsTakenByOnePickerOnlyThePlayerFirstAndWithinItsRange) {
  BuildLevel(2);
  Player().GetObject().SetPosition(Vec3(0, 0, 0));
  EnemyControl& near = Still(0);
  EnemyControl& other = Still(1);
  // Both enemies are allowed to take the banana and are hurt below, so they are real rivals for
  // it.
  near._canPickBanana = other._canPickBanana = true;
  near._characterControl->SetHealth(-5);
  other._characterControl->SetHealth(-5);
  const float enemyHealth = near._characterControl->_currentHealth;
  // Half health leaves room for the whole gain of a quarter of the maximum: out of 100, 50 becomes
  // 75.
  Player().SetHealth(-Player()._maximumHealth / 2);
  const float playerHealth = Player()._currentHealth;

  Object* object = resources.Instantiate(*scene, "Banana");
  auto* banana = object->GetComponent<game::Banana>();
  ASSERT_NE(banana, nullptr);
  // The banana is in the manager's list as soon as it is instantiated, and must be gone from it
  // once taken.
  EXPECT_EQ(level->_bananaTransform.size(), 1u);
  banana->Spawn(Vec3(0, 0.3f, 0), 1);
  // Everybody on the banana when it becomes pickable.
  for (EnemyControl* e : {&near, &other}) e->GetObject().SetPosition(Vec3(0.3f, 0, 0.3f));
  // Waits out the first second; only then is the banana put at the player's feet.
  Seconds(1.1);
  object->SetPosition(Vec3(0, 0.2f, 0));
  Frames(2);
  EXPECT_TRUE(banana->IsTaken());
  EXPECT_NEAR(Player()._currentHealth, std::min(Player()._maximumHealth, playerHealth + Player()._maximumHealth * 0.25f), 1e-4f);
  EXPECT_FLOAT_EQ(near._characterControl->_currentHealth, enemyHealth) << "the player went first";
  EXPECT_TRUE(level->_bananaTransform.empty());

  // An orange: 1.5 away is in reach, 1.51 is not.
  for (const float gap : {1.51f, 1.5f}) {
    game::Orange& orange = *level->_oranges.front();
    orange._orangeCount = 1;
    // Spawned 4 away, out of the 1.5 reach, so it is still there when its first second is over.
    orange.Spawn(Player().GetObject().Position() + Vec3(0, 0, 4));
    orange.GetObject().GetComponent<Rigidbody>()->SetKinematic(true);  // held where it is put
    Seconds(1.1);
    ASSERT_FALSE(orange.IsTaken());
    const int before = level->_collectedOranges;
    orange.GetObject().SetPosition(Player().GetObject().Position() + Vec3(0, 0, gap));
    // Updated directly instead of through a frame, so nothing moves between placing the orange and
    // measuring the gap.
    orange.OnUpdate();
    EXPECT_EQ(level->_collectedOranges, before + (gap <= 1.5f ? 1 : 0)) << gap;
  }
}

TEST_F(Outcomes, TheCrateTickDrawsOnlyWhilePlayGoesOn) {
  BuildLevel(2);
  level->_levelDesignScript->_dropPercent = 50;
  level->_playerControl->_waitForInput = false;
  // Tells whether a tick drew a random number by copying the generator before and after it. Copies
  // in the same state give the same next number; after a draw they differ, except for a chance of
  // about one in a billion. Working on copies leaves the runtime's generator where the tick left
  // it.
  const auto drawsAfterTick = [&] {
    const Random before = runtime.GetRandom();
    level->DropCrate();
    Random after = runtime.GetRandom();
    Random copy = before;
    return copy.Range(0, 1 << 30) != after.Range(0, 1 << 30);
  };
  // The case that must draw comes first; without it, the refusals below would also pass if a tick
  // never drew at all.
  EXPECT_TRUE(drawsAfterTick());
  runtime.GetTime().HoldPause("pause menu");
  EXPECT_FALSE(drawsAfterTick()) << "paused";
  // Each hindrance is lifted before the next is set, so every refusal has a single cause.
  runtime.GetTime().ReleasePause("pause menu");
  level->_playerControl->_waitForInput = true;
  EXPECT_FALSE(drawsAfterTick()) << "waiting for the player";
  level->_playerControl->_waitForInput = false;
  level->_gameOver = true;
  EXPECT_FALSE(drawsAfterTick()) << "the level is over";
}

}  // namespace
}  // namespace leveltest
