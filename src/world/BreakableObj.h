// BreakableObj: a prop of the street that breaks — boxes, barrels, bins, and the crates that
// fall from the sky. It stands still (kinematic) until a strike, a thrown weapon or object, or
// its own landing after a throw or a drop breaks it: the intact model goes, the pieces model
// lies on the ground and blinks away, the break sound plays and the loot comes out (oranges
// from the level's pool, by chance a banana, by chance a weapon).
//
// Life cycle: creation makes the body kinematic and moves the pieces model out to the scene's
// top level, switched off, so it outlives the object; `Breake` switches the object off (once:
// a broken object cannot break again). A fighter may lift it (it then sits on the "Item" layer
// in the hand, `_lifted` set) and throw it (`Throw`) or let it fall when hit (`Drop`).
#pragma once

#include "fighter/AnimationO.h"
#include "fighter/AttackO.h"
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/time/Routine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Collider;
class Rigidbody;
class Scene;
struct ColliderHit;
}  // namespace engine

namespace game {

class Flicker;
class GamePlayManager;

class BreakableObj : public engine::Component {
public:
  COMPONENT_TYPE(BreakableObj)
  void DescribeFields(engine::FieldVisitor& visitor) override;

  void OnCreate() override;  // kinematic, the intact model on, the pieces set aside
  // Landing: only the street, walls and scenery ("Environment") count.
  void OnContactEnter(const engine::Contact& contact) override;

  // Breaks the object and releases its loot toward `direction` (+1, -1, or 0: no push along
  // the street). Does nothing once broken.
  void Breake(int direction);
  void Drop(int direction);  // the carrier is hit: the object falls and breaks where it lands
  // Launches the object toward `direction` with a flight hit check against `hitLayerMask`.
  void Throw(int direction, engine::LayerMask hitLayerMask);
  engine::Routine ThrowCheck4Hit();  // the flight: a hit check every frame until a hit or a landing
  void Check4Hit();                  // one pass of the flight's hit check
  std::vector<engine::ColliderHit> DrawHitBox(const engine::Vec2& CollSize) const;
  // Replaces the motion with a one-shot push along the street (x) and up (y), and a spin.
  void AddForce(const engine::Vec2& force, float direction);
  bool Broken() const { return _broken; }

  // A crate falling from the sky at a random place of the street between `left` and `right`:
  // made from "Crate", given the loot chances, and thrown straight down (no push) at every
  // fighter and object, hurting whoever it lands on by `damage` as a heavy blow.
  static BreakableObj* DropFromTheSky(engine::Scene& scene, float bananaChance, const std::vector<std::int32_t>& weapons,
                                      float spawnChance, float damage, float left, float right);

  // Authored (template) fields, in declaration order.
  engine::Ref<engine::Object> _breakeGfx;         // pieces model (the second child when not set)
  engine::Ref<GamePlayManager> _gamePlayManager;  // the level manager
  engine::Ref<Flicker> _flicker;                  // the pieces' flicker
  std::string _breakSound;                        // played at the break
  AnimationO _liftAnimation;                      // the fighter's lifting clip for this object
  AnimationO _liftOwerWriteAnimation;             // the fighter's idle while carrying it
  AttackO _throwAttack;                           // the throw clip, the flight box, the victims' reaction
  float _throwDamage = 0;                         // base damage of a throw
  float _currentDamage = 0;                       // damage of the current flight
  engine::Vec2 _throwForce{2, 0.5f};              // push of a throw (x along, y up)
  bool _lifted = false;                           // carried by a fighter; strikes spare it
  bool _throwed = false;                          // thrown or dropped, not yet landed
  bool _throwedCheck = false;                     // the flight's hit check runs
  std::int32_t _throwDirection = 0;               // direction of the last throw
  engine::LayerMask HitLayerMask = 0;             // what the flight can hit (the thrower's)
  std::vector<engine::Ref<engine::Collider>> _hitBefore;  // shapes met during this flight
  engine::Ref<engine::Rigidbody> _myRigidBody;    // kinematic standing, dynamic once thrown or dropped
  std::int32_t _orangeCount = 0;                  // oranges released (the level set-up writes it)
  float _spawnBananaChance = 0;                   // percent
  float _bananaHealthPercent = 0;                 // above 0: the released banana heals this much
  std::vector<std::int32_t> _spawnWeapons;        // weapon numbers that may come out
  float _spawnChance = 100;                       // percent, when _spawnWeapons is not empty
  std::int32_t EnvironmentLayer = 0;              // "Environment"

  static constexpr float kSpin = 40;     // spin factor of a push (twice a weapon's)
  static constexpr float kFallOut = 10;  // a thrown object this far below its start has left the street

private:
  void ReleaseOranges();               // _orangeCount oranges from the level's pool
  void ReleaseBanana(int direction);   // a banana from "Banana"
  void ReleaseWeapon(std::int32_t weaponNumber, int direction);
  void PlaySFX(const std::string& name);

  bool _broken = false;  // Breake has run
};

}  // namespace game
