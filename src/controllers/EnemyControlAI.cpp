// EnemyControl: the AI's frame — sight, walking to its stop point in front of the player,
// the combat lock and the decision to punch, kick, grab or jump in.
#include "controllers/EnemyControl.h"

#include "controllers/PlayerControl.h"
#include "fighter/CharacterControl.h"
#include "level/GamePlayManager.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"

#include <cmath>

namespace game {

namespace {

using S = AnimStates;

// Two fighters' centres come no closer than this while an enemy walks (their capsules touch).
constexpr float kPersonalSpace = 0.65f;

}  // namespace

// Runs one enemy frame: it first tries to attack through Combat and walks through Movement only
// when Combat did nothing. Movement leaves the stop point in destinationPos, and the next frame's
// Combat measures its distance to that point, not to the player. A fighter out of IDLE does not
// walk; it only drifts forward in a jump attack or goes on fighting from a grab. IDLE alone does
// not resume the AI, since _dontMove must be cleared as well.
void EnemyControl::UpdateProc() {
  CharacterControl* fighter = _characterControl.Get();
  CharacterControl* player = _playerCharacterControl.Get();
  if (!fighter || !player) return;
  if (fighter->_state != S::IDLE) {
    _dontMove = true;
    if (_jumpingAtackInProgress)
      fighter->Movement(engine::Vec3(0, 0, static_cast<float>(fighter->_direction)));
    else if (fighter->_state == S::GRAB)
      Combat();
    return;
  }
  if (_dontMove) return;
  if (!_iSaw) {
    if (glm::distance(GetObject().Position(), player->GetObject().Position()) < _seeDistance)
      _iSaw = true;
    else
      return;
  }
  if (!Combat()) Movement();
}

bool EnemyControl::CantCombo() {
  // A draw from 0 to 99 must fall below _attackFreq: 50 lets half of the calls through, 0 none.
  // The draw is made anew on each call, so asking twice in a frame can give two answers.
  if (GetRandom().Range(0, 100) >= _attackFreq) return true;
  const CharacterControl* player = _playerCharacterControl.Get();
  const PlayerControl* control = player ? player->_playerControl.Get() : nullptr;
  if (_combatLock || !player || (control && control->_inactive)) return true;
  const S s = player->_state;
  if (_canAttackWhilePlayerInAir) return In(s, {S::KNOCKINGDOWN, S::ATTACK, S::JUMPATTACK, S::PICK, S::GRAB});
  return In(s, {S::JUMP, S::AIR, S::KNOCKINGDOWN, S::ATTACK, S::JUMPATTACK, S::PICK, S::GRAB});
}

bool EnemyControl::Combat() {
  CharacterControl& fighter = *_characterControl;
  engine::Random& random = GetRandom();
  const float d = glm::distance(destinationPos, GetObject().Position());
  // This band is for acts that need no contact: throwing, or jumping in from at most 1.5 away.
  if (d > 0.5f && d <= 3.5f && !CantCombo()) {
    if (HoldsSpentWeapon()) {
      fighter.PunchCombo();  // throws or drops it
      return true;
    }
    if (d <= 2 && fighter._lifting) {
      fighter.PunchCombo();  // throws what it carries
      return true;
    }
    // The comparison includes equality, so a frequency of 0 still passes on one draw in a hundred.
    if (random.Range(0, 100) <= _jumpAttackFreq && !_gonnaPickWeapon && d <= 1.5f) {
      _jumpingAtackInProgress = true;
      fighter.Jump();
      // Old timers are cleared before the new one is queued; the other way round, this call would
      // cancel the strike just scheduled.
      CancelJumpingAttackInvoke();
      Invoke("JumpingAttack", 0.25f, [this] { JumpingAttack(); });
      return true;
    }
  }
  // Out of reach the frame goes to walking, but a grab already under way carries on at whatever
  // distance.
  if (d > 0.5f && fighter._state != S::GRAB) return false;
  // Taking a weapon skips CantCombo, so neither the lock nor the player's state delays it.
  if (_gonnaPickWeapon) {
    fighter.PunchCombo();  // the punch takes the weapon in reach
    _gonnaPickWeapon.Reset();
    CombatLock();
    return true;
  }
  if (CantCombo()) return false;
  // With _grabFreq 10, a tenth are grabs and the rest split evenly, 45 percent kicks and 45
  // percent punches.
  if (random.Range(0, 100) < _grabFreq)
    fighter.GrabCombo();
  else if (random.Range(0, 2) == 1)
    fighter.KickCombo();
  else
    fighter.PunchCombo();
  CombatLock();
  return true;
}

void EnemyControl::JumpingAttack() {
  CharacterControl* fighter = _characterControl.Get();
  if (!fighter) return;
  if (GetRandom().Range(0, 2) == 1)
    fighter->KickCombo();
  else
    fighter->PunchCombo();
}

void EnemyControl::Movement() {
  CharacterControl& fighter = *_characterControl;
  const CharacterControl& player = *_playerCharacterControl;
  const engine::Vec3 p = GetObject().Position();
  const engine::Vec3 target = player.GetObject().Position();
  fighter._direction = target.z <= p.z ? -1 : 1;
  const float facing = static_cast<float>(fighter._direction);
  if (!HeadForWeapon()) {
    // Enemy at z 5, player at z 2, stop distance 1: facing is -1, so the goal is z 3, on the
    // enemy's own side.
    destinationPos = engine::Vec3(target.x, target.y, target.z - facing * _stopDistance);
    // Runs after the goal is set, so a weapon reserved here becomes the destination only in the
    // next frame.
    WeaponChecker();
  }
  GamePlayManager* level = fighter._gamePlayManager.Get();
  // Comes last on purpose: a banana overrides both the stop point and a reserved weapon.
  if (level && _canPickBanana && !level->_bananaTransform.empty())
    if (const engine::Object* banana = level->_bananaTransform.front().Get()) destinationPos = banana->Position();

  const engine::Vec3 v = destinationPos - p;
  const float length = glm::length(v);
  const float moving = length > 0.05f ? 1.0f : 0.0f;
  fighter.LookatDirection();
  const engine::Vec3 n = length > 0.00001f ? v / length : engine::Vec3(0);
  const float dt = GetTime().DeltaTime();
  // The walk leaves the height to the physics body.
  const engine::Vec3 step = KeepApart(engine::Vec3(n.x, 0, n.z) * (_moveSpeed * moving * dt));
  GetObject().SetPosition(p + step);
  // Speed is -1 when the goal lies behind the facing, as when the player has come inside the stop
  // distance, so the enemy backs off while still looking at him.
  fighter.SetAnimFloat("Speed", moving * ((destinationPos.z - p.z) * facing < -0.01f ? -1.0f : 1.0f));
}

engine::Vec3 EnemyControl::KeepApart(engine::Vec3 step) const {
  const CharacterControl* self = _characterControl.Get();
  const GamePlayManager* level = self ? self->_gamePlayManager.Get() : nullptr;
  const engine::Vec3 p = GetObject().Position();
  const auto avoid = [&](const CharacterControl* other) {
    if (!other || other == self || !other->GetObject().ActiveInHierarchy() || other->_state == S::DEATH) return;
    engine::Vec3 gap = other->GetObject().Position() - p;
    gap.y = 0;
    const float distance = glm::length(gap);
    if (distance < 1e-4f) return;
    const engine::Vec3 toward = gap / distance;
    // At distance 0.70 a step closing 0.10 loses 0.05 and ends at 0.65. If already at 0.60 it
    // loses the whole 0.10 but is not pushed back. Sideways movement is kept.
    const float closing = glm::dot(step, toward);
    // Only the part of the step that would bring it inside the other's space is dropped.
    if (closing > 0 && distance - closing < kPersonalSpace) step -= toward * std::min(closing, closing - (distance - kPersonalSpace));
  };
  // Each check works on the step already cut by the ones before it.
  avoid(_playerCharacterControl.Get());
  if (level)
    for (const auto& enemy : level->_activeEnemies)
      if (const EnemyControl* e = enemy.Get()) avoid(e->_characterControl.Get());
  return step;
}

}  // namespace game
