// Weapons: a pick-up weapon of the street (bat, wrench, crowbar, hammer, mallet, knife, gun).
// Lying free it shines and keeps inside the street; a fighter takes it into a hand (the
// fighter's weapon handling makes it held, kinematic and unlit), strikes with its attacks and
// wears it out; thrown, it flies, hurts the fighters and breaks the objects its box touches,
// bounces off its first victims and lands, and after its last throw it flickers away.
//
// Life cycle: creation caches the body and flicker, hides the broken model and lights the
// weapon; before its first frame it joins the level's `_allWeapons` and `_availableWeapons`;
// a throw takes it out of `_availableWeapons` (the fighter does that) until it lands again.
#pragma once

#include "fighter/AttackO.h"
#include "fighter/Hand.h"
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/time/Routine.h"
#include "world/WeaponMaterial.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Collider;
class Rigidbody;
struct ColliderHit;
}  // namespace engine

namespace game {

class Flicker;
class GamePlayManager;
class LevelItems;

class Weapons : public engine::Component {
public:
  COMPONENT_TYPE(Weapons)
  void DescribeFields(engine::FieldVisitor& visitor) override;

  void OnCreate() override;  // caches the body and flicker, hides the broken model, shines
  void OnStart() override;   // joins the level's weapon lists
  void OnUpdate() override;  // a free weapon keeps inside the street
  // Landing: only the street, walls and scenery ("Environment") count.
  void OnContactEnter(const engine::Contact& contact) override;

  void ShiningMaterial();  // the model (and the broken model) lit as a pick-up
  void DefaultMaterial();  // the model's look in the hand
  void BrokeWeapon();      // the whole model off, the broken one on
  // Launches the weapon from the hand toward `direction` (+1 / -1) against `hitLayerMask`.
  void Throw(int direction, engine::LayerMask hitLayerMask);
  engine::Routine ThrowCheck4Hit();  // the flight: a hit check every frame until a hit or a landing
  void Check4Hit();                  // one pass of the flight's hit check
  // What the flight box of this size touches on HitLayerMask, in the physics' order.
  std::vector<engine::ColliderHit> DrawHitBox(const engine::Vec2& CollSize) const;
  // Replaces the motion with a one-shot push along the street (x) and up (y), and a spin
  // against the direction of travel.
  void AddForce(const engine::Vec2& force, float direction);

  // The level's lists this weapon keeps itself in.
  LevelItems& Level() const;
  engine::Object* Model() const;  // the first child: the visible model

  // Authored (template) fields, in declaration order.
  bool _enemyCantPick = false;                  // enemies never go for it
  float _damage = 0;                            // base damage of a strike
  float _throwDamage = 0;                       // base damage of a throw
  float _currentDamage = 0;                     // damage of the next strike or throw hit
  float _pickUpRange = 1.0f;                    // a fighter closer than this can take it
  Hand _animationHand = Hand::Right;            // the hand its clips are made for; Both: two-handed
  std::int32_t _useCount = 0;                   // strikes left
  WeaponMaterial _defaultMaterail;              // look while held
  WeaponMaterial _shiningMaterial;              // look while lying free
  engine::Ref<engine::Object> _broken;          // broken model, hidden until BrokeWeapon
  std::vector<AttackO> _weaponAttacks;          // strikes, one drawn per use
  engine::Vec2 _throwForce{0};                  // push of a normal throw (x along, y up)
  bool _instantHide = false;                    // switches itself off once a throw has hit
  float _throwCount = 1;                        // throws left
  AttackO _throwAttack;                         // the throw clip, the flight box, the victims' reaction
  engine::Ref<engine::Object> _attackEffect;    // restarted by the fighter at every use
  std::string _hitSound;                        // a blow of this weapon lands on a fighter
  std::string _breakSound;                      // the weapon breaks
  std::string _dropSound;                       // it strikes the street or a wall fast
  bool _picked = false;                         // held by a fighter

  // Run-time state.
  engine::Ref<engine::Object> _myTransform;        // the root
  engine::Ref<engine::Rigidbody> _myRigidBody;     // dynamic while free or flying, kinematic in a hand
  engine::Ref<Flicker> _flickerEffect;             // blinks it away after its last throw
  engine::Ref<GamePlayManager> _gamePlayManager;   // the level manager
  bool _throwed = false;                           // thrown, not yet landed
  bool _throwedCheck = false;                      // the flight's hit check runs
  std::int32_t _throwDirection = 0;                // the thrower's facing
  engine::LayerMask HitLayerMask = 0;              // what the flight can hit (the thrower's)
  Hand holdedHand = Hand::Left;                    // the hand holding it, set by the fighter
  bool _enemyWantsToPick = false;                  // an enemy is on its way to take it
  std::vector<engine::Ref<engine::Collider>> _hitBefore;  // shapes hit during this throw

  static constexpr float kDropSoundSpeed = 4;  // a landing faster than this is heard
  static constexpr float kSpin = 20;           // spin factor of a throw's push

private:
  void Clamp();  // the street's depth band (and the special-boss stretch) for a free weapon
};

}  // namespace game
