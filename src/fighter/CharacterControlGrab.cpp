// CharacterControl: grabs — what the grab button reaches, the paired steps both fighters play
// in step (the grabber through "Attack", the victim through "Reaction"), the escape, the release
// and holding the victim in front of the grabber every frame.
#include "fighter/CharacterControl.h"

#include "camera/CamFollow.h"
#include "controllers/EnemyControl.h"
#include "controllers/PlayerControl.h"
#include "level/GamePlayManager.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsHits.h"
#include "platform/physics/PhysicsWorld.h"
#include "world/BreakableObj.h"
#include "world/LevelItems.h"

#include <cmath>

namespace game {

namespace {

using S = AnimStates;

bool Usable(const AssetRef<GrabSet>& set) { return set && !set->_grabbCombos.empty(); }

// Whether the fighter has a grab with steps in `sets`; logged once when it has none.
bool HasGrab(const CharacterControl& fighter, const std::vector<AssetRef<GrabSet>>& sets, const char* field) {
  for (const auto& set : sets)
    if (Usable(set)) return true;
  const std::string name = fighter.GetObject().Name();
  engine::Log::WarnOnce(name + ":" + field, "fighter \"" + name + "\": no grab with steps in " + field);
  return false;
}

// A fresh copy of one of the sets, drawn at random (a set without steps gives way to the first
// with some): every grab keeps its own step cursor, so two grabs of one set at once (the player
// seized while holding someone) never share it.
std::shared_ptr<GrabSet> DrawGrab(CharacterControl& fighter, const std::vector<AssetRef<GrabSet>>& sets) {
  const auto& pick = sets[static_cast<std::size_t>(fighter.GetRandom().Range(0, static_cast<int>(sets.size())))];
  if (Usable(pick)) return std::make_shared<GrabSet>(*pick);
  for (const auto& set : sets)
    if (Usable(set)) return std::make_shared<GrabSet>(*set);
  return nullptr;
}

}  // namespace

void CharacterControl::GrabCombo() {
  if (_grabbed) {
    GrabAttack();
    return;
  }
  if (CantGrab()) return;
  if (_lifting) {
    LiftThrow();
    return;
  }
  Grab();
}

void CharacterControl::GrabAttack() {
  SetAnimFloat("Speed", 0);
  GrabbingAttack();
}

void CharacterControl::Grab() {
  if (CharacterControl* victim = GrabFight()) {
    SetAnimFloat("Speed", 0);
    // The player reaching for a fighter someone already holds grabs air.
    if (_playerControl && victim->_iamGrabbed && !_attackLock)
      GrabEmpty();
    else
      Grabbing(*victim);
    return;
  }
  if (BreakableObj* object = LiftObject()) {
    SetAnimFloat("Speed", 0);
    Lift(*object);
    return;
  }
  if (_playerControl && !_attackLock) GrabEmpty();
}

CharacterControl* CharacterControl::GrabFight() {
  const engine::Vec3 root = GetObject().Position();
  const engine::Vec3 center = root + engine::Vec3(0, 1, static_cast<float>(_direction));
  const auto found = engine::PhysicsWorld::Of(GetScene())
                         .OverlapBox(center, engine::Vec3(0.1f, 1.7f, 0.3f), engine::Quat(1, 0, 0, 0), HitLayerMask);
  for (const engine::ColliderHit& hit : found) {
    if (!hit.object || hit.object->Layer() == DestroyableObjectLayer) continue;
    CharacterControl* other = hit.object->GetComponentInParent<CharacterControl>();
    if (!other || other == this) continue;
    // A fighter in the air, or on a crate above the grabber, is out of reach.
    if (std::abs(other->GetObject().Position().y - root.y) < 0.5f) return other;
  }
  return nullptr;
}

BreakableObj* CharacterControl::LiftObject() {
  const engine::Vec3 center = GetObject().Position() + engine::Vec3(0, 1, 0.5f * static_cast<float>(_direction));
  const auto found = engine::PhysicsWorld::Of(GetScene())
                         .OverlapBox(center, engine::Vec3(1, 1, 0.2f), engine::Quat(1, 0, 0, 0), HitLayerMask);
  for (const engine::ColliderHit& hit : found) {
    if (!hit.object || hit.object->Layer() != DestroyableObjectLayer) continue;
    if (BreakableObj* object = hit.object->GetComponentInParent<BreakableObj>()) return object;
  }
  return nullptr;
}

void CharacterControl::GrabEmpty() {
  if (_state != S::IDLE) return;
  _attackLock = true;
  SetAnimFloat("AttackSpeed", _grabEmpty._animationSpeed * _powerUpSpeedMultiplyer);
  SetAnimBool("AttackMirror", false);
  SetOverrideClip("Attack", _grabEmpty._animation);
  SetAnimTrigger("Attack");
}

void CharacterControl::Grabbing(CharacterControl& v) {
  if (_grabbed) return;
  if (In(v._state, {S::JUMP, S::AIR, S::KNOCKINGDOWN, S::STANDINGUP, S::JUMPATTACK, S::GRABBED, S::DEATH})) return;
  const bool lying = v._state == S::KNOCKDOWN;
  const auto& sets = lying ? _groundGrabs : _standingGrabs;
  if (!HasGrab(*this, sets, lying ? "_groundGrabs" : "_standingGrabs")) return;

  if (v._lifting) v.LiftDrop();
  GamePlayManager* level = _gamePlayManager.Get();
  if (!_playerControl) {
    _standingGrabCount = 0;
  } else {
    if (!LevelItems::Of(GetScene())._specialBossScene && level && level->_camFollow) level->_camFollow->CloserEffect();
    // The third grab in a row without a strike between makes the enemy resist harder. The AI
    // may answer at once (a raised guard), which the steps below see.
    if (_standingGrabCount > 1) {
      if (v._enemyControl) v._enemyControl->AvoidGrabbing();
    } else {
      ++_standingGrabCount;
      if (v._enemyControl) v._enemyControl->AvoidGrab();
    }
  }
  _grabbedDirection = _direction;
  v.CancelStandUpInvoke();
  v.SetAnimBool("StandUp", false);
  _enemyCharacterControl = &v;
  v._iamGrabbed = true;
  _groundGrab = lying;
  if (!lying) v.SetAnimBool("KnockingDown", false);
  _currentGrab = DrawGrab(*this, sets);

  if (v._state == S::ATTACK) {
    // Grabbing a fighter in mid-strike fails; it stays marked until it is back in idle.
    GrabEmpty();
    if (level) level->RestoreFraming();
    return;
  }
  if (v._state == S::DEFENCE) {
    // A guard is not seized: a quarter of a second later both are shoved apart.
    CancelInvoke("Escape");
    Invoke("Escape", 0.25f, [this] { Escape(); });
    const GrabAnimations& first = _currentGrab->_grabbCombos.front();
    SetAnimFloat("AttackSpeed", first._animSpeed);
    SetAnimBool("AttackMirror", false);
    SetOverrideClip("Attack", first.Attack);
    SetAnimTrigger("Attack");
    return;
  }

  _grabbed = true;
  _waitingGrabReaction = false;
  _state = S::GRAB;
  v._state = S::GRABBED;
  SetAnimBool("Grab", true);
  v.SetAnimBool("Grab", true);
  _currentGrab->_comboInd = 0;

  if (_animatorTransform && v._animatorTransform) {
    const engine::Vec3 gap = v._animatorTransform->Position() - _animatorTransform->Position();
    if (std::abs(gap.x) + std::abs(gap.z) > 1e-5f) {
      _rot = glm::degrees(std::atan2(gap.x, gap.z));
      _animatorTransform->SetRotation(engine::QuatFromEulerDegrees(engine::Vec3(0, _rot, 0)));
    }
  }
  v._attackDirection = _direction;
  v.ChangeDirection();
  v.DropWeapon();
  v.SetUIHealth();
  GrabbingAttack();
}

void CharacterControl::GrabbingAttack() {
  if (_waitingGrabReaction || !_currentGrab) return;
  const auto& steps = _currentGrab->_grabbCombos;
  if (_currentGrab->_comboInd < 0 || _currentGrab->_comboInd >= static_cast<std::int32_t>(steps.size())) return;
  const GrabAnimations& step = steps[static_cast<std::size_t>(_currentGrab->_comboInd)];
  CancelInvoke("Escape");
  _waitingGrabReaction = true;
  // Both clips play as authored, whatever the last attack or reaction mirrored.
  SetAnimFloat("AttackSpeed", step._animSpeed);
  SetAnimBool("AttackMirror", false);
  SetOverrideClip("Attack", step.Attack);
  SetAnimTrigger("Attack");
  if (!step.AttackIdle.empty()) SetOverrideClip("GrabIdle", step.AttackIdle);
  if (CharacterControl* v = _enemyCharacterControl.Get()) {
    v->SetAnimFloat("ReactionSpeed", step._animSpeed);
    v->SetAnimBool("ReactionMirror", false);
    v->SetOverrideClip("Reaction", step.Reaction);
    v->SetAnimTrigger("Reaction");
    if (!step.ReactionIdle.empty()) v->SetOverrideClip("GrabIdle", step.ReactionIdle);
  }
}

void CharacterControl::GrabHit() {
  CharacterControl* v = _enemyCharacterControl.Get();
  if (!_grabbed || !v || !_currentGrab) return;
  const auto& steps = _currentGrab->_grabbCombos;
  const auto index = static_cast<std::size_t>(_currentGrab->_comboInd);
  if (index >= steps.size()) return;
  if (_playerControl && !_playerControl->_poweredUp) SetPowerUpBarValue(_powerUpAttackValue);
  v->ShowHitEffect(steps[index]._hitPosition);
  PlaySFX("HeavyHit");
  v->SetHealth(-_grabDamage);
  ShakeCamera(0.1f);
  if (v->IsDeath()) {
    CancelInvoke("Escape");
    SetRelease();
    return;
  }
  if (index + 1 == steps.size()) {
    if (v->_playerControl) {
      v->PlayVoice("PlayerKO");
    } else {
      v->PlayVoice("EnemyKO");
      StartSlowMotionDelay(0.2f);
    }
  } else {
    v->PlayVoice("Hurt");
  }
}

void CharacterControl::GrabReaction() {
  CharacterControl* v = _enemyCharacterControl.Get();
  if (!_grabbed || !_currentGrab || (v && v->_state == S::DEATH)) return;
  _waitingGrabReaction = false;
  _currentGrab->_comboInd += 1;
  if (_currentGrab->_comboInd < static_cast<std::int32_t>(_currentGrab->_grabbCombos.size())) {
    // The grabber must ask for the next step before then, or the victim breaks free.
    Invoke("Escape", _currentGrab->_releaseTime, [this] { Escape(); });
  } else {
    SetRelease();
  }
}

void CharacterControl::Escape() {
  ReleaseMe();
  ReleaseEnemy();
  SetRelease();
  PlaySFX("Whoosh");
  PlayVoice("Jump");
}

void CharacterControl::ReleaseMe() {
  if (!_currentGrab) return;
  const GrabAnimations& escape = _currentGrab->_escape;
  SetAnimFloat("AttackSpeed", escape._animSpeed);
  SetAnimBool("AttackMirror", false);
  SetOverrideClip("Attack", escape.Attack);
  SetAnimTrigger("Attack");
}

void CharacterControl::ReleaseEnemy() {
  CharacterControl* v = _enemyCharacterControl.Get();
  if (!v || !_currentGrab) return;
  const GrabAnimations& escape = _currentGrab->_escape;
  v->SetAnimBool("Defence", false);
  v->SetAnimFloat("ReactionSpeed", escape._animSpeed);
  v->SetAnimBool("ReactionMirror", false);
  v->SetOverrideClip("Reaction", escape.Reaction);
  v->SetAnimTrigger("Reaction");
}

void CharacterControl::SetRelease() {
  if (CharacterControl* v = _enemyCharacterControl.Get()) {
    v->SetAnimBool("Grab", false);
    if (v->_state != S::DEATH) {
      v->_state = S::HIT;
      if (_groundGrab) {
        v->_state = S::KNOCKDOWN;
        const bool allSteps =
            _currentGrab && _currentGrab->_comboInd >= static_cast<std::int32_t>(_currentGrab->_grabbCombos.size());
        v->StandUpInvoke(allSteps ? v->_standUpTime : 0.75f);
      }
    }
  }
  SetAnimBool("Grab", false);
  _grabbed = false;
  _waitingGrabReaction = false;
  if (_playerControl) {
    _playerControl->MakeInaktive(0.5f);
    if (GamePlayManager* level = _gamePlayManager.Get(); level && !LevelItems::Of(GetScene())._specialBossScene)
      level->RestoreFraming();
  }
}

void CharacterControl::GrabCheck() {
  if (!_grabbed || _state == S::GRABBED) return;
  CharacterControl* v = _enemyCharacterControl.Get();
  if (!v) {
    // The victim is gone from the scene: nothing is held any more.
    CancelInvoke("Escape");
    SetRelease();
    return;
  }
  if (v->_state == S::DEATH) return;
  if (_state != S::GRAB || v->_state != S::GRABBED) {
    CancelInvoke("Escape");
    if (_state != S::JUMP && _state != S::ATTACK) ReleaseMe();
    if (v->_state != S::KNOCKINGDOWN) ReleaseEnemy();
    SetRelease();
  }
  engine::Object* body = _animatorTransform.Get();
  engine::Object* held = v->_animatorTransform.Get();
  if (!body || !held || !_currentGrab) return;
  const engine::Vec3 at = body->Position();
  const float shift = _currentGrab->_grapPosition * static_cast<float>(_grabbedDirection);
  held->SetPosition(engine::Vec3(at.x, held->Position().y, at.z + shift));
}

}  // namespace game
