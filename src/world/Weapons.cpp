// Weapons: a weapon's looks, its lists, the throw, the flight's hit check and the landing.
#include "world/Weapons.h"

#include "audio/MakeNoise.h"
#include "config/Config.h"
#include "fighter/CharacterControl.h"
#include "level/GamePlayManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsHits.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "presentation/Flicker.h"
#include "world/BreakableObj.h"
#include "world/LevelItems.h"
#include "world/ThrownFlight.h"

#include <algorithm>

namespace game {

// Carries a weapon through creation, throw, flight and landing. Creation and the first frame set
// up its looks and its places in the level's lists. Throw then arms two flags: `_throwedCheck`
// keeps the per-frame hit check running, and `_throwed` marks a landing still to come. The first
// pass that hits something clears only `_throwedCheck`, while contact with the Environment layer
// clears both. That landing either offers the weapon again or, with no throws left, blinks it and
// drops it from the level's list.
REGISTER_COMPONENT(Weapons);

void Weapons::DescribeFields(engine::FieldVisitor& visitor) {
  FIELD(_enemyCantPick);
  FIELD(_damage);
  FIELD(_throwDamage);
  FIELD(_pickUpRange);
  FIELD(_animationHand);
  FIELD(_useCount);
  FIELD(_defaultMaterail);
  FIELD(_shiningMaterial);
  FIELD(_broken);
  FIELD(_weaponAttacks);
  FIELD(_throwForce);
  FIELD(_instantHide);
  FIELD(_throwCount);
  FIELD(_throwAttack);
  FIELD(_attackEffect);
  FIELD(_hitSound);
  FIELD(_breakSound);
  FIELD(_dropSound);
  FIELD(_picked);
}

namespace {

// Knocked-down and dead fighters do not count as targets, neither for the close-range test in
// Throw nor for a hit in flight.
bool Lying(const CharacterControl& fighter) {
  return fighter._state == AnimStates::KNOCKDOWN || fighter._state == AnimStates::DEATH;
}

}  // namespace

void Weapons::OnCreate() {
  engine::Object& self = GetObject();
  _myTransform = &self;
  _myRigidBody = self.GetComponent<engine::Rigidbody>();
  _flickerEffect = self.GetComponent<Flicker>();
  if (!_myRigidBody) engine::Log::Warn("weapon \"{}\": no Rigidbody", self.Name());
  if (!Model()) engine::Log::Warn("weapon \"{}\": no model (its first child)", self.Name());
  // The flicker blinks the broken model when there is one, so a used-up weapon blinks broken.
  engine::Object* blinking = _broken ? _broken.Get() : Model();
  if (_broken) _broken->SetActive(false);
  if (Flicker* flicker = _flickerEffect.Get()) {
    // The flicker works on the objects in its GFX list, so the weapon has to add its own model
    // here.
    if (blinking) flicker->GFX.emplace_back(blinking);
  } else {
    engine::Log::Warn("weapon \"{}\": no Flicker", self.Name());
  }
  // A weapon that is already marked as held skips the pick-up look.
  if (!_picked) ShiningMaterial();
  Level();  // the items' layer passes through fighters from now on
}

void Weapons::OnStart() {
  _gamePlayManager = GetScene().FindComponent<GamePlayManager>();
  LevelItems& level = Level();
  // Each list is checked on its own before adding, so a weapon already in one of them is not
  // entered twice.
  if (!LevelItems::Contains(level._allWeapons, this)) level._allWeapons.emplace_back(this);
  if (!LevelItems::Contains(level._availableWeapons, this)) level._availableWeapons.emplace_back(this);
}

void Weapons::OnUpdate() {
  if (!_picked) Clamp();
}

void Weapons::Clamp() {
  const LevelItems& level = Level();
  const StageBounds* bounds = level._bounds;
  if (!bounds) return;
  engine::Object& self = GetObject();
  engine::Vec3 p = self.Position();
  const engine::Vec3 before = p;
  // Depth across the street is x. The position along it, z, is held only in the special boss
  // scene, with a margin of 1: bounds of 10 and 30 keep z within 11 to 29. Height is left to the
  // physics.
  p.x = std::clamp(p.x, bounds->_up, bounds->_down);
  if (level._specialBossScene) p.z = std::clamp(p.z, bounds->_left + 1, bounds->_right - 1);
  if (p != before) self.SetPosition(p);
}

LevelItems& Weapons::Level() const { return LevelItems::Of(GetScene()); }

// The order of children matters: whatever stands first is lit, blinked and hidden as the model.
engine::Object* Weapons::Model() const {
  const auto& children = GetObject().Children();
  return children.empty() ? nullptr : children.front();
}

// The broken model is lit as well, though it may be hidden, so that it already has the right look
// when BrokeWeapon swaps it in.
void Weapons::ShiningMaterial() {
  if (engine::Object* model = Model()) _shiningMaterial.ApplyTo(*model);
  if (engine::Object* broken = _broken.Get()) _shiningMaterial.ApplyTo(*broken);
}

void Weapons::DefaultMaterial() {
  if (engine::Object* model = Model()) _defaultMaterail.ApplyTo(*model);
  if (engine::Object* broken = _broken.Get()) _defaultMaterail.ApplyTo(*broken);
}

void Weapons::BrokeWeapon() {
  if (engine::Object* model = Model()) model->SetActive(false);
  if (engine::Object* broken = _broken.Get()) broken->SetActive(true);
}

void Weapons::Throw(int direction, engine::LayerMask hitLayerMask) {
  _hitBefore.clear();
  _throwCount -= 1;
  _throwed = true;
  _throwedCheck = true;
  _throwDirection = direction;
  HitLayerMask = hitLayerMask;
  // The body must be dynamic before AddForce, because the push does nothing to a kinematic one.
  // Likewise HitLayerMask is set before DrawHitBox reads it.
  if (_myRigidBody) _myRigidBody->SetKinematic(false);
  // A target already at arm's length gets the weapon with a nudge, not a full throw.
  bool close = false;
  // This look around does not touch `_hitBefore`, so the shapes found here still count as first
  // meetings once the flight's checks begin.
  for (const engine::ColliderHit& hit : DrawHitBox(_throwAttack.CollSize)) {
    if (!hit.object) continue;
    if (hit.object->Layer() == engine::Layers::DestroyableObject) {
      close = true;
    } else if (const CharacterControl* fighter = hit.object->GetComponentInParent<CharacterControl>()) {
      close = close || !Lying(*fighter);
    }
  }
  AddForce(close ? engine::Vec2(0.1f, 0) : _throwForce, static_cast<float>(direction));
  StartRoutine(ThrowCheck4Hit());
}

engine::Routine Weapons::ThrowCheck4Hit() {
  co_await engine::Seconds{0.01f};
  while (_throwedCheck) {
    Check4Hit();
    co_await engine::NextFrame{};
  }
}

void Weapons::Check4Hit() {
  bool hitAny = false;
  for (const engine::ColliderHit& hit : DrawHitBox(_throwAttack.CollSize)) {
    // A shape is remembered even when the tests below reject its fighter. A fighter who was lying
    // down at first touch is therefore not hit later in the same flight through that shape.
    if (!ThrownFlight::FirstMeeting(_hitBefore, hit)) continue;
    if (hit.object->Layer() == engine::Layers::DestroyableObject) {
      if (BreakableObj* object = hit.object->GetComponentInParent<BreakableObj>()) object->Breake(_throwDirection);
      hitAny = true;
      continue;
    }
    CharacterControl* fighter = hit.object->GetComponentInParent<CharacterControl>();
    if (!fighter || !fighter->CanReact(_throwAttack) || Lying(*fighter)) continue;
    fighter->_attackDirection = _throwDirection;
    // The damage comes from `_currentDamage`, not `_throwDamage`, so it must hold the throw's
    // value before the first check.
    fighter->MakeReaction(_throwAttack, _currentDamage, this, true, true);
    hitAny = true;
  }
  if (!hitAny) return;
  // Cleared after the loop, so one pass can hit several victims. `_throwed` stays set because the
  // weapon has yet to land.
  _throwedCheck = false;
  // A bounce up and to a random side off the victims.
  engine::Random& random = GetRandom();
  const float x = random.Range(-0.5f, 0.5f);
  const float y = random.Range(0.9f, 1.1f);
  // The push replaces the flight's velocity. With direction 1 the sign of x alone picks the side:
  // x = -0.3 and y = 1 push along (0, 1, -0.3).
  AddForce(engine::Vec2(x, y), 1);
  if (_instantHide) GetObject().SetActive(false);
}

std::vector<engine::ColliderHit> Weapons::DrawHitBox(const engine::Vec2& CollSize) const {
  return ThrownFlight::HitBox(*this, CollSize, HitLayerMask);
}

void Weapons::AddForce(const engine::Vec2& force, float direction) {
  ThrownFlight::Push(*this, _myRigidBody.Get(), force, direction, kSpin);
}

void Weapons::OnContactEnter(const engine::Contact& contact) {
  if (!contact.other || contact.other->Layer() != engine::Layers::Environment) return;
  _throwedCheck = false;
  if (contact.relativeSpeed > kDropSoundSpeed && !_dropSound.empty()) {
    engine::Log::Debug("weapon \"{}\": sound \"{}\"", GetObject().Name(), _dropSound);
    if (MakeNoise* noise = ThrownFlight::SoundPlayer(*this, _gamePlayManager.Get())) noise->PlaySFX(_dropSound);
  }
  // Contacts without a throw may still sound, but end here. Clearing the flag keeps later bounces
  // of the same throw from repeating the landing.
  if (!_throwed) return;
  _throwed = false;
  LevelItems& level = Level();
  // Throw has already counted this throw: a count of 1 is 0 by now and the weapon is finished,
  // while a count of 2 leaves 1 and it can be picked up again.
  if (_throwCount <= 0) {
    if (Flicker* flicker = _flickerEffect.Get()) flicker->FlickerCoroutine(0.5f);
    LevelItems::Remove(level._allWeapons, this);
    return;
  }
  _picked = false;
  _enemyWantsToPick = false;
  if (!LevelItems::Contains(level._availableWeapons, this)) level._availableWeapons.emplace_back(this);
  ShiningMaterial();
}

}  // namespace game
