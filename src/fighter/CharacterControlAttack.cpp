// CharacterControl: punch and kick requests, the combo position, the attack routine and the
// hit test at a strike's impact frame.
#include "fighter/CharacterControl.h"

#include "controllers/EnemyControl.h"
#include "controllers/PlayerControl.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsHits.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

namespace game {

namespace {

using S = AnimStates;

// The set a template must name; its absence is content misuse, logged once per fighter and set.
const AttackSet* Needed(const CharacterControl& fighter, const AssetRef<AttackSet>& set, const char* field) {
  const AttackSet* attacks = set.Get();
  if (attacks && !attacks->_attacks.empty()) return attacks;
  const std::string name = fighter.GetObject().Name();
  engine::Log::WarnOnce(name + ":" + field, "fighter \"" + name + "\": no attack in " + field + " (\"" + set._path + "\")");
  return nullptr;
}

const AttackSet* Combo(const CharacterControl& fighter, const std::vector<AssetRef<AttackSet>>& sets, std::int32_t index,
                       const char* field) {
  if (index < 0 || index >= static_cast<std::int32_t>(sets.size())) {
    const std::string name = fighter.GetObject().Name();
    engine::Log::WarnOnce(name + ":" + field, "fighter \"" + name + "\": no combo " + std::to_string(index) + " in " + field);
    return nullptr;
  }
  return Needed(fighter, sets[index], field);
}

std::int32_t RandomIndex(engine::Random& random, std::size_t count) {
  return count == 0 ? 0 : random.Range(0, static_cast<int>(count));
}

}  // namespace

// The steps every request shares: refusal, the carried object's throw, the damage and the
// finisher of a grab. True when the request is dealt with.
bool CharacterControl::AttackRequestHandled(bool punch) {
  if (CantAttack()) return true;
  if (_lifting) {
    LiftThrow();  // the punch or kick button throws what is carried
    return true;
  }
  _currentDamage = punch ? _punchDamage : _kickDamage;
  if (_state != S::GRAB) return false;
  if (_waitingGrabReaction) return true;
  auto& combos = punch ? _punches : _kicks;
  auto& index = punch ? _punchInd : _kickInd;
  const AttackSet* set = nullptr;
  if (_groundGrab) {
    set = Needed(*this, punch ? _groundPunches : _groundKicks, punch ? "_groundPunches" : "_groundKicks");
  } else {
    index = RandomIndex(GetRandom(), combos.size());
    set = Combo(*this, combos, index, punch ? "_punches" : "_kicks");
    // The grab ends on the set's finishing blow.
    if (set) _comboInd = static_cast<std::int32_t>(set->_attacks.size()) - 1;
  }
  if (set) PrepeareAttack(*set);
  return true;
}

void CharacterControl::GroundCombo(bool punch) {
  auto& combos = punch ? _punches : _kicks;
  auto& index = punch ? _punchInd : _kickInd;
  const char* field = punch ? "_punches" : "_kicks";
  // Every strike on the ground draws a fresh set of the other kind, so a combo that switches
  // goes on in a newly drawn set.
  auto& otherCombos = punch ? _kicks : _punches;
  (punch ? _kickInd : _punchInd) = RandomIndex(GetRandom(), otherCombos.size());
  const AttackSet* current = Combo(*this, combos, index, field);
  const std::int32_t count = current ? static_cast<std::int32_t>(current->_attacks.size()) : 0;
  if (_comboInd >= count) {
    _comboInd = 0;
    index = RandomIndex(GetRandom(), combos.size());
  } else if (_comboInd == 0) {
    index = RandomIndex(GetRandom(), combos.size());
  }
  if (_test) index = static_cast<std::int32_t>(combos.size()) - 1;
  if (const AttackSet* set = Combo(*this, combos, index, field)) PrepeareAttack(*set);
}

void CharacterControl::PunchCombo() {
  if (AttackRequestHandled(true)) return;
  SetAnimFloat("Speed", 0);
  if (_state == S::JUMP || _state == S::AIR) {
    if (DistanceToGround() > 0.6f)
      if (const AttackSet* set = Needed(*this, _jumpPunches, "_jumpPunches")) PrepeareAttack(*set);
    return;
  }
  if (WeaponAction()) return;
  const AttackSet* ground = _groundPunches.Get();
  if (ground && !ground->_attacks.empty() && GroundFight()) {
    PrepeareAttack(*ground);
    return;
  }
  GroundCombo(true);
}

void CharacterControl::KickCombo() {
  if (AttackRequestHandled(false)) return;
  SetAnimFloat("Speed", 0);
  if (_state == S::JUMP || _state == S::AIR) {
    if (DistanceToGround() > 0.6f)
      if (const AttackSet* set = Needed(*this, _jumpKicks, "_jumpKicks")) PrepeareAttack(*set);
    return;
  }
  // A kick never picks up or uses a weapon.
  const AttackSet* ground = _groundKicks.Get();
  if (ground && !ground->_attacks.empty() && GroundFight()) {
    PrepeareAttack(*ground);
    return;
  }
  GroundCombo(false);
}

void CharacterControl::BackPunchCombo() {
  if (AttackRequestHandled(true)) return;
  SetAnimFloat("Speed", 0);
  if (const AttackSet* set = Needed(*this, _punchBacks, "_punchBacks")) PrepeareAttack(*set);
}

void CharacterControl::BackKickCombo() {
  if (AttackRequestHandled(false)) return;
  SetAnimFloat("Speed", 0);
  if (const AttackSet* set = Needed(*this, _kickBacks, "_kickBacks")) PrepeareAttack(*set);
}

void CharacterControl::PrepeareAttack(const AttackSet& attackSet) {
  if (attackSet._attacks.empty()) return;
  const auto count = static_cast<std::int32_t>(attackSet._attacks.size());
  if (!attackSet._comboStyle) {
    StartRoutine(MakeAttack(attackSet._attacks[RandomIndex(GetRandom(), attackSet._attacks.size())]));
    return;
  }
  // A combo-style set shorter than the combo position (a ground, jump or rear set authored as
  // a combo) plays its last attack.
  StartRoutine(MakeAttack(attackSet._attacks[std::clamp(_comboInd, 0, count - 1)]));
  CancelInvoke("CancelCombo");
  Invoke("CancelCombo", 1.0f, [this] { CancelCombo(); });
}

engine::Routine CharacterControl::MakeAttack(const AttackO& attackObject) {
  _hitBefore.clear();
  _usedWeapon.Reset();
  _state = S::ATTACK;
  _attackLock = true;
  _currentAttackObject = &attackObject;
  SetAnimationState("Attack", attackObject.Attack);
  // Other attacks are tested by their clip's "Check4Hit" event.
  if (attackObject._attackType != AttackType::JumpAttack) co_return;
  SetAnimBool("JumpAttacking", true);
  _state = S::JUMPATTACK;
  co_await engine::Seconds{0.1f};
  // Until the landing or a blow ends the jump attack, whatever it passes through is hit (once).
  while (_state == S::JUMPATTACK) {
    Check4Hit();
    co_await engine::NextFrame{};
  }
}

void CharacterControl::CancelCombo() { _comboInd = 0; }

void CharacterControl::AttackLock() {
  _attackLock = false;
  if (_backAttack) {
    _backAttack = false;
    // The rear attack is over: the body shows the new facing at once.
    _rot = _direction == 1 ? 0.0f : 180.0f;
  }
}

void CharacterControl::Check4Hit() {
  const AttackO* attack = _currentAttackObject;
  if (!attack) return;
  const std::vector<engine::ColliderHit> found = DrawHitBox(attack->CollSize);
  bool connected = false;
  for (const engine::ColliderHit& hit : found) {
    if (!hit.object || !hit.collider) continue;
    const bool before = std::any_of(_hitBefore.begin(), _hitBefore.end(),
                                    [&](const engine::Ref<engine::Collider>& c) { return c == hit.collider; });
    if (before) continue;
    _hitBefore.emplace_back(hit.collider);
    if (hit.object->Layer() == DestroyableObjectLayer) {
      if (!ObjectCarried(*hit.object)) BreakObject(*hit.object, _direction);
      continue;
    }
    CharacterControl* target = hit.object->GetComponentInParent<CharacterControl>();
    if (!target || !target->CanReact(*attack)) continue;
    // The enemy may raise its guard at the very moment the player's blow arrives.
    if (_playerControl && target->_enemyControl) target->_enemyControl->Defence();
    const AnimStates noted = target->_state;
    target->_attackDirection = _direction;
    const float damage = _powerUpSpeedMultiplyer > 1 ? _currentDamage * 2 : _currentDamage;
    Weapons* weapon = _usedWeapon.Get();
    const float healthBefore = target->_currentHealth;
    const bool targetPowered = target->_powerUpSpeedMultiplyer > 1;  // the blow may end its powered mode
    target->MakeReaction(*attack, damage, weapon, weapon != nullptr, true);
    NoteBlowForPowerUp(*target, noted, healthBefore, targetPowered);
    // Fighters already flying or lying do not carry the combo on.
    if (noted != S::KNOCKINGDOWN && noted != S::KNOCKDOWN) connected = true;
  }
  if (_test) {
    ++_comboInd;
    return;
  }
  if (found.empty()) {
    _comboInd = 0;
    return;
  }
  if (_playerControl) {
    _standingGrabCount = 0;
    if (connected) RumblePad(0.25f, 0.08);
  }
  ShakeCamera(0.1f);
  if (connected) {
    ++_comboInd;
    if (Weapons* weapon = _usedWeapon.Get()) WearWeapon(weapon);
  }
}

std::vector<engine::ColliderHit> CharacterControl::DrawHitBox(const engine::Vec2& CollSize) {
  const engine::Vec3 root = GetObject().Position();
  // From the fighter's centre to CollSize.x ahead, 2 * _hitZdistance deep across the street,
  // CollSize.y above and below the point one unit over the feet.
  const engine::Vec3 center(root.x, root.y + 1, root.z + CollSize.x * static_cast<float>(_direction) * 0.5f);
  const engine::Vec3 halfExtents(_hitZdistance, CollSize.y, CollSize.x * 0.5f);
  return engine::PhysicsWorld::Of(GetScene()).OverlapBox(center, halfExtents, engine::Quat(1, 0, 0, 0), HitLayerMask);
}

bool CharacterControl::GroundFight() {
  for (const engine::ColliderHit& hit : DrawHitBox(engine::Vec2(1, 1.7f))) {
    if (!hit.object || hit.object->Layer() == DestroyableObjectLayer) continue;
    const CharacterControl* other = hit.object->GetComponentInParent<CharacterControl>();
    if (other && other->_state == S::KNOCKDOWN) return true;
  }
  return false;
}

}  // namespace game
