// EnemyControl: creation, fighting values, Seed, the combat lock and the answers to the
// player's blows and grabs. The AI's frame is EnemyControlAI.cpp, its weapons EnemyControlWeapons.cpp.
#include "controllers/EnemyControl.h"

#include "fighter/CharacterControl.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"

namespace game {

// Prepares an enemy's fighter, then times its pauses, guards and counters. AwakeProc comes first,
// because it stores the fighter that SetValues fills with damage values and that the guard and
// attack methods drive. Delayed steps run as named timers, and a name is cancelled before it is
// queued again, so a newer request replaces the older one.
REGISTER_COMPONENT(EnemyControl);

void EnemyControl::DescribeFields(engine::FieldVisitor& visitor) {
  FIELD(_boss);
  FIELD(_health);
  FIELD(_punchPower);
  FIELD(_kickPower);
  FIELD(_weaponTecnique);
  FIELD(_name);
  FIELD(_seeSawRange);
  FIELD(_seeDistance);
  FIELD(_combatRate);
  FIELD(_attackFreq);
  FIELD(_grabFreq);
  FIELD(_defenceFreq);
  FIELD(_eskivFreq);
  FIELD(_avoidGrabFreq);
  FIELD(_jumpAttackFreq);
  FIELD(_canPickWeapon);
  FIELD(_canLift);
  FIELD(_canAttackWhilePlayerInAir);
  FIELD(_canPickBanana);
  FIELD(_orangeCount);
  FIELD(_orangeCounts);
}

void EnemyControl::AwakeProc() {
  _characterControl = GetObject().GetComponent<CharacterControl>();
  if (!_characterControl) {
    engine::Log::Error("enemy \"{}\": no CharacterControl on the object", GetObject().Name());
    return;
  }
  _characterControl->AwakeProc();
  // Seed comes after the fighter is stored because it centres the walking speed on the fighter's
  // _speed.
  Seed();
}

void EnemyControl::SetValues() {
  CharacterControl* fighter = _characterControl.Get();
  if (!fighter) return;
  fighter->_currentHealth = fighter->_maximumHealth = _health;
  // With the default stats of 2 and 2, a punch does about 0.67, a kick 1 and a grab their mean,
  // about 0.83.
  fighter->_punchDamage = _punchPower / 3;
  fighter->_kickDamage = _kickPower * 0.5f;
  fighter->_grabDamage = (fighter->_punchDamage + fighter->_kickDamage) * 0.5f;
  fighter->_weaponDamageMuliplyer = _weaponTecnique;
}

void EnemyControl::Seed() {
  engine::Random& random = GetRandom();
  _stopDistance = random.Range(0.75f, 1.5f);
  const float s = _characterControl ? _characterControl->_speed : 0.0f;
  // The speed varies by up to 0.3 either way, so enemies sharing a base speed do not walk in step.
  _moveSpeed = random.Range(s - 0.3f, s + 0.3f);
  _jumpingAtackInProgress = false;
  CombatLock();
}

void EnemyControl::CombatLock() {
  _combatLock = true;
  // Without this an unlock left from an earlier lock could end the new pause early.
  CancelInvoke("CombatUnLock");
  const bool grabbing = _characterControl && _characterControl->_state == AnimStates::GRAB;
  // A fighter in a grab waits only 0.1 to 0.5 s, so its next move can follow while the hold lasts.
  const float delay = grabbing ? GetRandom().Range(0.1f, 0.5f) : GetRandom().Range(_combatRate.x, _combatRate.y);
  Invoke("CombatUnLock", delay, [this] { CombatUnLock(); });
}

void EnemyControl::CombatUnLock() { _combatLock = false; }

void EnemyControl::CancelJumpingAttackInvoke() {
  CancelInvoke("JumpingAttack");
  CancelInvoke("CombatLock");
  CancelInvoke("Attack");
}

void EnemyControl::Defence() {
  // At most: 0 still guards one blow in a hundred.
  if (GetRandom().Range(0, 100) > _defenceFreq) return;
  if (_characterControl) _characterControl->Defence(true);
  // A second guard within 0.5 s restarts the time; otherwise the first timer would lower it too
  // soon.
  CancelInvoke("DefenceOff");
  Invoke("DefenceOff", 0.5f, [this] { DefenceOff(); });
}

void EnemyControl::DefenceOff() {
  if (_characterControl) _characterControl->Defence(false);
}

void EnemyControl::AvoidGrab() {
  if (GetRandom().Range(0, 100) <= _avoidGrabFreq) AvoidGrabbing();
}

void EnemyControl::AvoidGrabbing() {
  CharacterControl* fighter = _characterControl.Get();
  if (!fighter) return;
  // Two draws in a row: guard on half of the calls, kick on a quarter, punch on the last quarter.
  if (GetRandom().Range(0, 2) == 1) {
    fighter->Defence(true);
    CancelInvoke("DefenceOff");
    Invoke("DefenceOff", 0.5f, [this] { DefenceOff(); });
  } else if (GetRandom().Range(0, 2) == 1) {
    fighter->KickCombo();
  } else {
    fighter->PunchCombo();
  }
}

void EnemyControl::AttackAfterEskiv() {
  CancelInvoke("Attack");
  Invoke("Attack", GetRandom().Range(0.2f, 0.5f), [this] { Attack(); });
}

void EnemyControl::Attack() {
  CharacterControl* fighter = _characterControl.Get();
  if (!fighter) return;
  fighter->ToIDLE();
  if (GetRandom().Range(0, 2) == 1)
    fighter->KickCombo();
  else
    fighter->PunchCombo();
}

}  // namespace game
