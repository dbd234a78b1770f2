// CharacterControl: the dust effects shown at take-off and landing, and the fighter's voice.
#include "fighter/CharacterControl.h"

#include "audio/MakeNoise.h"
#include "config/GameSettings.h"
#include "level/GamePlayManager.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"

#include <string>

namespace game {

void CharacterControl::RestartEffect(const engine::Ref<engine::Object>& effect, float height) {
  if (!effect) return;
  const engine::Vec3 body = _animatorTransform ? _animatorTransform->Position() : GetObject().Position();
  effect->SetPosition(body + engine::Vec3(0, height, 0));
  // Off and on again restarts its particles, so a new puff shows while the last one still plays.
  effect->SetActive(false);
  effect->SetActive(true);
}

void CharacterControl::ShowDustEffectLand() { RestartEffect(DustEffectLand); }
void CharacterControl::ShowDustEffectJump() { RestartEffect(DustEffectJump); }
void CharacterControl::ShowHitEffect(float hitPosition) {
  if (!GameSettings::IsOn(GetRuntime(), Setting::Flashes)) return;  // the player switched flashes off
  RestartEffect(HitEffect, hitPosition);
  if (engine::Object* custom = _customHitEffect.Get()) {
    custom->SetPosition(GetObject().Position() + engine::Vec3(0, hitPosition, 0));
    custom->SetActive(false);
    custom->SetActive(true);
  }
}
void CharacterControl::ShowDefendEffect(float hitPosition) {
  if (GameSettings::IsOn(GetRuntime(), Setting::Flashes)) RestartEffect(DefendEffect, hitPosition);
}

void CharacterControl::Drop() {
  PlayVoice("Land");
  PlaySFX("Drop");
  ShowDustEffectLand();
}

void CharacterControl::FireGun() {
  PlaySFX("GunShot");
  StartSlowMotionDelay(0.2f);
}

void CharacterControl::PlayVoice(std::string_view baseName) { PlaySFX(_femalePrefix + std::string(baseName)); }

void CharacterControl::PlaySFX(std::string_view soundName) {
  engine::Log::Debug("fighter \"{}\": sound \"{}\"", GetObject().Name(), soundName);
  // The level manager's sound player.
  if (!_makeNoise)
    if (GamePlayManager* level = _gamePlayManager.Get()) _makeNoise = level->_makeNoise;
  if (MakeNoise* noise = _makeNoise.Get()) noise->PlaySFX(std::string(soundName));
}

}  // namespace game
