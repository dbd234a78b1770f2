// EnemyControl: the controller that makes a fighter an enemy — its stats, its character
// (percentages and timings) and the AI's state. The per-frame decisions (UpdateProc) are the
// enemy AI's to fill; creation, the fighting values, Seed, the combat lock and the answers to
// blows (guard, counter-attack after a dodge) are here.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class CharacterControl;
class Weapons;

class EnemyControl : public engine::Component {
public:
  COMPONENT_TYPE(EnemyControl)
  void DescribeFields(engine::FieldVisitor& visitor) override;

  // Level set-up: finds the fighter, runs its AwakeProc, then Seed().
  void AwakeProc();
  // Writes the fighting values from the four stats into the fighter.
  void SetValues();
  // A fresh stop distance and walking speed, and a pause before the next attack.
  void Seed();
  void CombatLock();
  void CombatUnLock();
  // The fighter's per-frame step calls this last; the AI's frame is the enemy AI's work.
  void UpdateProc();
  // Cancels the pending jump attack, combat lock and counter-attack (a blow interrupts them).
  void CancelJumpingAttackInvoke();
  // The player's blow is about to land: the guard goes up on _defenceFreq + 1 percent of blows
  // and comes down 0.5 s later.
  void Defence();
  void DefenceOff();
  // The player's standing grab: resisted on _avoidGrabFreq + 1 percent of tries.
  void AvoidGrab();
  void AvoidGrabbing();  // guard up, or a kick or punch back, half and half
  // After a dodge: a counter-attack 0.2 to 0.5 s later.
  void AttackAfterEskiv();
  void Attack();

  bool _boss = false;
  float _health = 10;
  float _punchPower = 2;
  float _kickPower = 2;
  float _weaponTecnique = 0.5f;
  std::string _name;  // display name; drawn from the name tables when empty
  bool _seeSawRange = false;
  float _seeDistance = 5;          // sight distance
  engine::Vec2 _combatRate{1, 3};  // least and greatest pause between attack decisions
  std::int32_t _attackFreq = 50;
  std::int32_t _grabFreq = 10;
  std::int32_t _defenceFreq = 10;
  std::int32_t _eskivFreq = 10;
  std::int32_t _avoidGrabFreq = 10;
  std::int32_t _jumpAttackFreq = 0;
  bool _canPickWeapon = false;
  bool _canLift = false;  // may lift a breakable object it bumps into
  bool _canAttackWhilePlayerInAir = false;
  bool _canPickBanana = false;
  engine::Vec3 destinationPos{0};  // where the enemy walks to
  float _stopDistance = 1;         // drawn by Seed
  float _moveSpeed = 0;            // drawn by Seed
  bool _combatLock = false;        // no combo may start
  bool _iSaw = false;              // the enemy has seen the player
  bool _jumpingAtackInProgress = false;
  engine::Ref<Weapons> _gonnaPickWeapon;
  bool _dontMove = false;  // holds still until the fighter is back in idle
  std::int32_t _orangeCount = 0;
  std::vector<std::int32_t> _orangeCounts;                // the orange pickups it leaves when defeated
  engine::Ref<CharacterControl> _characterControl;        // the fighter on the same object
  engine::Ref<CharacterControl> _playerCharacterControl;  // the player's fighter
  std::vector<engine::Ref<Weapons>> _canPickableWeapons;  // scratch list
};

}  // namespace game
