// EnemyControl: the controller that makes a fighter an enemy — its stats, its character
// (percentages and timings) and the AI. An enemy waits until the player comes within sight,
// then never loses him: it walks to a point just in front of him on its own side, and at the
// right distance punches, kicks, grabs or jumps in, with a random pause (the combat lock)
// between attacks; it holds back while the player cannot be fought fairly (attacking, in the
// air, picking up, knocked down, or inactive). It may go for a weapon lying nearer than the
// player, or for a banana.
//   EnemyControl.cpp         creation, fighting values, Seed, the lock, guard and counters
//   EnemyControlAI.cpp       the frame: sight, Combat, CantCombo, Movement
//   EnemyControlWeapons.cpp  choosing, heading for and giving up weapons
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
  // The AI's frame; the fighter's per-frame step calls it last.
  void UpdateProc();
  // Tries to act at the stop point (or close to it): true when it did.
  bool Combat();
  // True when no combo may start now (a fresh draw against _attackFreq, the lock, the player's
  // state).
  bool CantCombo();
  // Walks toward the player's stop point (or a weapon or a banana) for one frame.
  void Movement();
  // Reserves the nearest free weapon lying nearer than the player, for an enemy that may take one.
  void WeaponChecker();
  void JumpingAttack();  // 0.25 s into a jump attack: a kick or a punch in the air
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

private:
  bool HoldsSpentWeapon() const;  // exactly one weapon in hand, its uses gone
  // Heading for the reserved weapon: gives it up when the player is nearer, else walks to it.
  // True when the weapon settled the destination either way.
  bool HeadForWeapon();
  // The walk step, less whatever of it would take the enemy into another fighter's space.
  engine::Vec3 KeepApart(engine::Vec3 step) const;
};

}  // namespace game
