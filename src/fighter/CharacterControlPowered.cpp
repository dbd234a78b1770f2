// CharacterControl: the powered mode — the hooks the power-up bar is reached through, the
// transformation's start and end (its animator state's hooks), the 1.2 times faster fighter and
// its way back, and the blows the bar's record keeps.
#include "fighter/CharacterControl.h"

#include "audio/GiveMeTheMusic.h"
#include "camera/CamFollow.h"
#include "controllers/PlayerControl.h"
#include "fighter/PowerUpScript.h"
#include "level/GamePlayManager.h"
#include "level/LevelDesignScript.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "presentation/ColorEffectScript.h"
#include "services/AnalyticsManager.h"

namespace game {

namespace {

constexpr float kPoweredSpeed = 1.2f;  // how much faster the powered fighter moves and animates

PowerUpScript* Bar(const engine::Ref<GamePlayManager>& level) {
  GamePlayManager* manager = level.Get();
  return manager ? manager->_powerUpScript.Get() : nullptr;
}

}  // namespace

// The player's power-up bar grows with the blows that land on enemies and shrinks when the
// player is hit.
void CharacterControl::SetPowerUpBarValue(float value) {
  engine::Log::Debug("fighter \"{}\": power-up bar {}", GetObject().Name(), value);
  if (PowerUpScript* bar = Bar(_gamePlayManager)) bar->SetPowerUpBarValue(value);
}

void CharacterControl::PoweringUpStart() {
  // Only the player powers up; an enemy's animator never gets the trigger.
  if (!_playerControl) return;
  GamePlayManager* level = _gamePlayManager.Get();
  // 1. to 3.
  _state = AnimStates::POWERINGUP;
  if (CamFollow* camera = level ? level->_camFollow.Get() : nullptr) camera->PowerUpEffect();
  PlayVoice("PowerUp");
  if (GiveMeTheMusic* music = level ? level->_giveMeTheMusic.Get() : nullptr) music->PlayMusic("PowerUp");
  // 4. to 6.
  PowerUpScript* bar = Bar(_gamePlayManager);
  if (bar) bar->ShowInfoText(true);
  if (ColorEffectScript* effects = level ? level->_colorEffectScript.Get() : nullptr) effects->PowerUpEffect();
  ShowDustEffectLand();
  // 7. and 8.
  PowerUpStart();
  if (bar) bar->NotePowerUp();
  AnalyticsManager::SendEventInfo("PowerUp");
}

void CharacterControl::PoweringUpEnd() {
  if (!_playerControl) return;
  if (GamePlayManager* level = _gamePlayManager.Get()) level->RestoreFraming();
}

void CharacterControl::PowerUpStart() {
  _powerUpSpeedMultiplyer = kPoweredSpeed;
  SetAnimFloat("IdleSpeed", _idle._animationSpeed * kPoweredSpeed);
  SetAnimFloat("WalkSpeed", _walk._animationSpeed * kPoweredSpeed);
  for (const auto& effect : {powerUpEffectLeft, powerUpEffectRight})
    if (engine::Object* object = effect.Get()) object->SetActive(true);
}

void CharacterControl::PowerUpEnd() {
  // 1. and 2.
  if (PlayerControl* player = _playerControl.Get()) player->_poweredUp = false;
  _powerUpSpeedMultiplyer = 1;
  SetAnimFloat("IdleSpeed", _idle._animationSpeed);
  SetAnimFloat("WalkSpeed", _walk._animationSpeed);
  // 3.
  for (const auto& effect : {powerUpEffectLeft, powerUpEffectRight})
    if (engine::Object* object = effect.Get()) object->SetActive(false);
  GamePlayManager* level = _gamePlayManager.Get();
  if (!level) return;
  if (ColorEffectScript* effects = level->_colorEffectScript.Get()) effects->DisableEffect();
  // 4. The level's own music again, unless the game is over (its screen has its own).
  if (level->_gameOver) return;
  GiveMeTheMusic* music = level->_giveMeTheMusic.Get();
  if (!music) return;
  const LevelDesignScript* design = level->_levelDesignScript.Get();
  if (design && design->_specialBossScene)
    music->PlayMusic("SPBoss");
  else if (level->_bossInTheScene)
    music->PlayMusic("Boss");
  else
    music->PlayMusic("Game");
}

void CharacterControl::NoteBlowForPowerUp(const CharacterControl& target, AnimStates stateBefore,
                                          float healthBefore, bool targetPowered) const {
  const bool dealt = _playerControl && target._enemyControl;
  const bool taken = _enemyControl && target._playerControl;
  if (!dealt && !taken) return;
  PowerUpScript* bar = Bar(_gamePlayManager);
  const float lost = healthBefore - target._currentHealth;
  // Only blows that landed in full: not dodged or parried, not through a guard (which halves
  // them), not the finishing blow (which takes only what was left).
  if (!bar || lost <= 0 || target._currentHealth <= 0 || stateBefore == AnimStates::DEFENCE) return;
  // A blow taken may have emptied the bar and ended the mode: it counts as the mode it landed in.
  const bool powered = dealt ? _powerUpSpeedMultiplyer > 1 : targetPowered;
  bar->NoteBlow(dealt, powered, _currentDamage, lost);
}

}  // namespace game
