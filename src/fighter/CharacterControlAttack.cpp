// CharacterControl: punch and kick requests, the combo position, the attack routine and the
// hit test at a strike's impact frame.
#include "fighter/CharacterControl.h"

#include "platform/physics/PhysicsHits.h"

namespace game {

void CharacterControl::KickCombo() {}
void CharacterControl::PunchCombo() {}
void CharacterControl::BackPunchCombo() {}
void CharacterControl::BackKickCombo() {}
void CharacterControl::PrepeareAttack(const AttackSet&) {}
engine::Routine CharacterControl::MakeAttack(const AttackO&) { co_return; }
void CharacterControl::CancelCombo() { _comboInd = 0; }
void CharacterControl::AttackLock() {}
void CharacterControl::Check4Hit() {}
std::vector<engine::ColliderHit> CharacterControl::DrawHitBox(const engine::Vec2&) { return {}; }
bool CharacterControl::GroundFight() { return false; }

}  // namespace game
