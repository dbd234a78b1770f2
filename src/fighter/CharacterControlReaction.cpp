// CharacterControl: blows received — whether the fighter can be hit, guard, dodge, damage,
// knock-down, the reaction clip, health and death.
#include "fighter/CharacterControl.h"

namespace game {

bool CharacterControl::CanReact(const AttackO&) const { return false; }
void CharacterControl::MakeReaction(const AttackO&, float, Weapons*, bool, bool) {}
void CharacterControl::Defence(bool) {}
void CharacterControl::SetHealth(float) {}
void CharacterControl::SetUIHealth() {}
bool CharacterControl::IsDeath() { return false; }
void CharacterControl::HudChangePlayerHealth(float, float) {}
void CharacterControl::HudChangeEnemyStatus(float, float, const std::string&) {}
void CharacterControl::HudHitTextEffect(int) {}
void CharacterControl::HudInfoTextEffect(std::string_view, int) {}
void CharacterControl::ReportPlayerDie() {}
void CharacterControl::ReportEnemyDie(EnemyControl&) {}
bool CharacterControl::PlayerPoweredUp() const { return false; }
void CharacterControl::SetPowerUpBarValue(float) {}
void CharacterControl::StartFlicker(float) {}

}  // namespace game
