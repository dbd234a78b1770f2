// GamePlayManager: the outcomes of the level — an enemy's death (its oranges, the progress, the
// waves moving on, the bosses, the win), the player's death and the game over, the revive, the
// doubling of the oranges, the pickups, the crate tick, and what each of them saves.
//
// Saves come first: every result is in the store before the screen that shows it appears, and
// a save that fails is shown on that screen and logged, never passed off as done.
#include "level/GamePlayManager.h"

#include "audio/GiveMeTheMusic.h"
#include "audio/MakeNoise.h"
#include "camera/CamFollow.h"
#include "camera/CamSlowMotionDelay.h"
#include "config/Config.h"
#include "config/DataFunctions.h"
#include "controllers/EnemyControl.h"
#include "controllers/PlayerControl.h"
#include "fighter/CharacterControl.h"
#include "fighter/PowerUpScript.h"
#include "level/GameOverScript.h"
#include "level/GamePlayMenu.h"
#include "level/LevelCompletedScript.h"
#include "level/LevelDesignScript.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PlainPreferences.h"
#include "presentation/ColorEffectScript.h"
#include "presentation/HUDScript.h"
#include "presentation/HandPointer.h"
#include "services/ReviewMilestones.h"
#include "services/Vidras.h"
#include "world/Orange.h"

#include <algorithm>

namespace game {

namespace {

// Matches by object identity, not by value, so it takes out every entry for this enemy and leaves
// the list as it is when the enemy isn't in it. EnemyDie relies on that: it calls this on the
// still list for each death, also for enemies that were never still ones.
void Remove(std::vector<engine::Ref<EnemyControl>>& list, EnemyControl& enemy) {
  std::erase_if(list, [&](const engine::Ref<EnemyControl>& e) { return e.Get() == &enemy; });
}

// The names under which timed calls are scheduled and cancelled. Invoke and CancelInvoke must be
// given the same name, or a pending game over outlives the win that should stop it.
constexpr const char* kGameOver = "GameOver";
constexpr const char* kLevelCompLeted = "LevelCompLeted";
constexpr const char* kBossMusic = "BossMusic";
constexpr const char* kDropCrate = "DropCrate";

}  // namespace

void GamePlayManager::FindMenusAndEffects() {
  // The result-screen fillers and the vignette are found just before this (set-up step 4).
  _gamePlayMenu = GetScene().FindComponent<GamePlayMenu>(true);
  // The menu gets its way back to this manager here. A scene without the menu is tolerated, which
  // is why the outcomes below test each of these references before use.
  if (GamePlayMenu* menu = _gamePlayMenu.Get()) menu->_gamePlayManager = this;
  if (!_gamePlayMenu || !_gameOverScript || !_levelCompletedScript)
    engine::Log::Warn("level: the scene lacks its menus (GamePlayMenu, GameOverScript, LevelCompletedScript); "
                      "the level's end shows no screen");
}

// --- deaths and the waves ---------------------------------------------------------------------

void GamePlayManager::EnemyDie(EnemyControl& enemyControl) {
  ++_enemiesDefeated;
  CharacterControl* fighter = enemyControl._characterControl.Get();
  // 1. Its oranges pop out of it, taken from the front of the pool.
  const engine::Vec3 at = (fighter ? fighter->GetObject().Position() : enemyControl.GetObject().Position()) +
                          engine::Vec3(0, kOrangeLift, 0);
  for (const std::int32_t count : enemyControl._orangeCounts) {
    // Pickups destroyed meanwhile leave empty references in the pool. They are purged on every
    // pass because the front entry is dereferenced right after the empty check.
    std::erase_if(_oranges, [](const engine::Ref<Orange>& o) { return !o.Get(); });
    if (_oranges.empty()) {
      engine::Log::WarnOnce("level.OrangePoolEmpty", "level: the orange pool is empty; an enemy's oranges are lost");
      break;
    }
    Orange& orange = *_oranges.front();
    orange.Spawn(at);
    orange._orangeCount = count;
    _oranges.erase(_oranges.begin());
  }
  enemyControl._orangeCounts.clear();  // a second report of the same death drops nothing more
  // 2. Progress.
  _currentEnemieCount = std::max(0, _currentEnemieCount - 1);
  // With 8 enemies in the level and 5 left this gives (1 - 5/8) * 100 = 37.5. The casts matter:
  // integer division would make 5/8 zero and report 100 % at the first death. A level without
  // enemies counts as complete instead of dividing by zero.
  _levelCompletePercent =
      _allEnemieCount > 0 ? (1.0f - static_cast<float>(_currentEnemieCount) / static_cast<float>(_allEnemieCount)) * 100.0f
                          : 100.0f;
  if (HUDScript* hud = _hUDScript.Get()) hud->ChangeLevelStatus(_levelCompletePercent);
  // 3.
  Remove(_activeEnemies, enemyControl);
  if (fighter)
    if (engine::Object* shadow = fighter->_ShadowTransform.Get()) shadow->SetActive(false);
  // 4. to 9.
  Wave* wave = CurrentWave();
  // Without a wave, or once the level is won, a death still drops its oranges and counts as
  // progress, but moves no wave on and cannot schedule the win again.
  if (!wave || _levelWon) return;
  Remove(wave->_stillEnemies, enemyControl);
  // The wave's still enemies gate everything after them: while one stands, no further enemy, boss
  // or wave comes in.
  if (!wave->_stillEnemies.empty()) return;
  if (!wave->_waveEnemies.empty()) {
    // SpawnEnemy takes its manner from these fields, so they are set before the call: here a few
    // at a time, 2 to 5 beyond the bound.
    _bossInTheScene = false;
    _spawnSameTime = false;
    _randomSpawnOffset = engine::Vec2(2, 5);
    SpawnEnemy(wave->_waveEnemies);
    return;
  }
  // Nobody is left to bring in, but others may still be fighting, and only the last of them opens
  // the way to the bosses or the next wave. The dead enemy has to be out of _activeEnemies by now,
  // or this test would hold the level up for good.
  if (!_activeEnemies.empty()) return;
  if (!wave->_bossEnemies.empty()) {
    // The flag is tested before it is set, so a further death that gets here while bosses are
    // still listed doesn't schedule the music and framing a second time.
    if (!_bossInTheScene) Invoke(kBossMusic, 1.5f, [this] { BossMusic(); });
    _bossInTheScene = true;
    _spawnSameTime = true;
    _randomSpawnOffset = engine::Vec2(7, 10);
    SpawnEnemy(wave->_bossEnemies);
    return;
  }
  // With three waves, indices 0 and 1 move on and index 2 falls through to the win. The cast keeps
  // the subtraction signed; an unsigned size of 0 minus 1 would wrap to a huge number.
  if (_currentWaveInd < static_cast<int>(_levelDesignScript->_waves.size()) - 1) {
    // Read before the index moves on, since SetWave works on the new wave and this end point
    // belongs to the one just cleared.
    _prewiusWaveEndPoint = wave->_endPoint;
    if (HandPointer* hand = _handPointer.Get()) hand->ActivateHandPointer();
    _checkPlayerInWave = true;
    ++_currentWaveInd;
    SetWave();
    return;
  }
  // 10. The last wave is cleared: the level is won, even if the player went down meanwhile.
  _levelWon = true;
  _gameOver = true;
  // A player who fell shortly before the last enemy has a game over pending. Dropping it here
  // makes the win stand; _levelWon keeps PlayerDie from scheduling another.
  CancelInvoke(kGameOver);
  if (CamFollow* follow = _camFollow.Get()) follow->Reset();
  if (CamSlowMotionDelay* slowMotion = _camSlowMotionDelay.Get()) slowMotion->StartSlowMotionDelay(1.5f);
  CancelInvoke(kLevelCompLeted);
  Invoke(kLevelCompLeted, 3.0f, [this] { LevelCompLeted(); });
  engine::Log::Info("level {}: every wave is beaten", _currentLevel);
}

void GamePlayManager::RestoreFraming() {
  CamFollow* camera = _camFollow.Get();
  if (!camera) return;
  if (_bossInTheScene)
    camera->BossEffect();
  else
    camera->Reset();
}

void GamePlayManager::BossMusic() {
  if (CamFollow* follow = _camFollow.Get()) follow->BossEffect();
  const CharacterControl* player = PlayerFighter();
  // The boss framing is already applied at this point; a powered-up player, whose speed multiplier
  // differs from 1, only keeps the current music.
  if (player && player->_powerUpSpeedMultiplyer != 1) return;
  if (GiveMeTheMusic* music = _giveMeTheMusic.Get()) music->PlayMusic("Boss");
}

void GamePlayManager::PlayerDie() {
  if (_levelWon) {
    engine::Log::Info("level {}: the player went down after the last enemy; the level is still won", _currentLevel);
    return;
  }
  _gameOver = true;
  if (CamFollow* follow = _camFollow.Get()) follow->Reset();
  // Cancelling first leaves a single game over pending, timed from the latest report of the death.
  CancelInvoke(kGameOver);
  Invoke(kGameOver, 2.5f, [this] { GameOver(); });
  engine::Log::Info("level {}: the player is down", _currentLevel);
}

void GamePlayManager::EndRunIfAsked() {
  auto* application = GetRuntime().Service<engine::Application>();
  if (application && application->RunsUntilEnd()) application->Quit();
}

// Writes the whole total, not an increment, so saving twice never counts oranges twice and a later
// successful save makes up for a failed one. On failure _orangesSaved keeps the last amount that
// was really written.
bool GamePlayManager::SaveOranges(const char* moment) {
  const bool saved = DataFunctions::SaveData(Config::PP_Orange_Count, _totalOranges);
  if (saved)
    _orangesSaved = _totalOranges;
  else
    engine::Log::Error("level {}: {}: the {} oranges could not be saved", _currentLevel, moment, _totalOranges);
  return saved;
}

void GamePlayManager::GameOver() {
  // 1. The oranges first, so the screen shows what is kept.
  const bool saved = SaveOranges("game over");
  _lastSaveFailed = !saved;
  _gameOverScreen = true;
  // 2. and 3.
  if (GameOverScript* screen = _gameOverScript.Get()) {
    // The last value is halved in integers: 25 oranges in the level give 12.
    screen->FillValues(_levelCompletePercent, _collectedOranges, _totalOranges, _secondChanceUsed, _levelOrangeCount / 2);
    screen->ShowSaveProblem(!saved);
  }
  if (GamePlayMenu* menu = _gamePlayMenu.Get()) menu->GameOverMenu();
  // 4. to 7.
  if (ColorEffectScript* effects = _colorEffectScript.Get()) effects->DisableEffect();
  if (PowerUpScript* bar = _powerUpScript.Get()) bar->ResetUI();
  if (GiveMeTheMusic* music = _giveMeTheMusic.Get()) music->PlayMusic("GameOver");
  // The crate tick stops with the game over; RevivePlayer starts it again.
  CancelInvoke(kDropCrate);
  if (Vidras* ads = GetScene().FindComponent<Vidras>()) ads->ShowAds();
  engine::Log::Info("level {}: game over at {:.1f} %, {} oranges picked up", _currentLevel, _levelCompletePercent,
                    _collectedOranges);
  EndRunIfAsked();
}

void GamePlayManager::LevelCompLeted() {
  // A second call would save, play the music and raise the review counter again.
  if (_levelCompleted) return;
  // 1. to 3. The oranges and the opened level, before the screen shows them.
  bool saved = SaveOranges("level completed");
  _levelCompleted = true;
  LevelCompletedScript* screen = _levelCompletedScript.Get();
  // A false result is treated as a failed save, so the screen reports a problem even when the
  // oranges themselves were stored.
  if (screen && !screen->CheckNextLevelExists(_currentLevel)) saved = false;
  _lastSaveFailed = !saved;
  // 4. and 5.
  if (screen) {
    // The second value is the doubled share, still 0 here; DoubleOranges fills the screen again
    // with the collected amount in its place.
    screen->FillValues(_collectedOranges, 0, _totalOranges);
    screen->ShowSaveProblem(!saved);
  }
  if (GamePlayMenu* menu = _gamePlayMenu.Get()) menu->LevelCompletedMenu();
  // 6. to 8.
  if (ColorEffectScript* effects = _colorEffectScript.Get()) effects->DisableEffect();
  if (PowerUpScript* bar = _powerUpScript.Get()) bar->ResetUI();
  if (GiveMeTheMusic* music = _giveMeTheMusic.Get()) music->PlayMusic("GameOver");
  CancelInvoke(kDropCrate);
  // 9. The completed-levels counter of the review prompt.
  if (auto* preferences = GetRuntime().Service<engine::PlainPreferences>())
    playtime = ReviewMilestones::Count(*preferences, review.Get());
  engine::Log::Info("level {}: completed, {} oranges picked up, {} in all", _currentLevel, _collectedOranges, _totalOranges);
  EndRunIfAsked();
}

// --- revive and doubling ----------------------------------------------------------------------

void GamePlayManager::RevivePlayer() {
  // All three conditions protect the outcome: there must be a game-over screen to leave, the one
  // revive must be unused, and a won level must not go back into play.
  if (!_gameOverScreen || _secondChanceUsed || _levelWon) {
    engine::Log::Warn("level {}: a revive outside the game-over screen (or a second one) is refused", _currentLevel);
    return;
  }
  // 1. to 3.
  _gameOver = false;
  _secondChanceUsed = true;
  _gameOverScreen = false;
  if (PlayerControl* player = _playerControl.Get()) player->Reset();
  if (GamePlayMenu* menu = _gamePlayMenu.Get()) menu->HUDMenu();
  // 4. The crates again.
  const LevelDesignScript& design = *_levelDesignScript;
  // The first crate tick comes one full interval after the revive, not at once.
  if (design._dropPercent > 0)
    InvokeRepeating(kDropCrate, design._dropCratefreqSecond, design._dropCratefreqSecond, [this] { DropCrate(); });
  // 5. The music of the moment.
  GiveMeTheMusic* music = _giveMeTheMusic.Get();
  CamFollow* follow = _camFollow.Get();
  // A special boss scene only gets its own track; the camera framing is left alone.
  if (design._specialBossScene) {
    if (music) music->PlayMusic("SPBoss");
  } else if (_bossInTheScene) {
    if (follow) follow->BossEffect();
    if (music) music->PlayMusic("Boss");
  } else {
    if (follow) follow->Reset();
    if (music) music->PlayMusic("Game");
  }
  engine::Log::Info("level {}: the player is revived", _currentLevel);
}

void GamePlayManager::DoubleOranges() {
  if (!_levelCompleted || _orangesDoubled) {
    engine::Log::Warn("level {}: the oranges can be doubled once, on the level-completed screen", _currentLevel);
    return;
  }
  // Set before the save, so a failed write doesn't open the way to doubling twice.
  _orangesDoubled = true;
  // The total already holds this level's oranges once. With 30 collected and a total of 130, it
  // becomes 160, while _collectedOranges stays at 30.
  _totalOranges += _collectedOranges;
  const bool saved = SaveOranges("oranges doubled");
  _lastSaveFailed = !saved;
  if (LevelCompletedScript* screen = _levelCompletedScript.Get()) {
    screen->FillValues(_collectedOranges, _collectedOranges, _totalOranges);
    screen->ShowSaveProblem(!saved);
  }
  if (MakeNoise* noise = _makeNoise.Get()) noise->PlaySFX("Pick");
}

// --- pickups ------------------------------------------------------------------------------------

void GamePlayManager::PickOrange(Orange& orange) {
  // EnemyDie takes an orange out of the pool as it drops it, so this normally finds nothing; it
  // keeps a collected orange from being handed out again if it was still listed.
  std::erase_if(_oranges, [&](const engine::Ref<Orange>& o) { return o.Get() == &orange; });
  _collectedOranges += orange._orangeCount;
  // Counted in memory only; the store gets the new total at the next outcome that saves.
  _totalOranges += orange._orangeCount;
  if (HUDScript* hud = _hUDScript.Get()) hud->ChangeCollectedOrangeText(_collectedOranges);
  if (MakeNoise* noise = _makeNoise.Get()) noise->PlaySFX("Pick");
}

void GamePlayManager::BananaSpawned(engine::Object& bananaT) { _bananaTransform.push_back(&bananaT); }

namespace {
// The percentage is of the fighter's maximum, not of the current health: a maximum of 200 and 25
// percent pass 50 to SetHealth. Without a fighter nothing happens.
void Heal(CharacterControl* fighter, float percent) {
  if (fighter) fighter->SetHealth(fighter->_maximumHealth * percent / 100);
}
}  // namespace

void GamePlayManager::PickBanana(float percent, engine::Object& bananaT) {
  Heal(PlayerFighter(), percent);
  if (MakeNoise* noise = _makeNoise.Get()) noise->PlaySFX("Pick");
  std::erase_if(_bananaTransform, [&](const engine::Ref<engine::Object>& b) { return b.Get() == &bananaT; });
}

void GamePlayManager::EnemyPickedBanana(EnemyControl& enemyControl, float percent, engine::Object& bananaT) {
  Heal(enemyControl._characterControl.Get(), percent);
  if (MakeNoise* noise = _makeNoise.Get()) noise->PlaySFX("Pick");
  std::erase_if(_bananaTransform, [&](const engine::Ref<engine::Object>& b) { return b.Get() == &bananaT; });
}

// --- crates and the run's outcome ---------------------------------------------------------------

void GamePlayManager::DropCrate() {
  const LevelDesignScript* design = _levelDesignScript.Get();
  const PlayerControl* player = _playerControl.Get();
  // The timer keeps ticking through pauses and while the player waits for input; those ticks are
  // just skipped. They return before the random draw, so they use up none of the generator's
  // numbers.
  if (!design || design->_dropPercent <= 0 || _gameOver || !(GetTime().TimeScale() > 0) || (player && player->_waitForInput))
    return;
  // With _dropPercent at 30, a draw of 29 drops a crate and a draw of 30 doesn't.
  if (GetRandom().Range(0, 100) >= design->_dropPercent) return;
  DropFallingCrate();
}

std::string GamePlayManager::Outcome() const {
  // Completed is tested first, so it wins if the game-over flag is set too. Between the last
  // enemy's fall and the completed screen the answer is still "running", and a revive brings
  // "gameover" back to "running".
  if (_levelCompleted) return "completed";
  if (_gameOverScreen) return "gameover";
  return "running";
}

}  // namespace game
