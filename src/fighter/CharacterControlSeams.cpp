// CharacterControl: hooks the fighter calls at fixed points whose work belongs to the level,
// camera and powered-mode code; the calls are already where the game needs them
// (docs/fighter.md lists who fills which).
#include "fighter/CharacterControl.h"

#include "camera/CamShake.h"
#include "camera/CamSlowMotionDelay.h"
#include "config/GameSettings.h"
#include "controllers/EnemyControl.h"
#include "level/GamePlayManager.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/input/VirtualControls.h"
#include "presentation/Flicker.h"
#include "presentation/HUDScript.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace game {

// Camera: the knock-down landing shakes the level camera.
void CharacterControl::ShakeCamera(float strength) {
  engine::Log::Debug("fighter \"{}\": camera shake {}", GetObject().Name(), strength);
  if (GamePlayManager* level = _gamePlayManager.Get())
    if (CamShake* shake = level->_camShake.Get()) shake->Shake(strength);
}

// The player's pad rumbles on the blows it lands and takes, unless the player switched it off.
void CharacterControl::RumblePad(float strength, double seconds) {
  if (!_playerControl || !GameSettings::IsOn(GetRuntime(), Setting::Rumble)) return;
  if (auto* controls = GetRuntime().Service<engine::VirtualControls>()) controls->Rumble(strength, seconds);
}

// Camera: the level's slow motion (the gun's shot).
void CharacterControl::StartSlowMotionDelay(float seconds) {
  engine::Log::Debug("fighter \"{}\": slow motion {} s", GetObject().Name(), seconds);
  if (GamePlayManager* level = _gamePlayManager.Get())
    if (CamSlowMotionDelay* slowMotion = level->_camSlowMotionDelay.Get()) slowMotion->StartSlowMotionDelay(seconds);
}

// The HUD: the player's health bar, the enemy's status panel, the hit counter, the info texts
// — the level manager's display.
namespace {
HUDScript* LevelHud(const engine::Ref<GamePlayManager>& level) {
  GamePlayManager* manager = level.Get();
  return manager ? manager->_hUDScript.Get() : nullptr;
}
}  // namespace

void CharacterControl::HudChangePlayerHealth(float maximumHealth, float currentHealth) {
  engine::Log::Debug("fighter \"{}\": hud health {}/{}", GetObject().Name(), currentHealth, maximumHealth);
  if (HUDScript* hud = LevelHud(_gamePlayManager)) hud->ChangePlayerHealth(maximumHealth, currentHealth);
}
void CharacterControl::HudChangeEnemyStatus(float maximumHealth, float currentHealth, const std::string& name) {
  engine::Log::Debug("fighter \"{}\": hud enemy \"{}\" {}/{}", GetObject().Name(), name, currentHealth, maximumHealth);
  if (HUDScript* hud = LevelHud(_gamePlayManager))
    hud->ChangeEnemyStatus(maximumHealth, currentHealth, name, &GetObject());
}
void CharacterControl::HudHitTextEffect(int direction) {
  engine::Log::Debug("fighter \"{}\": hud hit text {}", GetObject().Name(), direction);
  if (HUDScript* hud = LevelHud(_gamePlayManager)) hud->HitTextEffect(direction);
}
void CharacterControl::HudInfoTextEffect(std::string_view text, int direction) {
  engine::Log::Debug("fighter \"{}\": hud info \"{}\" {}", GetObject().Name(), text, direction);
  if (HUDScript* hud = LevelHud(_gamePlayManager)) hud->InfoTextEffect(std::string(text), direction);
}

// The level manager: the player's and an enemy's defeat.
void CharacterControl::ReportPlayerDie() {
  engine::Log::Debug("fighter \"{}\": player died", GetObject().Name());
  if (GamePlayManager* level = _gamePlayManager.Get()) level->PlayerDie();
}
void CharacterControl::ReportEnemyDie(EnemyControl& enemy) {
  engine::Log::Debug("fighter \"{}\": enemy died", GetObject().Name());
  if (GamePlayManager* level = _gamePlayManager.Get()) level->EnemyDie(enemy);
}

// The flicker effect: a defeated enemy blinks after `seconds` and is switched off.
void CharacterControl::StartFlicker(float seconds) {
  engine::Log::Debug("fighter \"{}\": flicker after {} s", GetObject().Name(), seconds);
  if (Flicker* flicker = _flicker.Get()) flicker->FlickerCoroutine(seconds);
}

}  // namespace game
