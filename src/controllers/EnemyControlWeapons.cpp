// EnemyControl: going for the weapons lying in the street — choosing one, heading for it,
// giving it up, and a held weapon that is spent.
#include "controllers/EnemyControl.h"

#include "fighter/CharacterControl.h"
#include "platform/core/Object.h"
#include "world/LevelItems.h"
#include "world/Weapons.h"

namespace game {

// Decides which street weapon an enemy walks to and when it lets go of it. WeaponChecker reserves
// one by pairing _gonnaPickWeapon with the weapon's own _enemyWantsToPick flag, which keeps other
// enemies from choosing it. On later frames HeadForWeapon steers to it or gives it up, and the two
// halves of the reservation must be cleared together. A held weapon counts as spent only when it
// is the single one in hand and has no uses left.
bool EnemyControl::HoldsSpentWeapon() const {
  const CharacterControl* fighter = _characterControl.Get();
  if (!fighter || fighter->_holdedWeaopons.size() != 1) return false;
  const Weapons* weapon = fighter->_holdedWeaopons[0].Get();
  return weapon && weapon->_useCount <= 0;
}

bool EnemyControl::HeadForWeapon() {
  Weapons* weapon = _gonnaPickWeapon.Get();
  if (!weapon || weapon->_picked) return false;
  const engine::Vec3 p = GetObject().Position();
  const engine::Vec3 w = weapon->GetObject().Position();
  const CharacterControl* player = _playerCharacterControl.Get();
  // At equal distances the enemy still goes for the weapon.
  if (player && glm::distance(p, player->GetObject().Position()) < glm::distance(p, w)) {
    weapon->_enemyWantsToPick = false;  // the player is nearer: fight instead
    _gonnaPickWeapon.Reset();
  } else {
    destinationPos = w;
  }
  // After giving up, destinationPos keeps its old value for this frame; the stop point is computed
  // again on the next.
  return true;
}

void EnemyControl::WeaponChecker() {
  if (!_canPickWeapon) return;
  _canPickableWeapons.clear();
  // Its own claim is dropped first, or the filter below would reject that weapon as wanted by an
  // enemy.
  if (Weapons* wanted = _gonnaPickWeapon.Get()) wanted->_enemyWantsToPick = false;
  _gonnaPickWeapon.Reset();
  const CharacterControl* fighter = _characterControl.Get();
  const CharacterControl* player = _playerCharacterControl.Get();
  if (!fighter || !player || fighter->_holdedWeaopons.size() > 1) return;
  const engine::Vec3 p = GetObject().Position();
  const float toPlayer = glm::distance(p, player->GetObject().Position());
  const Weapons* held = fighter->_holdedWeaopons.empty() ? nullptr : fighter->_holdedWeaopons[0].Get();
  for (const engine::Ref<Weapons>& ref : LevelItems::Of(GetScene())._availableWeapons) {
    Weapons* w = ref.Get();
    if (!w || !w->GetObject().ActiveInHierarchy()) continue;
    if (glm::distance(p, w->GetObject().Position()) >= toPlayer) continue;
    if (w->_picked || w->_enemyWantsToPick || w->_enemyCantPick) continue;
    // With one weapon in hand, a second is possible only if neither needs both hands.
    if (held && (w->_animationHand == Hand::Both || held->holdedHand == Hand::Both)) continue;
    _canPickableWeapons.push_back(w);
  }
  if (_canPickableWeapons.empty()) return;
  Weapons* best = _canPickableWeapons.front().Get();
  // The strict comparison leaves the earlier weapon in the list chosen on a tie.
  for (const engine::Ref<Weapons>& ref : _canPickableWeapons)
    if (glm::distance(p, ref->GetObject().Position()) < glm::distance(p, best->GetObject().Position())) best = ref.Get();
  _gonnaPickWeapon = best;
  best->_enemyWantsToPick = true;
}

}  // namespace game
