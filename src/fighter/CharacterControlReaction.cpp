// CharacterControl: blows received — whether the fighter can be hit, guard, dodge, damage,
// knock-down, the reaction clip, health and death.
#include "fighter/CharacterControl.h"

#include "controllers/EnemyControl.h"
#include "controllers/PlayerControl.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"

#include <algorithm>

namespace game {

namespace {

using S = AnimStates;

// Seconds after which a knock-down flight that is still going, on the ground, lands (a real
// flight is over in about one).
constexpr float kLongestKnockDownFlight = 2.0f;

bool FaceOrJump(AttackType type) { return type == AttackType::FaceAttack || type == AttackType::JumpAttack; }

}  // namespace

bool CharacterControl::CanReact(const AttackO& attackObject) const {
  // A lying fighter is reached only by ground attacks.
  if (_state == S::KNOCKDOWN && attackObject._attackType != AttackType::GroundAttack) return false;
  if (_playerControl && _playerControl->_inactive) return false;
  return !In(_state, {S::KNOCKINGDOWN, S::PICK, S::GRAB, S::GRABBED, S::DEATH, S::LIFT});
}

void CharacterControl::MakeReaction(const AttackO& attackObject, float damage, Weapons* weapon, bool cantEskiv,
                                    bool slowMotionEffect) {
  bool heavy = attackObject._poweredAttack;
  bool knock = attackObject._knockDown;
  AttackType type = attackObject._attackType;
  float liftFactor = 1;

  // An immune player: nothing at all, no sound, no effect, no push.
  if (_playerControl && _playerControl->_inactive) return;
  if (_lifting) LiftDrop();
  if (_enemyControl) {
    _enemyControl->_dontMove = true;
    _enemyControl->CancelJumpingAttackInvoke();
  }
  ResetTriggers();
  SetAnimFloat("Speed", 0);

  const bool fromBehind = _attackDirection == _direction;
  engine::Random& random = GetRandom();
  if (_state == S::DEFENCE) {
    if (fromBehind) {
      // The guard does not cover the back.
      Defence(false);
      _state = S::HIT;
    } else if (_playerControl && FaceOrJump(type) && !cantEskiv && !CantEskiv()) {
      // The player slips out of the guard.
      Defence(false);
      _state = S::HIT;
      Eskiv(attackObject);
      return;
    } else if (_playerControl && weapon) {
      Defence(false);
      _state = S::HIT;
      Parry(attackObject);
      return;
    } else if (heavy || knock) {
      // The guard breaks: half damage, one weight class less, never a knock-down.
      Defence(false);
      _state = S::HIT;
      damage *= 0.5f;
      if (type == AttackType::JumpAttack) type = AttackType::FaceAttack;
      heavy = knock;
      knock = false;
    } else {
      Parry(attackObject);
      return;
    }
  } else {
    if (FaceOrJump(type)) {
      const std::int32_t chance = _playerControl  ? _playerControl->_eskivFreq
                                  : _enemyControl ? _enemyControl->_eskivFreq
                                                  : 0;
      if (!cantEskiv && !fromBehind && random.Range(0, 100) < chance && !CantEskiv()) {
        Eskiv(attackObject);
        if (_enemyControl) _enemyControl->AttackAfterEskiv();
        return;
      }
    }
    // A fighter hit in the air always goes down, with half the upward push.
    if (In(_state, {S::JUMP, S::AIR, S::JUMPATTACK})) {
      knock = true;
      liftFactor = 0.5f;
    }
  }

  // The blow lands.
  if (weapon) PlayWeaponHitSound(weapon);
  ShowHitEffect(attackObject._hitPosition);
  if (_powerUpSpeedMultiplyer > 1) damage *= 0.5f;  // the powered mode halves what reaches it
  if (_playerControl) {
    _standingGrabCount = 0;
    RumblePad(heavy ? 0.8f : 0.5f, heavy ? 0.3 : 0.15);
    _playerControl->MakeInaktive(heavy ? 1.5f : 0.75f);
    SetPowerUpBarValue(-_powerUpHitValue);
  } else if (_enemyControl && !PlayerPoweredUp()) {
    SetPowerUpBarValue(_powerUpAttackValue);
  }
  SetHealth(-damage);
  if (IsDeath()) return;

  if (heavy || knock) {
    ChangeDirection();
    DropWeapon();
    PlaySFX("HeavyHit");
    if (knock) {
      _state = S::KNOCKINGDOWN;
      if (_enemyControl) {
        HudInfoTextEffect("Knockdown!!", _direction);
        PlayVoice("EnemyKO");
        if (slowMotionEffect) StartSlowMotionDelay(0.2f);
      } else if (_playerControl) {
        PlayVoice("PlayerKO");
      }
      SetAnimBool("KnockingDown", true);
      SetAnimBool("StandUp", false);
      SetAnimTrigger("KnockDown");
      // The animator's own knock-down states play it; no reaction clip.
      _knockDownForce = random.Range(2.5f, 3.25f);
      const float up = random.Range(2.0f, 3.0f);
      AddForce(engine::Vec2(_knockDownForce, liftFactor * up));
      // The landing comes with the touch of the street; a fighter that never left it (knocked
      // against a dock or a wall it kept touching) gets no new touch and would fly for good.
      CancelInvoke("LandStuckFlight");
      Invoke("LandStuckFlight", kLongestKnockDownFlight, [this] {
        if (_state == S::KNOCKINGDOWN && DistanceToGround() < 0.3f) KnockDown();
      });
      return;
    }
    PlayVoice("Hurt");
    AddForce(engine::Vec2(random.Range(0.5f, 1.5f), 0));
    if (_enemyControl) HudInfoTextEffect("Powered!", _direction);
  } else {
    PlayVoice("Hurt");
    PlaySFX("NormalHit");
  }
  if (_state != S::KNOCKDOWN) _state = S::HIT;
  if (const AnimationO* clip = Reaction(attackObject, type, heavy)) SetAnimationState("Reaction", *clip);
}

const AnimationO* CharacterControl::Reaction(const AttackO& attackObject, AttackType type, bool heavy) {
  engine::Random& random = GetRandom();
  const auto pick = [&](const std::vector<AnimationO>& list, const char* name) -> const AnimationO* {
    if (list.empty()) {
      const std::string fighter = GetObject().Name();
      engine::Log::WarnOnce(fighter + ":" + name, "fighter \"" + fighter + "\": no reaction in " + name);
      return nullptr;
    }
    return &list[random.Range(0, static_cast<int>(list.size()))];
  };
  if (!attackObject._customReactions.empty()) return pick(attackObject._customReactions, "_customReactions");
  const ReactionSet* r = _reactions.Get();
  if (!r) {
    engine::Log::WarnOnce(GetObject().Name() + ":_reactions",
                          "fighter \"" + GetObject().Name() + "\": no reaction set (\"" + _reactions._path + "\")");
    return nullptr;
  }
  const bool left = attackObject._attackDirection == AttackDirection::Left;
  switch (type) {
    case AttackType::FaceAttack:
      if (heavy) return left ? pick(r->_leftFaceHeavy, "_leftFaceHeavy") : pick(r->_rightFaceHeavy, "_rightFaceHeavy");
      return left ? pick(r->_leftFaceWeak, "_leftFaceWeak") : pick(r->_rightFaceWeak, "_rightFaceWeak");
    case AttackType::BoddyAttack:
      if (heavy) return left ? pick(r->_leftBodyHeavy, "_leftBodyHeavy") : pick(r->_rightBodyHeavy, "_rightBodyHeavy");
      return left ? pick(r->_leftBodyWeak, "_leftBodyWeak") : pick(r->_rightBodyWeak, "_rightBodyWeak");
    case AttackType::LegAttack:
      if (heavy) return left ? pick(r->_leftLegHeavy, "_leftLegHeavy") : pick(r->_rightLegHeavy, "_rightLegHeavy");
      return left ? pick(r->_leftLegWeak, "_leftLegWeak") : pick(r->_rightLegWeak, "_rightLegWeak");
    case AttackType::JumpAttack:  // always the heavy face reactions
      return left ? pick(r->_leftFaceHeavy, "_leftFaceHeavy") : pick(r->_rightFaceHeavy, "_rightFaceHeavy");
    case AttackType::GroundAttack:
      if (_state == S::KNOCKDOWN) {
        // Hit while lying: the rest is cut short.
        StandUpInvoke(0.2f);
        return pick(r->_ground, "_ground");
      }
      return random.Range(0, 2) == 1 ? pick(r->_rightBodyHeavy, "_rightBodyHeavy")
                                     : pick(r->_leftBodyHeavy, "_leftBodyHeavy");
  }
  return nullptr;
}

void CharacterControl::Eskiv(const AttackO& attackObject) {
  const ReactionSet* r = _reactions.Get();
  const std::vector<AnimationO>* list = nullptr;
  if (r) list = attackObject._attackDirection == AttackDirection::Right ? &r->_rightFaceEskiv : &r->_leftFaceEskiv;
  const AnimationO* clip = nullptr;
  if (list && !list->empty()) {
    clip = &(*list)[GetRandom().Range(0, static_cast<int>(list->size()))];
  } else {
    engine::Log::WarnOnce(GetObject().Name() + ":eskiv", "fighter \"" + GetObject().Name() + "\": no dodge clip");
  }
  PlayVoice("Jump");
  AddForce(engine::Vec2(GetRandom().Range(2.0f, 2.5f), 0));
  _attackLock = true;
  if (clip) SetAnimationState("Attack", *clip);
}

void CharacterControl::Parry(const AttackO& attackObject) {
  PlaySFX("DefendHit");
  ShowDefendEffect(attackObject._hitPosition);
  AddForce(engine::Vec2(GetRandom().Range(1.5f, 2.0f), 0));
  SetUIHealth();
}

void CharacterControl::Defence(bool tf) {
  if (tf && CantDefence()) return;
  SetAnimBool("Defence", tf);
  // Lowering leaves the state alone: the animator leaves the guard and the idle hook takes over.
  if (tf) _state = S::DEFENCE;
}

void CharacterControl::SetHealth(float value) {
  _currentHealth += value;
  if (_currentHealth <= 0) _currentHealth = 0;
  _currentHealth = std::min(_currentHealth, _maximumHealth);
  if (_enemyControl) HudHitTextEffect(_direction);  // every change counts, healing too
  SetUIHealth();
}

void CharacterControl::SetUIHealth() {
  if (_playerControl)
    HudChangePlayerHealth(_maximumHealth, _currentHealth);
  else if (_enemyControl)
    HudChangeEnemyStatus(_maximumHealth, _currentHealth, _enemyControl->_name);
}

bool CharacterControl::IsDeath() {
  if (_currentHealth != 0) return false;
  // Dying once: a second call (a grab's blow on the dead) reports nothing again.
  if (_state == S::DEATH) return true;
  StopAllRoutines();
  CancelInvoke();
  DropWeapon();
  const ReactionSet* r = _reactions.Get();
  const std::vector<AnimationO>* list = nullptr;
  if (r) {
    if (_state == S::STANDINGUP)
      list = &r->_diesStandingUp;
    else if (GetAnimBool("KnockingDown"))
      list = &r->_diesGround;
    else
      list = &r->_diesStand;
  }
  if (list && !list->empty())
    SetAnimationState("Die", (*list)[GetRandom().Range(0, static_cast<int>(list->size()))]);
  else
    engine::Log::WarnOnce(GetObject().Name() + ":dies", "fighter \"" + GetObject().Name() + "\": no death clip");
  SetAnimBool("Death", true);
  PlaySFX("HeavyHit");
  if (_playerControl) {
    _playerControl->_inactive = true;
    PlayVoice("PlayerDeath");
    StartSlowMotionDelay(0.5f);
    ReportPlayerDie();
  } else if (_enemyControl) {
    HudInfoTextEffect("Defeated", _direction);
    if (_enemyControl->_boss)
      PlaySFX("BossDeath");
    else
      PlayVoice("EnemyDeath");
    StartFlicker(1.5f);
    StartSlowMotionDelay(0.1f);
    ReportEnemyDie(*_enemyControl);
  }
  _state = S::DEATH;
  SetAnimBool("KnockingDown", false);
  CancelStandUpInvoke();
  SetAnimBool("StandUp", false);
  return true;
}

bool CharacterControl::PlayerPoweredUp() const {
  const CharacterControl* player = _enemyControl ? _enemyControl->_playerCharacterControl.Get() : nullptr;
  const PlayerControl* control = player ? player->_playerControl.Get() : nullptr;
  return control && control->_poweredUp;
}

}  // namespace game
