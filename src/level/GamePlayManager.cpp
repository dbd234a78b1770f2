// GamePlayManager: the level set-up, the street bounds and the waves.
#include "level/GamePlayManager.h"

#include "audio/GiveMeTheMusic.h"
#include "audio/MakeNoise.h"
#include "camera/CamFollow.h"
#include "camera/CamShake.h"
#include "camera/CamSlowMotionDelay.h"
#include "config/Config.h"
#include "config/DataFunctions.h"
#include "controllers/EnemyControl.h"
#include "controllers/PlayerControl.h"
#include "fighter/CharacterControl.h"
#include "fighter/PowerUpScript.h"
#include "frontend/GlobalVariables.h"
#include "level/LevelDesignScript.h"
#include "level/PlayerBot.h"
#include "platform/app/Application.h"
#include "platform/app/GameOptions.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"
#include "platform/scenes/SceneManager.h"
#include "presentation/HUDScript.h"
#include "presentation/ColorEffectScript.h"
#include "presentation/HandPointer.h"
#include "level/GameOverScript.h"
#include "level/LevelCompletedScript.h"
#include "world/BreakableObj.h"
#include "world/LevelItems.h"
#include "world/Orange.h"
#include "services/AnalyticsManager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace game {

REGISTER_COMPONENT(GamePlayManager);

namespace {

// The share of a base value that is added for each level step, used by Grow and LevelOrangeTotal.
constexpr float k = Config::LevelValuesMultiplyer;
// A special-boss level's street never moves.
constexpr float kSpecialBossLeft = -4.5f;
constexpr float kSpecialBossRight = 5.5f;

// Where a side plane of the camera's view crosses the street line through p (p's depth and
// height): the visible edge at the player's depth. The plane's nearest point to p would lie well
// inside the picture (the side planes slant toward the camera), so enemies brought in just
// beyond it would appear out of nothing in view.
float EdgeAlongStreet(const engine::ViewPlane& plane, const engine::Vec3& p) {
  // A plane almost parallel to the street line would make the division below blow up, so its
  // nearest point is used instead.
  if (std::abs(plane.normal.z) < 1e-4f) return plane.ClosestPoint(p).z;
  // Solves the plane equation for z with x and y taken from p. With normal (0, 0, 1) and distance
  // 5 the result is -5.
  return -(plane.normal.x * p.x + plane.normal.y * p.y + plane.distance) / plane.normal.z;
}

// Switches the shadow along with the enemy. The shadow is reached through the enemy's fighter, so
// without one only the enemy object changes.
void SetShown(EnemyControl& enemy, bool shown) {
  enemy.GetObject().SetActive(shown);
  if (CharacterControl* fighter = enemy._characterControl.Get())
    if (engine::Object* shadow = fighter->_ShadowTransform.Get()) shadow->SetActive(shown);
}

}  // namespace

void GamePlayManager::DescribeFields(engine::FieldVisitor& visitor) {
  FIELD(_playerPrefab);
  FIELD(review);
}

// --- the level's values -------------------------------------------------------------------

float GamePlayManager::Grow(float m, float C, int s) {
  // Linear growth: the base m * C plus the share k of it for each step s. With a base of 100 and a
  // k of 0.1, three steps give 130. Zero steps give the base, and negative steps go below it.
  const float x = m * C;
  return x + (x * k) * static_cast<float>(s);
}

std::int32_t GamePlayManager::LevelOrangeTotal(float m, int level) {
  const float e = m * Config::LevelOrangeCount;
  // Base and growth are cut to whole numbers separately, so the sum can be one lower than cutting
  // once: 10.6 and 0.6 give 10 + 0 = 10, not 11. Level 1 has no growth part.
  return static_cast<std::int32_t>(e) + static_cast<std::int32_t>((e * k) * static_cast<float>(level - 1));
}

// Splits the total without losing an orange: the first total % count entries get one more. 10 over
// 4 gives 3, 3, 2, 2. A count of zero returns an empty list before the division.
std::vector<std::int32_t> GamePlayManager::OrangeShares(std::int32_t total, int count) {
  if (count <= 0) return {};
  std::vector<std::int32_t> shares(static_cast<std::size_t>(count), total / count);
  for (int i = 0; i < total % count; ++i) shares[static_cast<std::size_t>(i)] += 1;
  return shares;
}

// Decides how many pickups a share becomes and what each is worth. Up to the maximum, each pickup
// is worth one orange; above it the number of pickups stays at the maximum and their worth rises.
// With a maximum of 5, a share of 12 becomes 3, 3, 2, 2, 2. A negative share gives no pickups.
std::vector<std::int32_t> GamePlayManager::OrangePickups(std::int32_t share) {
  const std::int32_t most = Config::MaximumSpawnOrangeCount;
  if (share <= most) return std::vector<std::int32_t>(static_cast<std::size_t>(std::max(share, 0)), 1);
  std::vector<std::int32_t> pickups(static_cast<std::size_t>(most), share / most);
  for (int i = 0; i < share % most; ++i) pickups[static_cast<std::size_t>(i)] += 1;
  return pickups;
}

// Null without a design or when the index is outside the wave list, so callers must test it. The
// pointer leads into the _waves vector and is valid only as long as that vector is not resized.
Wave* GamePlayManager::CurrentWave() {
  LevelDesignScript* design = _levelDesignScript.Get();
  if (!design || _currentWaveInd < 0 || _currentWaveInd >= static_cast<int>(design->_waves.size())) return nullptr;
  return &design->_waves[static_cast<std::size_t>(_currentWaveInd)];
}

// Null until CreatePlayer has set _playerControl and its fighter. The set-up steps after
// CreatePlayer use the result without a test.
CharacterControl* GamePlayManager::PlayerFighter() const {
  PlayerControl* player = _playerControl.Get();
  return player ? player->_characterControl.Get() : nullptr;
}

// --- set-up ---------------------------------------------------------------------------------

void GamePlayManager::OnCreate() {
  // Set-up fails in two ways: SetUpLevel returns false after logging the reason, or a step throws
  // and the reason is logged here. Both set _setUpFailed, which OnStart and OnUpdate check before
  // they touch the design or the player.
  try {
    if (!SetUpLevel()) _setUpFailed = true;
  } catch (const std::exception& e) {
    FailSetUp(e.what());
  }
}

void GamePlayManager::FailSetUp(const std::string& why) {
  _setUpFailed = true;
  engine::Log::Error("level {}: {}; the level cannot be played", _currentLevel, why);
}

// The order matters: the design fixes the level number and street limits, the player must exist
// before the camera, display and enemies refer to it, and the wave enemies must exist before
// SetUpEnemies counts them. A false result leaves the later steps undone.
bool GamePlayManager::SetUpLevel() {
  engine::Scene& scene = GetScene();
  // 1. A steady 60 frames per second.
  if (auto* application = GetRuntime().Service<engine::Application>()) application->SetTargetFrameRate(60);
  // 2.
  _gameOver = _levelCompleted = _bossInTheScene = _clampCharacterPositions = false;
  // 3. The sound players beside this component, else the scene's.
  _makeNoise = GetObject().GetComponent<MakeNoise>();
  if (!_makeNoise) _makeNoise = scene.FindComponent<MakeNoise>(true);
  _giveMeTheMusic = GetObject().GetComponent<GiveMeTheMusic>();
  if (!_giveMeTheMusic) _giveMeTheMusic = scene.FindComponent<GiveMeTheMusic>(true);
  // 4. The scene's display pieces (the menus, power-up bar and vignette are found here as
  //    they join the scene).
  _hUDScript = scene.FindComponent<HUDScript>(true);
  _powerUpScript = scene.FindComponent<PowerUpScript>(true);
  if (PowerUpScript* bar = _powerUpScript.Get()) bar->_gamePlayManager = this;
  _gameOverScript = scene.FindComponent<GameOverScript>(true);
  _levelCompletedScript = scene.FindComponent<LevelCompletedScript>(true);
  _handPointer = scene.FindComponent<HandPointer>(true);
  if (HandPointer* hand = _handPointer.Get()) hand->SetSoundPlayer(_makeNoise.Get());
  _colorEffectScript = scene.FindComponent<ColorEffectScript>(true);
  if (ColorEffectScript* vignette = _colorEffectScript.Get()) {
    if (engine::Object* effect = vignette->_effectVignette.Get()) effect->SetActive(false);
    vignette->AwakeProc();
  }
  FindMenusAndEffects();
  // 5. and 6.
  _currentLevel = GlobalVariables::_level == 0 ? 1 : GlobalVariables::_level;
  // A design placed in the scene replaces _currentLevel, so everything that depends on the level
  // number comes after this.
  if (!LoadDesign()) return false;
  LoadStreet();
  LevelDesignScript& design = *_levelDesignScript;
  // The stored setting is limited to 0 to 3 because it is used directly as an index into Config's
  // difficulty tables.
  _diffucultyIndex = std::clamp(DataFunctions::GetIntData(Config::PP_Diffuculty), 0, 3);
  // 7. and 8.
  _up = design._up;
  _down = design._down;
  // These limits stay for the whole level, since OnUpdate skips the camera calculation when
  // _specialBossScene is set.
  if (design._specialBossScene) {
    _left = kSpecialBossLeft;
    _right = kSpecialBossRight;
    if (ColorEffectScript* vignette = _colorEffectScript.Get()) vignette->SpecialBossEffect();
  }
  // 9. to 11.
  if (!CreatePlayer()) return false;
  SetUpCamera();
  SetUpDisplay();
  // 12. to 18.
  CreateWaveEnemies();
  _currentWaveInd = 0;
  // Works on the EnemyControls found in the scene, so it has to run after the wave enemies were
  // created.
  SetUpEnemies();
  SetUpBreakableObjects();
  // 19. and 20.
  _totalOranges = DataFunctions::GetIntData(Config::PP_Orange_Count);
  _orangesSaved = _totalOranges;
  // Fills _stageBounds with the limits set so far. Clamping is still off at this point.
  SyncBounds();
  LevelItems& items = LevelItems::Of(scene);
  items._bounds = &_stageBounds;  // free weapons keep to the same street
  items._specialBossScene = design._specialBossScene;
  PlayerFighter()->_dontRun = false;
  engine::Log::Info("level {} ({}): {} waves, {} enemies, {} oranges", _currentLevel,
                    Config::Diffuculties[static_cast<std::size_t>(_diffucultyIndex)], design._waves.size(),
                    _allEnemieCount, _levelOrangeCount);
  return true;
}

// Takes the design from the scene if one is placed there, otherwise creates it from the resource
// with the level number in its path. Either one must pass its own check before set-up goes on.
bool GamePlayManager::LoadDesign() {
  engine::Scene& scene = GetScene();
  std::string file = "the scene's level design";
  if (LevelDesignScript* placed = scene.FindComponent<LevelDesignScript>(true)) {
    _levelDesignScript = placed;
    _currentLevel = placed->_level;
  } else {
    auto* resources = GetRuntime().Service<engine::Resources>();
    if (!resources) {
      FailSetUp("no resources to load the level design from");
      return false;
    }
    const std::string path = std::string(kLevelResourcePrefix) + std::to_string(_currentLevel);
    file = engine::Resources::FileName(path);
    engine::Object* instance = resources->Instantiate(scene, path);
    _levelDesignScript = instance->GetComponent<LevelDesignScript>();
    if (!_levelDesignScript) {
      FailSetUp(file + ": no LevelDesignScript on the design object");
      return false;
    }
  }
  auto* resources = GetRuntime().Service<engine::Resources>();
  // Without Resources the check still runs, with each enemy path it asks about answered as
  // Missing.
  const std::vector<std::string> problems =
      resources ? _levelDesignScript->Problems(*resources)
                : _levelDesignScript->Problems([](const std::string&) { return EnemyTemplate::Missing; });
  if (problems.empty()) return true;
  // The problems are joined into one message, so a single log entry lists them all.
  std::string why = file + ":";
  for (const std::string& problem : problems) why += "\n  " + problem;
  FailSetUp(why);
  return false;
}

void GamePlayManager::LoadStreet() {
  engine::Scene& scene = GetScene();
  auto* resources = GetRuntime().Service<engine::Resources>();
  if (!resources) return;
  const std::string path = std::string(kStreetResourcePrefix) + std::to_string(_currentLevel);
  if (!std::filesystem::is_regular_file(resources->FilePath(path))) return;  // the scene's own street stays
  // Created before the built-in street is removed, so a failed load leaves the level with a street
  // to stand on.
  engine::Object* street = resources->TryInstantiate(scene, path);
  if (!street) return;  // logged; the scene's own street stays
  // Off at once, so its ground and the built street's never stand in the same physics step.
  if (engine::Object* builtIn = scene.Find(std::string(kBuiltInStreet))) {
    builtIn->SetActive(false);
    builtIn->Destroy();
  }
}

// Creates the fighter and makes it _playerControl. The menu's choice overrides the _playerPrefab
// field, which serves when a level starts without the menu. On success both the player and its
// fighter are non-null, which the later set-up steps rely on.
bool GamePlayManager::CreatePlayer() {
  engine::Scene& scene = GetScene();
  if (!GlobalVariables::_player.empty()) _playerPrefab = GlobalVariables::_player;
  if (_playerPrefab.empty()) {
    FailSetUp("no fighter to play: the menu chose none and _playerPrefab is empty");
    return false;
  }
  auto* resources = GetRuntime().Service<engine::Resources>();
  engine::Object* object = resources ? resources->Instantiate(scene, _playerPrefab) : nullptr;
  PlayerControl* player = object ? object->GetComponent<PlayerControl>() : nullptr;
  if (!player) {
    FailSetUp(engine::Resources::FileName(_playerPrefab) + ": not a playable fighter (no PlayerControl)");
    return false;
  }
  _playerControl = player;
  player->AwakeProc();
  CharacterControl* fighter = player->_characterControl.Get();
  if (!fighter) {
    FailSetUp(engine::Resources::FileName(_playerPrefab) + ": the fighter has no CharacterControl");
    return false;
  }
  fighter->_gamePlayManager = this;
  // The fighter gets the address of _stageBounds, not a set of numbers: SyncBounds rewrites that
  // same object, so new limits need no further call.
  fighter->SetStageBounds(&_stageBounds);
  // Without a PlayerSpawnPos in the scene the fighter stays where its resource put it.
  if (engine::Object* spawn = scene.Find("PlayerSpawnPos")) object->SetPosition(spawn->Position());
  fighter->_stayInStage = true;
  // --bot: the self-playing player takes the controls.
  if (const auto* options = GetRuntime().Service<engine::GameOptions>(); options && options->bot)
    object->AddComponent<PlayerBot>();
  engine::Log::Debug("level {}: the player plays \"{}\"", _currentLevel, player->_name);
  AnalyticsManager::SendEventInfo(player->_name);
  return true;
}

void GamePlayManager::SetUpCamera() {
  engine::Scene& scene = GetScene();
  CharacterControl* fighter = PlayerFighter();
  _camFollow = scene.FindComponent<CamFollow>(true);
  if (CamFollow* follow = _camFollow.Get()) {
    // The camera rig starts at the fighter's position, so it need not travel there when the level
    // begins.
    follow->SetPosition(fighter->GetObject().Position());
    follow->_target = &fighter->GetObject();
    // Only the left limit is set here; SetWave sets the right one for each wave.
    follow->_minLeft = _levelDesignScript->_startPoint;
  }
  _camShake = scene.FindComponent<CamShake>(true);
  _camSlowMotionDelay = scene.FindComponent<CamSlowMotionDelay>(true);
}

void GamePlayManager::SetUpDisplay() {
  HUDScript* hud = _hUDScript.Get();
  PlayerControl& player = *_playerControl;
  CharacterControl& fighter = *PlayerFighter();
  // Reset ahead of the return below, so the count starts at zero in a scene without a HUD too.
  _collectedOranges = 0;
  if (!hud) return;
  hud->ChangePlayerNamePortrait(player._name, player._portrait);
  hud->ChangePlayerHealth(fighter._maximumHealth, fighter._currentHealth);
  hud->ChangeLevelName(_currentLevel);
  hud->ChangeLevelStatus(_levelCompletePercent);
  hud->ChangeCollectedOrangeText(0);
}

// Turns the resource paths of each wave into enemy objects, all during set-up. Still enemies get
// their designed position; wave and boss enemies wait at the origin until SpawnEnemy places them.
void GamePlayManager::CreateWaveEnemies() {
  engine::Scene& scene = GetScene();
  // Used without a test because CreatePlayer has already ended the set-up when Resources is
  // missing.
  auto& resources = *GetRuntime().Service<engine::Resources>();
  const auto create = [&](const std::string& path, const engine::Vec3& position) -> engine::Ref<EnemyControl> {
    engine::Object* object = resources.Instantiate(scene, path);
    EnemyControl* enemy = object->GetComponent<EnemyControl>();
    // Caught in OnCreate, which turns it into a failed set-up.
    if (!enemy) throw std::runtime_error(engine::Resources::FileName(path) + ": not an enemy (no EnemyControl)");
    object->SetPosition(position);
    return enemy;
  };
  for (Wave& wave : _levelDesignScript->_waves) {
    // The three lists are emptied first, so they hold just the enemies created here.
    wave._stillEnemies.clear();
    wave._waveEnemies.clear();
    wave._bossEnemies.clear();
    for (const StillEnemy& still : wave.stillEnemies) wave._stillEnemies.push_back(create(still._enemy, still._position));
    for (const std::string& path : wave.waweEnemies) wave._waveEnemies.push_back(create(path, engine::Vec3(0)));
    for (const std::string& path : wave.bossEnemies) wave._bossEnemies.push_back(create(path, engine::Vec3(0)));
  }
}

// Gives each enemy in the scene its oranges, its target, its stage limits and its stats, then
// leaves it hidden until BringIntoPlay. The stats grow with level and difficulty, and bosses,
// special bosses and ordinary enemies use different base values.
void GamePlayManager::SetUpEnemies() {
  LevelDesignScript& design = *_levelDesignScript;
  const std::vector<EnemyControl*> enemies = GetScene().FindComponents<EnemyControl>(true);
  const int n = static_cast<int>(enemies.size());
  _allEnemieCount = _currentEnemieCount = n;
  const float m = Config::DiffucultyMultiplayers[static_cast<std::size_t>(_diffucultyIndex)];
  const int level = _currentLevel;
  _levelOrangeCount = LevelOrangeTotal(m, level);
  // One share per enemy, in the same order as the enemies list, so index i below fits both.
  const std::vector<std::int32_t> shares = OrangeShares(_levelOrangeCount, n);
  const int bosses = static_cast<int>(std::count_if(enemies.begin(), enemies.end(), [](EnemyControl* e) { return e->_boss; }));
  CharacterControl* player = PlayerFighter();
  for (int i = 0; i < n; ++i) {
    EnemyControl& enemy = *enemies[static_cast<std::size_t>(i)];
    enemy._orangeCount = shares[static_cast<std::size_t>(i)];
    // 17.1 and 17.2
    enemy._playerCharacterControl = player;
    enemy.AwakeProc();
    CharacterControl* fighter = enemy._characterControl.Get();
    // Tested before the fighter is used below; the exception ends the set-up through OnCreate.
    if (!fighter) throw std::runtime_error("enemy \"" + enemy.GetObject().Name() + "\": no CharacterControl");
    fighter->_gamePlayManager = this;
    fighter->SetStageBounds(&_stageBounds);
    SetShown(enemy, false);
    // 17.3 the stats
    if (enemy._boss && design._specialBossScene) {
      // Growth is counted from level 4, so a special boss on level 4 has exactly the base values
      // and one on level 6 has two steps more.
      enemy._health = Grow(m, Config::SPBossHealth, level - 4);
      enemy._punchPower = enemy._kickPower = Grow(m, Config::SPBossPower, level - 4);
      enemy._weaponTecnique = Grow(m, Config::SPBossWeaponTeqnique, level - 4);
      enemy._seeDistance = 5;
      fighter->_stayInStage = true;
      enemy._canPickBanana = true;
    } else if (enemy._boss) {
      enemy._health = Grow(m, Config::BossHealth, level - 1);
      enemy._punchPower = enemy._kickPower = Grow(m, Config::BossPower, level - 1);
      enemy._weaponTecnique = Grow(m, Config::BossWeaponTeqnique, level - 1);
    } else {
      // On a normal level the grown health is a budget shared by the ordinary enemies: 1000 with
      // 12 enemies, 2 of them bosses, gives 100 each. The divisor is at least 1, because this
      // branch runs only for an enemy that is not a boss. On a special-boss level each enemy gets
      // the full value, counted from level 12.
      enemy._health = design._specialBossScene
                          ? Grow(m, Config::ArcadeLevelFixedEnemyHealth, level - 12)
                          : Grow(m, Config::EnemyLevelHealth, level - 1) / static_cast<float>(n - bosses);
      enemy._punchPower = enemy._kickPower = Grow(m, Config::EnemyPower, level - 1);
      enemy._weaponTecnique = Grow(m, Config::EnemyWeaponTeqnique, level - 1);
    }
    // 17.4 to 17.6
    enemy.SetValues();
    design._dropCreateDamage = Grow(m, Config::DropCrateDamage, level - 1);
    enemy._orangeCounts = OrangePickups(enemy._orangeCount);
    // One hidden pickup object is made per entry, not per orange, since an entry can be worth
    // several.
    PrepareOranges(static_cast<int>(enemy._orangeCounts.size()));
  }
}

// Gives each breakable object a random number of oranges. These come on top of _levelOrangeCount,
// which is shared out among the enemies only.
void GamePlayManager::SetUpBreakableObjects() {
  for (BreakableObj* object : GetScene().FindComponents<BreakableObj>(true)) {
    object->_orangeCount = GetRandom().Range(0, Config::MaximumSpawnOrangeCount);
    PrepareOranges(object->_orangeCount);
  }
}

// Creates pickups during set-up and keeps them inactive in _oranges. Repeated calls add to the
// list, so it ends up with the pickups for all enemies and breakable objects.
void GamePlayManager::PrepareOranges(int count) {
  engine::Scene& scene = GetScene();
  auto* resources = GetRuntime().Service<engine::Resources>();
  if (!resources) return;
  for (int i = 0; i < count; ++i) {
    engine::Object* object = resources->Instantiate(scene, "Orange");
    Orange* orange = object->GetComponent<Orange>();
    if (!orange) throw std::runtime_error(engine::Resources::FileName("Orange") + ": no Orange pickup on it");
    object->SetActive(false);
    _oranges.push_back(orange);
  }
}

// --- play -----------------------------------------------------------------------------------

void GamePlayManager::OnStart() {
  // After a failed set-up the design may be null, so neither the wave nor the timers may start.
  if (_setUpFailed) return;
  SetWave();
  LevelDesignScript& design = *_levelDesignScript;
  // A zero percentage starts no timer at all. Otherwise the first drop comes after one full
  // interval, not at once.
  if (design._dropPercent > 0)
    InvokeRepeating("DropCrate", design._dropCratefreqSecond, design._dropCratefreqSecond, [this] { DropCrate(); });
  // For the first half second the published bounds have clamping switched off, so characters are
  // not yet held to limits the camera may still be settling.
  Invoke("UnlockLeftRightCalculate", 0.5f, [this] { UnlockLeftRightCalculate(); });
}

// The limits are computed before SyncBounds copies them, so the published bounds belong to this
// frame's camera view.
void GamePlayManager::OnUpdate() {
  if (_setUpFailed) {
    LeaveBrokenLevel();
    return;
  }
  if (!_levelDesignScript->_specialBossScene) CalculateLeftRightBounds();
  CharacterControl* player = PlayerFighter();
  // With the end point at 30, a player at 28.5 is 1.5 away and switches the hand off. A player
  // already past the point gives a negative distance and counts too. Clearing the flag makes this
  // happen once per request.
  if (_checkPlayerInWave && player && _prewiusWaveEndPoint - player->GetObject().Position().z < 2) {
    _checkPlayerInWave = false;
    if (HandPointer* hand = _handPointer.Get()) hand->DeActivateHandPointer();
  }
  SyncBounds();
  AccountPlayerHealth();
}

void GamePlayManager::LeaveBrokenLevel() {
  // OnUpdate comes here every frame after a failed set-up, so the flag keeps the scene load or the
  // quit from being requested again.
  if (_leftBrokenLevel) return;
  _leftBrokenLevel = true;
  // Back to the menu when the game has one; otherwise the run ends with the message logged.
  auto* resources = GetRuntime().Service<engine::Resources>();
  auto* scenes = GetRuntime().Service<engine::SceneManager>();
  std::error_code ec;
  // The file is looked for first, so LoadScene is not tried when there is no menu. The error code
  // overload reports a file system problem as false instead of throwing.
  if (resources && scenes && std::filesystem::is_regular_file(resources->ContentRoot() / "scenes" / "Menu.json", ec) &&
      scenes->LoadScene("Menu"))
    return;
  if (auto* application = GetRuntime().Service<engine::Application>()) application->Quit(1);
}

void GamePlayManager::CalculateLeftRightBounds() {
  // Found once and kept: the search walks every object of the scene, a built street's too.
  engine::Camera* camera = _boundsCamera.Get();
  // The kept camera is dropped when it is gone, disabled or inactive in its hierarchy; the main
  // camera is then looked up again.
  if (!camera || !camera->IsEnabled() || !camera->GetObject().ActiveInHierarchy()) {
    camera = engine::Camera::Main(GetScene());
    _boundsCamera = camera;
  }
  CharacterControl* player = PlayerFighter();
  // Without a camera or player the previous limits stay in force.
  if (!camera || !player) return;
  const auto planes = camera->ViewVolumePlanes();
  const engine::Vec3 p = player->GetObject().Position();
  // Both edges are moved inward by the fighter's wall distance: edges at -6 and 6 with a distance
  // of 0.5 give limits of -5.5 and 5.5.
  _left = EdgeAlongStreet(planes[engine::Camera::Left], p) + player->_wallCheckDist;
  _right = EdgeAlongStreet(planes[engine::Camera::Right], p) - player->_wallCheckDist;
}

void GamePlayManager::UnlockLeftRightCalculate() {
  _clampCharacterPositions = true;
  // Published right away, so clamping does not wait for the next OnUpdate.
  SyncBounds();
}

// Assigns into the existing object, because fighters and level items hold its address. A change to
// _up, _down, _left, _right or the clamp flag reaches them only through this call.
void GamePlayManager::SyncBounds() { _stageBounds = StageBounds{_clampCharacterPositions, _up, _down, _left, _right}; }

// Adds up damage by comparing health from one frame to the next. Only drops count: 100, 80, 90, 70
// gives 20 + 20 = 40, and the healing between is not subtracted.
void GamePlayManager::AccountPlayerHealth() {
  CharacterControl* player = PlayerFighter();
  if (!player) return;
  // A negative last value means there is no earlier reading, so the first frame adds nothing.
  if (_lastPlayerHealth >= 0 && player->_currentHealth < _lastPlayerHealth)
    _damageTaken += _lastPlayerHealth - player->_currentHealth;
  _lastPlayerHealth = player->_currentHealth;
}

// Shows an enemy and enters it in _activeEnemies, whose size SpawnEnemy uses to decide how many
// more may come. An enemy shown any other way would be missing from that count.
void GamePlayManager::BringIntoPlay(EnemyControl& enemy) {
  SetShown(enemy, true);
  _activeEnemies.push_back(&enemy);
  ++_enemiesBroughtIn;
}

// Starts the current wave: music, the enemies that already stand in the street, and the camera's
// right limit. Does nothing when the index is past the last wave.
void GamePlayManager::SetWave() {
  LevelDesignScript& design = *_levelDesignScript;
  Wave* wave = CurrentWave();
  if (!wave) return;
  if (GiveMeTheMusic* music = _giveMeTheMusic.Get()) {
    CharacterControl* player = PlayerFighter();
    if (design._specialBossScene)
      music->PlayMusic("SPBoss");
    else if (!player || player->_powerUpSpeedMultiplyer == 1)
      music->PlayMusic("Game");
  }
  // Still enemies are all shown at once at their designed positions, without regard to the wave's
  // spawn limit.
  for (const engine::Ref<EnemyControl>& ref : wave->_stillEnemies) {
    EnemyControl* enemy = ref.Get();
    if (!enemy) continue;
    if (design._specialBossScene) enemy->_seeDistance = 5;
    BringIntoPlay(*enemy);
    GiveWeapon(*enemy);
  }
  // The camera cannot go beyond the end point of this wave until SetWave runs for another.
  if (CamFollow* follow = _camFollow.Get()) follow->_maxRight = wave->_endPoint;
}

// Brings random enemies from the given list into play and removes them from it, so the caller's
// list shrinks to those still to come. Either the whole list comes at once or the number depends
// on how many are already active.
void GamePlayManager::SpawnEnemy(std::vector<engine::Ref<EnemyControl>>& enemyControls) {
  Wave* wave = CurrentWave();
  if (!wave) return;
  engine::Random& random = GetRandom();
  int n = 0;
  if (_spawnSameTime) {
    n = static_cast<int>(enemyControls.size());
  } else {
    const int a = static_cast<int>(_activeEnemies.size());
    const int x = wave->_maxSpawnEnemyCount;
    if (a > x) return;
    // With a limit of 4 and 2 active, Range(1, 3) gives 1 or 2. When the limit is just reached one
    // more still comes, handled apart because Range(1, 1) would be an empty range. Above the limit
    // the method has already returned.
    const int room = a == x ? 1 : random.Range(1, x - a + 1);
    n = std::min(static_cast<int>(enemyControls.size()), room);
  }
  for (int i = 0; i < n && !enemyControls.empty(); ++i) {
    const auto pick = static_cast<std::size_t>(random.Range(0, static_cast<int>(enemyControls.size())));
    EnemyControl* enemy = enemyControls[pick].Get();
    // Erased before the null test, so an enemy that no longer exists leaves the list too; it uses
    // up one of the n turns.
    enemyControls.erase(enemyControls.begin() + static_cast<std::ptrdiff_t>(pick));
    if (!enemy) continue;
    // Placed before it is shown, so it does not appear at the origin where it was created.
    enemy->GetObject().SetPosition(FindEnemySpawnPoint());
    enemy->_seeDistance = 50;
    BringIntoPlay(*enemy);
    // A boss gets no random weapon here.
    if (!enemy->_boss) GiveWeapon(*enemy);
  }
}

// Picks a point beyond one street limit and flips _spawnLeft, so successive enemies come from
// alternating sides. With limits of -4.5 and 5.5 and an offset of 1, the points are 6.5 and -5.5.
// Depth and height are the player's, the same line on which the limits were measured.
engine::Vec3 GamePlayManager::FindEnemySpawnPoint() {
  const float d = GetRandom().Range(_randomSpawnOffset.x, _randomSpawnOffset.y);
  const bool s = _spawnLeft;
  _spawnLeft = !s;
  const float z = s ? _right + d : _left - d;
  CharacterControl* player = PlayerFighter();
  const engine::Vec3 p = player ? player->GetObject().Position() : engine::Vec3(0);
  return engine::Vec3(p.x, p.y, z);
}

void GamePlayManager::GiveWeapon(EnemyControl& enemyControl) {
  CharacterControl* fighter = enemyControl._characterControl.Get();
  if (!fighter) return;
  // A weapon in any hand slot rules out a gift, so one set on the enemy beforehand is kept.
  if (fighter->_leftHandWeapon != 0 || fighter->_rightHandWeapon != 0 || fighter->_bothtHandWeapon != 0) return;
  // The type needs its namespace here because inside the class the plain name means this method.
  const std::vector<game::GiveWeapon>& gifts = _levelDesignScript->_giveWeapons;
  if (gifts.empty()) return;
  engine::Random& random = GetRandom();
  const game::GiveWeapon& gift = gifts[static_cast<std::size_t>(random.Range(0, static_cast<int>(gifts.size())))];
  // The draw runs from 0 to 99, so 30 percent succeeds for 0 to 29, 0 never and 100 always. Only
  // the one gift picked above is tried: two gifts of 50 percent give a weapon half the time, not
  // more.
  if (random.Range(0, 100) < gift._percent) {
    fighter->_rightHandWeapon = gift._weapon;
    fighter->AlreadyHasWeapon();  // the weapon code creates it and puts it into the hand
  }
}

}  // namespace game
