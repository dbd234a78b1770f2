// CharacterControl: weapons in the fighter's hands — noticing free ones in reach, taking one
// into the proper hand, striking with it and wearing it out, throwing it when it is spent and
// dropping everything when knocked about or killed; and the breakable objects its blows meet.
#include "fighter/CharacterControl.h"

#include "config/Config.h"
#include "controllers/PlayerControl.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Resources.h"
#include "world/BreakableObj.h"
#include "world/LevelItems.h"
#include "world/Weapons.h"

#include <algorithm>

namespace game {

namespace {

// Moves weapons between the level's list of available ones, this fighter's list of those in range
// and the list of those it holds. WeaponAction first tries to pick up the nearest weapon and
// otherwise strikes with a held one, or throws it once its uses are spent. Picking and throwing
// happen in two halves: the first starts a clip and locks attacks, the second (WeaponPicked,
// WeaponThrowed) finishes the move. DropWeapon can empty the hands in between, so the second half
// checks that the weapon is still held. Breakable objects are handled at the end, through the
// BreakableObj found on the object or its parents.
bool Holds(const std::vector<engine::Ref<Weapons>>& list, const Weapons* weapon) {
  return weapon && LevelItems::Contains(list, weapon);
}

float Distance(const engine::Object& a, const engine::Object& b) { return glm::length(a.Position() - b.Position()); }

// A side that is neither Left nor Right comes back unchanged.
AttackDirection Swapped(AttackDirection side) {
  if (side == AttackDirection::Left) return AttackDirection::Right;
  if (side == AttackDirection::Right) return AttackDirection::Left;
  return side;
}

}  // namespace

// Works in two passes: the first adds and removes by distance, the second removes entries that the
// level no longer lists, which the first loop cannot see.
void CharacterControl::CheckWeaponInRange() {
  for (const engine::Ref<Weapons>& ref : LevelItems::Of(GetScene())._availableWeapons) {
    Weapons* weapon = ref.Get();
    if (!weapon) continue;
    // The limit itself is out of reach: with a range of 1.5, a weapon 1.5 away is not listed. A
    // weapon in anyone's hand counts as out of reach too.
    const bool inReach = !weapon->_picked && Distance(GetObject(), weapon->GetObject()) < weapon->_pickUpRange;
    const bool listed = Holds(_weaponsInRange, weapon);
    if (inReach && !listed) _weaponsInRange.emplace_back(weapon);
    if (!inReach && listed) LevelItems::Remove(_weaponsInRange, weapon);
  }
  // Weapons gone from the level (flickered away, thrown) leave the list too.
  _weaponsInRange.erase(std::remove_if(_weaponsInRange.begin(), _weaponsInRange.end(),
                                       [&](const engine::Ref<Weapons>& w) {
                                         return !w || !Holds(LevelItems::Of(GetScene())._availableWeapons, w.Get());
                                       }),
                        _weaponsInRange.end());
}

// Picking up comes before striking, so a fighter holding one weapon and standing by another takes
// the second first. True means the hands were not empty or a pick-up began, even if UseWeapon then
// finds nothing to do.
bool CharacterControl::WeaponAction() {
  if (CanPickWeapon()) return true;
  if (_holdedWeaopons.empty()) return false;
  UseWeapon();
  return true;
}

// More than a test: when it returns true the weapon is already in the held list and the pick-up
// clip has been triggered. It needs an idle fighter that is not lifting anything.
bool CharacterControl::CanPickWeapon() {
  if (_weaponsInRange.empty() || _state != AnimStates::IDLE || _lifting) return false;
  Weapons* nearest = nullptr;
  float best = 0;
  for (const engine::Ref<Weapons>& ref : _weaponsInRange) {
    Weapons* weapon = ref.Get();
    // The range list is only as fresh as the last CheckWeaponInRange, so another fighter may have
    // taken the weapon since.
    if (!weapon || weapon->_picked) continue;
    const float d = Distance(GetObject(), weapon->GetObject());
    // On equal distances the earlier entry stays: 1.2, 0.8, 0.8 yields the second weapon.
    if (!nearest || d < best) {
      nearest = weapon;
      best = d;
    }
  }
  if (!nearest) return false;
  Weapons& weapon = *nearest;
  // The value for the animator's PickHand: 1 for the right hand, -1 for the left, 0 for both.
  float ind = 1;
  if (weapon._animationHand == Hand::Both) {
    // Only the nearest weapon is considered. If it needs both hands and one is taken, no farther
    // weapon is tried and WeaponAction goes on to use the held one.
    if (!_holdedWeaopons.empty()) return false;
    weapon.holdedHand = Hand::Both;
    ind = 0;
  } else if (_holdedWeaopons.empty()) {
    weapon.holdedHand = Hand::Right;
  } else if (_holdedWeaopons.size() == 1 && _holdedWeaopons[0] && _holdedWeaopons[0]->holdedHand == Hand::Left) {
    weapon.holdedHand = Hand::Right;
  } else if (_holdedWeaopons.size() == 1 && _holdedWeaopons[0] && _holdedWeaopons[0]->holdedHand == Hand::Right) {
    weapon.holdedHand = Hand::Left;
    ind = -1;
  } else {
    return false;  // a two-handed weapon or both hands full
  }
  // Listed as held before the hand reaches it, so that a drop during the clip includes it and
  // WeaponPicked can notice its absence.
  _holdedWeaopons.emplace_back(&weapon);
  PickWeapon(weapon, ind);
  return true;
}

// The PICK state also keeps blows away, since CanReact refuses it. The attack lock set here is
// released in ParentWeaponToHand.
void CharacterControl::PickWeapon(Weapons& weapon, float ind) {
  SetWeaponValues(weapon);
  _pickedWeapon = &weapon;
  _state = AnimStates::PICK;
  _attackLock = true;
  SetAnimFloat("PickHand", ind);
  SetAnimTrigger("PickUp");
}

// Used for weapons picked up and for those held from the start. The body is stopped and made
// kinematic so that physics does not pull it out of the hand, and _picked hides it from other
// fighters. A base damage of 10 with a factor of 1.5 gives 15.
void CharacterControl::SetWeaponValues(Weapons& weapon) {
  if (engine::Rigidbody* body = weapon._myRigidBody.Get(); body && !body->IsKinematic()) {
    body->SetVelocity(engine::Vec3(0));
    body->SetAngularVelocity(engine::Vec3(0));
    body->SetKinematic(true);
  }
  weapon._picked = true;
  weapon.DefaultMaterial();
  weapon._currentDamage = weapon._damage * _weaponDamageMuliplyer;
}

void CharacterControl::WeaponPicked() {
  // Dropped while the hand was on its way (a death): nothing to close on.
  if (!Holds(_holdedWeaopons, _pickedWeapon.Get())) {
    _pickedWeapon.Reset();
    return;
  }
  if (_playerControl) PlaySFX("Pick");
  ParentWeaponToHand();
}

// Takes its weapon from _pickedWeapon, which must be set beforehand, and clears it. A two-handed
// weapon hangs on the right holder. If the holder is missing the weapon stays unattached, but the
// attack lock is still released so the fighter can go on.
void CharacterControl::ParentWeaponToHand() {
  Weapons* weapon = _pickedWeapon.Get();
  if (!weapon) return;
  engine::Object* holder = weapon->holdedHand == Hand::Left ? LeftHandWeaponHolder.Get() : RightHandWeaponHolder.Get();
  if (!holder) {
    engine::Log::WarnOnce(GetObject().Name() + ":holder", "fighter \"" + GetObject().Name() + "\": no " +
                                                             (weapon->holdedHand == Hand::Left ? "left" : "right") +
                                                             " hand weapon holder");
  } else {
    engine::Object& root = weapon->GetObject();
    root.SetParent(holder, false);
    root.SetLocalPosition(engine::Vec3(0));
    root.SetLocalRotation(engine::Quat(1, 0, 0, 0));
  }
  _pickedWeapon.Reset();
  _attackLock = false;
}

void CharacterControl::UseWeapon() {
  Weapons* weapon = nullptr;
  if (_holdedWeaopons.size() == 2) {
    // Two held weapons take turns: index 0 uses the first and becomes 1, the next call uses the
    // second and returns to 0.
    weapon = _holdedWeaopons[static_cast<std::size_t>(_switchHandInd == 1 ? 1 : 0)].Get();
    _switchHandInd = _switchHandInd == 0 ? 1 : 0;
  } else if (!_holdedWeaopons.empty()) {
    weapon = _holdedWeaopons[0].Get();
  }
  if (!weapon) return;
  // A weapon with one use left still strikes; once WearWeapon has brought the count to 0, the next
  // use throws it.
  if (weapon->_useCount < 1) {
    ThrowWeapon(*weapon);
    return;
  }
  if (engine::Object* effect = weapon->_attackEffect.Get()) {
    // Switching off first restarts an effect that is still active from the previous strike.
    effect->SetActive(false);
    effect->SetActive(true);
  }
  if (weapon->_weaponAttacks.empty()) {
    engine::Log::WarnOnce(weapon->GetObject().Name() + ":_weaponAttacks",
                          "weapon \"" + weapon->GetObject().Name() + "\": no attack in _weaponAttacks");
    return;
  }
  const AttackO& drawn =
      weapon->_weaponAttacks[static_cast<std::size_t>(GetRandom().Range(0, static_cast<int>(weapon->_weaponAttacks.size())))];
  // A private copy: the weapon's own records are never changed.
  _weaponAttack = AttackO{};
  // The copy is made field by field, so a field added to AttackO reaches weapon strikes only if it
  // gets a line here. The record is a member, so it still exists after this call returns while the
  // attack routine runs.
  _weaponAttack.Attack._animation = drawn.Attack._animation;
  _weaponAttack.Attack._animationSpeed = drawn.Attack._animationSpeed;
  _weaponAttack.Attack._mirrorAnimation = drawn.Attack._mirrorAnimation;
  _weaponAttack._attackType = drawn._attackType;
  _weaponAttack._attackDirection = drawn._attackDirection;
  _weaponAttack._hitPosition = drawn._hitPosition;
  _weaponAttack._poweredAttack = drawn._poweredAttack;
  _weaponAttack._knockDown = drawn._knockDown;
  _weaponAttack.CollSize = drawn.CollSize;
  _weaponAttack._customReactions = drawn._customReactions;
  // A right-hand weapon held in the left hand differs here. A two-handed one is held with
  // Hand::Both, so it matches and is never mirrored.
  if (weapon->holdedHand != weapon->_animationHand) {
    // Held in the other hand: the clip plays mirrored and the victim reacts to the other side.
    _weaponAttack.Attack._mirrorAnimation = !_weaponAttack.Attack._mirrorAnimation;
    _weaponAttack._attackDirection = Swapped(_weaponAttack._attackDirection);
  }
  _currentDamage = weapon->_currentDamage;
  StartRoutine(MakeAttack(_weaponAttack));
  _usedWeapon = weapon;
}

// Only starts the throw; the weapon stays in the held list until WeaponThrowed. The damage
// replaces the striking damage: 20 with a factor of 1.5 gives 30, or 60 in the powered mode.
void CharacterControl::ThrowWeapon(Weapons& weapon) {
  weapon._currentDamage = weapon._throwDamage * _weaponDamageMuliplyer;
  if (_powerUpSpeedMultiplyer > 1) weapon._currentDamage *= 2;
  _throwedWeapon = &weapon;
  _state = AnimStates::ATTACK;
  _attackLock = true;
  // A copy, so that flipping the mirror flag leaves the weapon's own clip unchanged.
  AnimationO clip = weapon._throwAttack.Attack;
  if (weapon.holdedHand != weapon._animationHand) clip._mirrorAnimation = !clip._mirrorAnimation;
  SetAnimationState("Attack", clip);
}

void CharacterControl::WeaponThrowed() {
  Weapons* weapon = _throwedWeapon.Get();
  // Cleared before the check, so a repeated call finds null, which Holds rejects, and does
  // nothing.
  _throwedWeapon.Reset();
  // Dropped before the throw moment (a knock-down, a death): it is no longer in the hand.
  if (!Holds(_holdedWeaopons, weapon)) return;
  LevelItems::Remove(_holdedWeaopons, weapon);
  _attackLock = false;
  weapon->GetObject().SetParent(nullptr, true);
  // Off the level's list nobody can pick it up in flight, and each fighter's next
  // CheckWeaponInRange drops it from its range list.
  LevelItems::Remove(LevelItems::Of(GetScene())._availableWeapons, weapon);
  weapon->Throw(_direction, HitLayerMask);
}

// Called for heavy blows, knock-downs and death. Unlike a throw it leaves the level's list
// untouched, so a weapon listed there can be picked up again.
void CharacterControl::DropWeapon() {
  if (_holdedWeaopons.empty()) return;
  engine::Random& random = GetRandom();
  for (const engine::Ref<Weapons>& ref : _holdedWeaopons) {
    Weapons* weapon = ref.Get();
    if (!weapon) continue;
    weapon->_picked = false;
    weapon->_enemyWantsToPick = false;
    weapon->GetObject().SetParent(nullptr, true);
    // The body must be dynamic again before the push below, because a kinematic body does not
    // respond to forces.
    if (engine::Rigidbody* body = weapon->_myRigidBody.Get()) body->SetKinematic(false);
    // The push goes to either side but always upward: x between -0.5 and 0.5, y between 0.5 and
    // 1.2.
    const float x = random.Range(-0.5f, 0.5f);
    const float y = random.Range(0.5f, 1.2f);
    weapon->AddForce(engine::Vec2(x, y), 1);
    weapon->ShiningMaterial();
  }
  // Emptied only after the loop that walks it. A pick-up or throw still under way then finds its
  // weapon gone and stops.
  _holdedWeaopons.clear();
}

// Zero means no weapon. A number for both hands rules out the single-hand ones. No clip or state
// change is involved; the weapons go straight to the holders.
void CharacterControl::AlreadyHasWeapon() {
  const auto equip = [this](std::int32_t number, Hand hand) {
    if (!_holdedWeaopons.empty() && _holdedWeaopons[0] && _holdedWeaopons[0]->holdedHand == Hand::Both) return;
    // Entry 0 of the names is never used: with ten names, 1 to 9 are valid, and negative numbers
    // are refused with the same warning.
    if (number < 1 || number >= static_cast<std::int32_t>(Config::WeaponNames.size())) {
      engine::Log::WarnOnce(GetObject().Name() + ":weapon", "fighter \"" + GetObject().Name() +
                                                               "\": no weapon number " + std::to_string(number));
      return;
    }
    const std::string path = "items/" + std::string(Config::WeaponNames[static_cast<std::size_t>(number)]);
    auto* resources = GetRuntime().Service<engine::Resources>();
    engine::Object* object = resources ? resources->TryInstantiate(GetScene(), path) : nullptr;
    Weapons* weapon = object ? object->GetComponent<Weapons>() : nullptr;
    if (!weapon) {
      engine::Log::WarnOnce(path, "fighter \"" + GetObject().Name() + "\": \"" + path + "\" is no weapon");
      return;
    }
    // A two-handed weapon named for one hand (a level's weapon gift) takes both hands, and only
    // empty ones: held in one hand it would play its two-handed clips mirrored.
    if (weapon->_animationHand == Hand::Both) {
      if (!_holdedWeaopons.empty()) {
        engine::Log::Warn("fighter \"{}\": no free hands for the two-handed \"{}\"", GetObject().Name(), path);
        object->Destroy();
        return;
      }
      hand = Hand::Both;
    }
    // ParentWeaponToHand reads both _pickedWeapon and holdedHand, so they are set before it is
    // called.
    _pickedWeapon = weapon;
    weapon->holdedHand = hand;
    _holdedWeaopons.emplace_back(weapon);
    SetWeaponValues(*weapon);
    ParentWeaponToHand();
  };
  if (_bothtHandWeapon != 0) {
    equip(_bothtHandWeapon, Hand::Both);
    return;
  }
  // The left hand goes first; if its weapon turns out to be two-handed, the right-hand request is
  // skipped by the check at the top of equip.
  if (_leftHandWeapon != 0) equip(_leftHandWeapon, Hand::Left);
  if (_rightHandWeapon != 0) equip(_rightHandWeapon, Hand::Right);
}

// Testing for exactly 0 makes a weapon break once: going from 1 to 0 breaks it if _broken is set,
// going from 0 to -1 does nothing more.
void CharacterControl::WearWeapon(Weapons* weapon) {
  if (!weapon) return;
  weapon->_useCount -= 1;
  if (weapon->_useCount == 0 && weapon->_broken) {
    weapon->BrokeWeapon();
    PlaySFX(weapon->_breakSound);
  }
}

// Null stands for a blow without a weapon. MakeReaction calls this on the fighter that was hit, so
// the sound plays through the victim.
void CharacterControl::PlayWeaponHitSound(Weapons* weapon) {
  if (weapon && !weapon->_hitSound.empty()) PlaySFX(weapon->_hitSound);
}

// The object hit may be a child part, so the search climbs to its parents. An object with no
// BreakableObj above it is only logged.
void CharacterControl::BreakObject(engine::Object& object, int direction) {
  engine::Log::Debug("fighter \"{}\": breaks \"{}\" toward {}", GetObject().Name(), object.Name(), direction);
  if (BreakableObj* breakable = object.GetComponentInParent<BreakableObj>()) breakable->Breake(direction);
}

// An object without a BreakableObj on itself or its parents counts as not carried.
bool CharacterControl::ObjectCarried(engine::Object& object) const {
  const BreakableObj* breakable = object.GetComponentInParent<BreakableObj>();
  return breakable && breakable->_lifted;
}

}  // namespace game
