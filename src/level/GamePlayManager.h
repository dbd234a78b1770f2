// GamePlayManager: the level manager, one per gameplay scene ("Level"). At creation it builds the
// level from its design — the player from the chosen fighter, every enemy of every wave up
// front and hidden, their stats for the difficulty and level, the oranges they carry — and it
// then keeps the street's bounds in step with the camera and brings the waves into play: still
// enemies at the wave's start, further enemies from beyond the edges of the view a few at a
// time, the bosses last, all at once.
//
// It is also the hub of the scene: fighters, weapons and pickups reach the display, the camera,
// the sound players, the street bounds and the weapon and banana lists through it.
//
// Life cycle:
//   OnCreate      the level set-up (SetUpLevel), in its fixed order
//   OnStart       the start of play: the first wave, the crate timer, the clamp after 0.5 s
//   OnUpdate      the street bounds follow the camera; the walk-on prompt goes once reached
// The outcome operations (deaths, pickups, revive, crates) live in GamePlayManagerOutcomes.cpp.
#pragma once

#include "fighter/StageBounds.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/time/Random.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Camera;
class Object;
}

namespace game {

class CamFollow;
class CamShake;
class CamSlowMotionDelay;
class CharacterControl;
class ColorEffectScript;
class EnemyControl;
class GameOverScript;
class GamePlayMenu;
class GiveMeTheMusic;
class HUDScript;
class HandPointer;
class LevelCompletedScript;
class LevelDesignScript;
class MakeNoise;
class Orange;
class PlayerControl;
class PowerUpScript;
struct Wave;

class GamePlayManager : public engine::Component {
public:
  COMPONENT_TYPE(GamePlayManager)
  void DescribeFields(engine::FieldVisitor& visitor) override;

  void OnCreate() override;  // the level set-up
  void OnStart() override;   // the start of play
  void OnUpdate() override;  // bounds and the walk-on prompt

  // --- set-up, bounds and waves (GamePlayManager.cpp) ---
  void CalculateLeftRightBounds();  // _left/_right: the camera's view at the player's depth
  void UnlockLeftRightCalculate();  // fighters are clamped to the bounds from now on
  void SetWave();                   // brings wave _currentWaveInd into play
  // Brings enemies of `enemyControls` (the current wave's _waveEnemies or _bossEnemies) into
  // play from beyond the edges: all at once with _spawnSameTime, else a few, so that no more
  // than the wave's _maxSpawnEnemyCount are in play.
  void SpawnEnemy(std::vector<engine::Ref<EnemyControl>>& enemyControls);
  engine::Vec3 FindEnemySpawnPoint();  // beyond the left and right edges in turn
  void GiveWeapon(EnemyControl& enemyControl);  // a weapon gift by chance

  // --- outcomes (GamePlayManagerOutcomes.cpp) -----------------------------------------------
  // Set-up step 4: the scene's in-level menus, which get this level manager.
  void FindMenusAndEffects();
  // An enemy's death, once per enemy: its oranges fall, progress, the waves move on, the
  // bosses come, and after the last enemy of the last wave the level is won.
  void EnemyDie(EnemyControl& enemyControl);
  // 1.5 s after a wave's bosses came in: the boss framing and, unless powered up, the boss track.
  void BossMusic();
  // The follow camera back to the framing of play after a close-up or the powered framing:
  // the boss framing while a boss is in play, else the normal one.
  void RestoreFraming();
  // The player's death: the game-over screen 2.5 s later.
  void PlayerDie();
  // The game-over screen, after the oranges are saved.
  void GameOver();
  // The level-completed screen, after the oranges and the opened level are saved.
  void LevelCompLeted();
  // Back to play after a game over (for oranges, paid by the menu, or a watched video).
  void RevivePlayer();
  // The oranges of this level once more, after a watched video; once per level.
  void DoubleOranges();
  // Pickups report here: an orange the player took, a banana created, taken by the player or
  // by an enemy (which gets the percent it is given).
  void PickOrange(Orange& orange);
  void BananaSpawned(engine::Object& bananaT);
  void PickBanana(float percent, engine::Object& bananaT);
  void EnemyPickedBanana(EnemyControl& enemyControl, float percent, engine::Object& bananaT);
  // One tick of the falling crates (a repeating timed call while the level runs): decides
  // whether a crate falls, then DropFallingCrate makes it fall.
  void DropCrate();
  // A crate from "Crate" falls from the sky over the street (GamePlayManagerCrate.cpp).
  void DropFallingCrate();
  // How the run went: "completed", "gameover", or "running" while the level goes on.
  std::string Outcome() const;
  bool _gameOverScreen = false;   // the game-over screen is up (no revive since)
  bool _orangesDoubled = false;   // the doubling is used (once per level)
  std::int32_t _orangesSaved = 0;  // the total last written to the store by an outcome
  bool _lastSaveFailed = false;    // the latest outcome's save did not reach the disk
  bool _levelWon = false;          // the last enemy fell: nothing can turn it into a game over
  static constexpr float kOrangeLift = 0.5f;  // oranges pop out of the body, not out of the street
  // The pickups' scatter draws: their own generator, so the fight's draws do not depend on how
  // many oranges and bananas fall (a seeded fight stays the same when the loot changes).
  engine::Random _pickupRandom{0x0a4a3e5};
  // --- end of outcomes  // --- end of outcomes ----------------------------------------------------------------------

  // The level's values for difficulty multiplier m: x + (x * k) * s with x = m * C.
  static float Grow(float m, float C, int s);
  // The oranges a level's enemies carry: trunc(e) + trunc((e * k) * (L - 1)), e = m * 20.
  static std::int32_t LevelOrangeTotal(float m, int level);
  // `total` shared among `count` enemies in order: total / count each, the first
  // (total mod count) one more.
  static std::vector<std::int32_t> OrangeShares(std::int32_t total, int count);
  // The pickups one enemy with `share` oranges leaves: at most MaximumSpawnOrangeCount of them.
  static std::vector<std::int32_t> OrangePickups(std::int32_t share);
  // The current wave, or null when the design has none.
  Wave* CurrentWave();
  CharacterControl* PlayerFighter() const;
  const StageBounds& Bounds() const { return _stageBounds; }  // what the fighters' clamp reads
  // The difficulty index in play (the stored "DIFF", kept within 0..3) and its multiplier.
  int DifficultyIndex() const { return _diffucultyIndex; }

  // Fields, in declaration order.
  std::string _playerPrefab;                        // the player's template when the menu handed none
  std::int32_t _currentLevel = 0;                   // 1-based number of the level being played
  engine::Ref<PlayerControl> _playerControl;        // the player
  std::vector<engine::Ref<EnemyControl>> _activeEnemies;  // in play and alive
  // The weapon lists (every weapon still in the level, the ones fighters may take) are the
  // weapons' own scene system, LevelItems::Of(scene); the set-up hands it the street bounds.
  std::vector<engine::Ref<Orange>> _oranges;              // the pool of hidden orange pickups
  std::int32_t _currentWaveInd = 0;                 // the wave in play
  bool _gameOver = false;                           // player dead or last enemy down
  bool _secondChanceUsed = false;                   // the level's one revive is used
  bool _levelCompleted = false;                     // the level-completed screen was reached
  float _levelCompletePercent = 0;                  // share of the level's enemies defeated, 0..100
  std::int32_t _allEnemieCount = 0;                 // enemies in the level
  std::int32_t _currentEnemieCount = 0;             // enemies not yet defeated
  std::int32_t _totalOranges = 0;                   // the player's oranges, this level's included
  std::int32_t _levelOrangeCount = 0;               // oranges the level's enemies carry
  std::int32_t _collectedOranges = 0;               // oranges picked up in this level
  engine::Ref<LevelDesignScript> _levelDesignScript;  // the level's design
  engine::Ref<engine::Camera> _boundsCamera;          // the main camera the bounds follow
  engine::Ref<GamePlayMenu> _gamePlayMenu;            // in-level menus
  engine::Ref<HUDScript> _hUDScript;                  // in-level display
  engine::Ref<PowerUpScript> _powerUpScript;          // power-up bar
  engine::Ref<GameOverScript> _gameOverScript;        // game-over screen filler
  engine::Ref<LevelCompletedScript> _levelCompletedScript;  // level-completed screen filler
  engine::Ref<HandPointer> _handPointer;              // walk-on prompt
  engine::Ref<CamFollow> _camFollow;                  // follow camera
  engine::Ref<CamShake> _camShake;                    // camera shake
  engine::Ref<CamSlowMotionDelay> _camSlowMotionDelay;  // slow motion
  engine::Ref<ColorEffectScript> _colorEffectScript;  // screen vignette
  engine::Ref<GiveMeTheMusic> _giveMeTheMusic;        // music player
  engine::Ref<MakeNoise> _makeNoise;                  // sound-effect player
  float _up = 0;                                    // depth bounds: _up <= x <= _down
  float _down = 0;
  float _left = 0;                                  // street bounds along z, from the camera's view
  float _right = 0;
  bool _bossInTheScene = false;                     // the current wave's bosses are in play
  bool _checkPlayerInWave = false;                  // the walk-on prompt waits for the player
  float _prewiusWaveEndPoint = 0;                   // _endPoint of the wave just cleared
  engine::Vec2 _randomSpawnOffset{0};               // least, greatest distance beyond the bound
  bool _spawnSameTime = false;                      // bring the whole list in at once (bosses)
  bool _spawnLeft = false;                          // side toggle of the spawn points
  engine::Ref<engine::Object> review;               // the review prompt
  std::int32_t playtime = 0;                        // copy of the completed-levels counter
  bool _clampCharacterPositions = false;            // fighters are clamped to the bounds
  std::vector<engine::Ref<engine::Object>> _bananaTransform;  // bananas lying in the level

  // Run statistics (the run report).
  std::int32_t _enemiesBroughtIn = 0;  // enemies that came into play
  std::int32_t _enemiesDefeated = 0;   // enemies that died
  float _damageTaken = 0;              // health the player lost, all blows together
  bool _setUpFailed = false;           // the design could not be used; nothing was built

  // Where the design templates live: level 7 is "Levels/Level7".
  static constexpr std::string_view kLevelResourcePrefix = "Levels/Level";
  // Where the built streets live: level 7's is "streets/Street7". A scene's own street, kept
  // for levels without one, is the scene object named kBuiltInStreet.
  static constexpr std::string_view kStreetResourcePrefix = "streets/Street";
  static constexpr std::string_view kBuiltInStreet = "Built-in Street";

private:
  bool SaveOranges(const char* moment);  // "OC"; false (logged) when it did not reach the disk
  void EndRunIfAsked();                  // --until-end: the run ends with the level
  bool SetUpLevel();                      // the set-up steps; false when the design is unusable
  bool LoadDesign();                      // the design in the scene, or "Levels/Level" + number
  void LoadStreet();                      // the level's street in place of the scene's own
  void FailSetUp(const std::string& why);  // reports the fault; the first frame leaves the level
  void LeaveBrokenLevel();                 // to the menu, or the run ends with exit code 1
  bool CreatePlayer();
  void SetUpCamera();
  void SetUpDisplay();
  void CreateWaveEnemies();
  void SetUpEnemies();
  void SetUpBreakableObjects();
  void PrepareOranges(int count);  // hidden pickups into _oranges
  void BringIntoPlay(EnemyControl& enemy);  // switched on, shown, in _activeEnemies
  void SyncBounds();               // copies the bounds into what the fighters read
  void AccountPlayerHealth();      // run statistics: the player's health lost this frame

  StageBounds _stageBounds;  // the fighters' copy of the bounds, refreshed every frame
  int _diffucultyIndex = 0;
  float _lastPlayerHealth = -1;  // for the run statistics; -1 before the first frame
  bool _leftBrokenLevel = false;
};

}  // namespace game
