// CharacterControl: the dust effects shown at take-off and landing, and the fighter's voice.
#include "fighter/CharacterControl.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"

#include <string>

namespace game {

void CharacterControl::RestartEffect(const engine::Ref<engine::Object>& effect) {
  if (!effect) return;
  if (_animatorTransform)
    effect->SetPosition(_animatorTransform->Position());
  else
    effect->SetPosition(GetObject().Position());
  // Off and on again restarts its particles, so a new puff shows while the last one still plays.
  effect->SetActive(false);
  effect->SetActive(true);
}

void CharacterControl::ShowDustEffectLand() { RestartEffect(DustEffectLand); }
void CharacterControl::ShowDustEffectJump() { RestartEffect(DustEffectJump); }

void CharacterControl::PlayVoice(std::string_view baseName) { PlaySFX(_femalePrefix + std::string(baseName)); }

void CharacterControl::PlaySFX(std::string_view soundName) {
  // The level's sound player (MakeNoise.PlaySFX through the level manager) takes over here once
  // it is in; until then the sound is named in the debug log.
  engine::Log::Debug("fighter \"{}\": sound \"{}\"", GetObject().Name(), soundName);
}

}  // namespace game
