// CharacterControl: the one fighter component, shared by the player and every enemy. It owns the
// fighter's body in the world (walking, facing, jumping, ground, shadow, the street clamp) and
// the animator helpers every fighting action plays through. Its code is split by concern:
//   CharacterControlSetup.cpp       AwakeProc and the first activation
//   CharacterControlLocomotion.cpp  the per-frame and late steps, walking, facing, jumping
//   CharacterControlGround.cpp      contacts, ground distance, landing and knock-down landing
//   CharacterControlShadow.cpp      the blob shadow
//   CharacterControlAnimator.cpp    animator parameters, override slots, ToIDLE
//   CharacterControlEffects.cpp     dust, hit and guard effects, the voice and sounds
//   CharacterControlAttack.cpp      punch and kick requests, combos, the attack routine, hit tests
//   CharacterControlReaction.cpp    blows received: guard, dodge, damage, knock-down, death
//   CharacterControlWeapons.cpp     weapons: range, pick-up, strikes, wear, throw, drop; breakables
//   CharacterControlPowered.cpp     the powered mode: the bar's hooks, the transformation, 1.2x
//   CharacterControlGrab.cpp        grabs: reach, the paired steps, escapes, release, holding the victim
//   CharacterControlLift.cpp        lifts: lifting, carrying, throwing and dropping a breakable object
//   CharacterControlSeams.cpp       the camera, HUD, level and powered-mode hooks the fighter calls
#pragma once

#include "fighter/AnimStates.h"
#include "fighter/AnimationO.h"
#include "fighter/AssetRef.h"
#include "fighter/AttackO.h"
#include "fighter/AttackSet.h"
#include "fighter/GrabSet.h"
#include "fighter/ReactionSet.h"
#include "fighter/StageBounds.h"
#include "fighter/cinsiyet.h"
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/time/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
struct ColliderHit;
class AnimatorOverrideController;
class Collider;
class Object;
class Rigidbody;
struct RaycastHit;
}  // namespace engine

namespace game {

class AnimationEvents;  // the clip-event relay on the animated body
class MakeNoise;        // the level's sound player
class BreakableObj;     // a breakable object of the street
class EnemyControl;
class Flicker;          // blinks a dead enemy away
class GamePlayManager;  // the level manager
class PlayerControl;
class Weapons;  // a weapon lying in the street or held

class CharacterControl : public engine::Component {
public:
  COMPONENT_TYPE(CharacterControl)
  void DescribeFields(engine::FieldVisitor& visitor) override;

  // --- set-up (CharacterControlSetup.cpp) ---
  // Once, from the controller's own creation step (PlayerControl / EnemyControl AwakeProc).
  void AwakeProc();
  // The first activation, once before the fighter's first frame.
  void OnStart() override;

  // --- frame (CharacterControlLocomotion.cpp) ---
  void OnUpdate() override;      // the per-frame step; runs the controller last
  void OnLateUpdate() override;  // the clamp to the street bounds

  // --- shadow life (CharacterControlShadow.cpp) ---
  // The blob shadow has no parent, so it is switched and removed with the fighter by hand: a
  // defeated enemy that blinks away takes its shadow with it.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // --- contacts (CharacterControlGround.cpp) ---
  void OnContactEnter(const engine::Contact& contact) override;
  void OnContactExit(const engine::Contact& contact) override;

  // --- guard predicates: true when the action is refused ---
  bool CantMove() const;
  bool CantRotate() const;
  bool CantAttack() const;
  bool CantJump() const;
  bool CantGrab() const;
  bool CantDefence() const;
  bool CantEskiv() const;

  // --- locomotion ---
  void Movement(const engine::Vec3& axis);  // walks by the input for one frame
  void WalkAnimation(float value);          // drives the "Speed" walk blend
  void LookatDirection();                   // turns the body toward _direction, a bit each frame
  void ChangeDirection();                   // faces the last attacker at once
  float DistanceToGround() const;           // height above the street below; 0 when out of reach
  void Jump();                              // requests a jump
  void Jumping();                           // the take-off, from the jump state's hook
  void AnimatorMovement();                  // moves the root by the body's root-motion offset

  // --- animator helpers (CharacterControlAnimator.cpp) ---
  void SetLocomotionAnimationStates();
  void SetAnimationState(std::string_view stateName, const AnimationO& animationObj);
  void SetAnimFloat(std::string_view name, float value);
  void SetAnimBool(std::string_view name, bool value);
  void SetAnimTrigger(std::string_view name);
  void ResetTriggers();
  // Reads back what the animator holds (0 / false without an animator or such a parameter).
  float GetAnimFloat(std::string_view name) const;
  bool GetAnimBool(std::string_view name) const;
  void ToIDLE();  // back to IDLE after an action, or to death when health is gone

  // --- shadow (CharacterControlShadow.cpp) ---
  void ShadowFollow();
  void SetShadowPosition(const engine::RaycastHit& hit);
  void SetShadowScale(float floorDistance);
  void SetShadowRotation(const engine::Vec3& normal);

  // --- attacks (CharacterControlAttack.cpp) ---
  // Requests from the player's controls and the enemy AI. The rear ones expect _backAttack set
  // by the caller, who turns _direction right after the call.
  void PunchCombo();      // also: an idle enemy bumping into a breakable; while carrying, throws
  void KickCombo();
  void BackPunchCombo();
  void BackKickCombo();
  // Picks the attack of a set (the combo position for a combo-style set, else a random one)
  // and starts it; a combo-style attack restarts the 1 s "CancelCombo" wait.
  void PrepeareAttack(const AttackSet& attackSet);
  // The attack routine: run it with StartRoutine(MakeAttack(attack)). Its first part (state,
  // lock, clip) runs inside StartRoutine; a jump attack then tests for hits every frame while
  // the state stays JUMPATTACK. `attackObject` must outlive the attack (sets and weapons own it).
  engine::Routine MakeAttack(const AttackO& attackObject);
  void CancelCombo();  // the "CancelCombo" timed call: back to the first blow of a combo
  void AttackLock();   // "AttackLock": the fighter may act again
  void Check4Hit();    // "Check4Hit": a strike's impact frame; every frame of a jump attack
  // What an attack box of this size in front of the fighter touches on HitLayerMask, in the
  // physics' order.
  std::vector<engine::ColliderHit> DrawHitBox(const engine::Vec2& CollSize);
  bool GroundFight();  // a lying opponent within reach

  // --- blows received (CharacterControlReaction.cpp) ---
  bool CanReact(const AttackO& attackObject) const;
  // The whole reaction to a blow; the hitter has set _attackDirection to its facing first.
  // `weapon` is the weapon that struck, or null.
  void MakeReaction(const AttackO& attackObject, float damage, Weapons* weapon, bool cantEskiv,
                    bool slowMotionEffect);
  void Defence(bool tf);       // raises (when allowed) or lowers the guard
  void SetHealth(float value);  // adds value (negative: damage), clamped to [0, _maximumHealth]
  void SetUIHealth();           // shows the health on the HUD
  bool IsDeath();               // handles death once health is 0; true when dead

  // --- knock-down landing and stand-up (CharacterControlGround.cpp) ---
  void AddForce(const engine::Vec2& force);  // knock-back push along _attackDirection
  void KnockDown();
  void StandUp();  // the "StandUp" timer
  void StandUpInvoke(float time);
  void CancelStandUpInvoke();

  // --- effects and sound (CharacterControlEffects.cpp); the animation event relay's
  //     "ShowDustEffectLand" / "ShowDustEffectJump" call these ---
  void ShowDustEffectLand();
  void ShowDustEffectJump();
  void PlayVoice(std::string_view baseName);  // voice prefix + base name ("F" + "Land")
  void PlaySFX(std::string_view soundName);   // through the level's sound player
  // The relay's "ShowHitEffect" / "ShowDefendEffect": the effect at the body's position raised
  // by `hitPosition`, restarted.
  void ShowHitEffect(float hitPosition);
  void ShowDefendEffect(float hitPosition);
  // The relay's "Drop": the body hits the ground — the "Land" voice, "Drop", the landing dust.
  void Drop();
  // The relay's "FireGun": the shot and a short slow motion.
  void FireGun();

  // --- weapons (CharacterControlWeapons.cpp) ---
  void CheckWeaponInRange();  // each frame: the free weapons within pick-up range
  // A punch on the ground: takes the nearest free weapon in reach, or strikes with (or throws)
  // a held one. True when it did either.
  bool WeaponAction();
  bool CanPickWeapon();                        // starts taking the nearest free weapon; true if it did
  void PickWeapon(Weapons& weapon, float ind);  // the pick-up clip, "PickHand" = ind (-1 left, 0 both, 1 right)
  void SetWeaponValues(Weapons& weapon);       // held: motionless, unlit, its strike damage fixed now
  void ParentWeaponToHand();                   // _pickedWeapon into its hand holder
  void UseWeapon();                            // a strike with a held weapon, or the throw of a spent one
  void ThrowWeapon(Weapons& weapon);           // the throw clip; the weapon leaves at "ThrowWeapon"
  void DropWeapon();                           // every held weapon falls, free to be taken again
  void AlreadyHasWeapon();                     // equips the weapons the template names, at once
  void WearWeapon(Weapons* weapon);            // a strike connected: one use spent, broken at the last
  void PlayWeaponHitSound(Weapons* weapon);    // the weapon's blow lands on this fighter
  void WeaponPicked();                         // "PickWeapon": the hand closes on the weapon
  void WeaponThrowed();                        // "ThrowWeapon": the weapon leaves the hand
  // Breakable objects: a strike, a jump or a knock-down breaks one; one carried is spared.
  void BreakObject(engine::Object& object, int direction);  // its BreakableObj.Breake(direction)
  bool ObjectCarried(engine::Object& object) const;         // its BreakableObj._lifted

  // --- grabs (CharacterControlGrab.cpp) ---
  // The grab button: the next step of a held grab, else a grab, a lift or (the player) an
  // empty grab, by what stands in front; while carrying, the throw.
  void GrabCombo();
  void GrabAttack();  // the next step of the grab in hand
  void Grab();        // a grab, a lift or an empty grab, by what is in reach
  CharacterControl* GrabFight();  // the fighter within grab reach at this fighter's height, or null
  BreakableObj* LiftObject();     // the breakable object within lift reach, or null
  void Grabbing(CharacterControl& enemyCharacterControl);  // seizes a fighter (or fails to)
  void GrabEmpty();        // the grab that closes on nothing (only from IDLE)
  void GrabbingAttack();   // plays the current step on both fighters
  void GrabHit();          // "GrabHit": a grab step's blow lands
  void GrabReaction();     // "GrabReaction": a grab step is over
  void Escape();           // the "Escape" timed call: the victim breaks free
  void ReleaseMe();        // the grabber's escape clip
  void ReleaseEnemy();     // the victim's escape clip, its guard down
  void SetRelease();       // ends the grab on both fighters
  void GrabCheck();        // each frame: holds the victim in place, ends a broken grab

  // --- lifts (CharacterControlLift.cpp) ---
  void Lift(BreakableObj& breakableObj);  // starts lifting the object
  void Lifting();      // "Lifting": the object is taken into the hands
  void Lifted();       // "Lifted": the object is up; carrying begins
  void LiftThrow();    // throws the carried object (punch, kick, jump and grab requests while carrying)
  void LiftThrowed();  // "LiftThrowed": the carried object leaves the hands
  void LiftDrop();     // a blow or a grab: the carried object falls

  // --- hooks filled by the level and camera code (CharacterControlSeams.cpp) ---
  void ShakeCamera(float strength);          // the level camera's shake
  void RumblePad(float strength, double seconds);  // the player's pad, unless switched off
  void StartSlowMotionDelay(float seconds);  // the level camera's slow motion
  // The HUD (the health bars, hit counter and info texts).
  void HudChangePlayerHealth(float maximumHealth, float currentHealth);
  void HudChangeEnemyStatus(float maximumHealth, float currentHealth, const std::string& name);
  void HudHitTextEffect(int direction);
  void HudInfoTextEffect(std::string_view text, int direction);
  // The level manager's outcomes and the powered mode's bar.
  void ReportPlayerDie();                    // GamePlayManager.PlayerDie
  void ReportEnemyDie(EnemyControl& enemy);  // GamePlayManager.EnemyDie
  bool PlayerPoweredUp() const;              // the level's player is in the powered mode
  void SetPowerUpBarValue(float value);      // the player's power-up bar, by value
  void StartFlicker(float seconds);          // Flicker.FlickerCoroutine: blinks the body away
  // Animator hooks whose work belongs to the powered-mode code.
  void PoweringUpStart();  // the transformation state is entered
  void PoweringUpEnd();    // the transformation state is left

  // --- the powered mode (CharacterControlPowered.cpp) ---
  void PowerUpStart();  // from PoweringUpStart: 1.2 times faster, the hand effects on
  void PowerUpEnd();    // from the power-up bar once it is empty: back to normal
  // After a strike of this fighter reached `target` (whose health, state and powered mode
  // before the blow were `healthBefore`, `stateBefore`, `targetPowered`): a blow between the
  // player and an enemy goes on the bar's damage record.
  void NoteBlowForPowerUp(const CharacterControl& target, AnimStates stateBefore, float healthBefore,
                          bool targetPowered) const;

  // The level's street bounds the late clamp reads; the level manager points it at its own.
  void SetStageBounds(const StageBounds* bounds) { _stageBounds = bounds; }
  const StageBounds* GetStageBounds() const { return _stageBounds; }

  // Authored (template) fields, in declaration order.
  bool _dontRun = false;                                 // per-frame, late, contact steps and ToIDLE do nothing
  bool _stayInStage = false;                             // clamp z to the level's left/right bounds
  cinsiyet _cinsiyet = cinsiyet::Male;                   // voice prefix and enemy name table
  float _rotSpeed = 10;                                  // turning rate
  float _speed = 2.5f;                                   // walking speed, units per second at full input
  float _jumpForce = 4;                                  // jump impulse factor
  float _hitZdistance = 1.5f;                            // half-depth (x) of the attack hit box
  float _standUpTime = 0;                                // seconds a knocked-down fighter lies
  AnimationO _idle;                                      // idle animation
  AnimationO _walk;                                      // walk animation
  bool _test = false;                                    // attack-authoring mode
  std::vector<AssetRef<AttackSet>> _punches;             // punch combos
  std::int32_t _punchInd = 0;                            // current punch combo
  std::vector<AssetRef<AttackSet>> _kicks;               // kick combos
  std::int32_t _kickInd = 0;                             // current kick combo
  AssetRef<AttackSet> _punchBacks;                       // punch to the rear
  AssetRef<AttackSet> _kickBacks;                        // kick to the rear
  AssetRef<AttackSet> _jumpPunches;                      // punch in the air
  AssetRef<AttackSet> _jumpKicks;                        // kick in the air
  AssetRef<AttackSet> _groundPunches;                    // punches at a lying enemy; may be empty
  AssetRef<AttackSet> _groundKicks;                      // kicks at a lying enemy; may be empty
  AssetRef<ReactionSet> _reactions;                      // reaction animations
  engine::Ref<engine::Object> LeftHandWeaponHolder;      // left hand attachment point
  engine::Ref<engine::Object> RightHandWeaponHolder;     // right hand attachment point
  std::int32_t _bothtHandWeapon = 0;                     // WeaponNames index held in both hands from the start
  std::int32_t _leftHandWeapon = 0;                      // the same, left hand
  std::int32_t _rightHandWeapon = 0;                     // the same, right hand
  std::vector<engine::Ref<Weapons>> _holdedWeaopons;     // weapons held now (0, 1 or 2)
  std::vector<engine::Ref<Weapons>> _weaponsInRange;     // free weapons within pick-up range
  engine::Ref<Weapons> _pickedWeapon;                    // being taken, until attached to the hand
  engine::Ref<Weapons> _usedWeapon;                      // striking in the current attack
  engine::Ref<Weapons> _throwedWeapon;                   // being thrown, until it leaves the hand
  std::int32_t _switchHandInd = 0;                       // with two weapons, the one that strikes next
  AnimationO _grabEmpty;                                 // grab that catches nothing
  std::vector<AssetRef<GrabSet>> _standingGrabs;         // grabs of a standing victim
  std::vector<AssetRef<GrabSet>> _groundGrabs;           // grabs of a lying victim
  std::shared_ptr<GrabSet> _currentGrab;                 // grab in progress
  std::int32_t _grabbedDirection = 0;                    // the grabber's _direction when the grab began
  bool _iamGrabbed = false;                              // this fighter is the victim of a grab
  bool _grabbed = false;                                 // this fighter holds a victim
  bool _waitingGrabReaction = false;                     // a grab step plays, its end not yet signalled
  bool _groundGrab = false;                              // the current grab is on a lying victim
  std::int32_t _standingGrabCount = 0;                   // (player) grabs since the last strike that found a target
  engine::Ref<CharacterControl> _enemyCharacterControl;  // the other fighter of the current or last grab
  engine::Ref<BreakableObj> _liftedObj;                  // object carried
  bool _lifting = false;                                 // an object is lifted or carried
  engine::Ref<engine::Object> _ShadowTransform;          // the blob shadow (no parent)
  float _blobShadowSize = 1;                             // shadow scale on the ground
  float _distanceScale = 2;                              // height per unit of extra shadow scale
  bool _followTerrainRotation = false;                   // tilt the shadow to the ground normal
  float _rayDist = 10;                                   // length of the shadow's ground ray
  float _yoffset = 0.1f;                                 // shadow height above the ground
  engine::Ref<engine::Object> _customHitEffect;          // an extra hit effect of this fighter
  engine::Ref<engine::Object> HitEffect;                 // hit flash shown on this fighter
  engine::Ref<engine::Object> DefendEffect;              // guard flash
  engine::Ref<engine::Object> DustEffectJump;            // take-off dust
  engine::Ref<engine::Object> DustEffectLand;            // landing dust
  float _maximumHealth = 0;
  float _currentHealth = 0;  // 0 <= _currentHealth <= _maximumHealth
  float _punchDamage = 0;
  float _kickDamage = 0;
  float _grabDamage = 0;
  float _weaponDamageMuliplyer = 0;                // factor on weapon and thrown-object damage
  AnimStates _state = AnimStates::IDLE;            // logic state
  std::int32_t _direction = 1;                     // facing: +1 toward growing z, -1 otherwise
  std::int32_t _attackDirection = 0;               // facing of whatever hit this fighter last
  float _knockDownForce = 0;                       // push of the last knock-down, reused at the landing
  const AttackO* _currentAttackObject = nullptr;   // attack in progress (inside a shared set)
  float _currentDamage = 0;                        // damage of the attack in progress
  bool _attackLock = false;                        // an attack-like action runs; new attacks refused
  bool _backAttack = false;                        // the current attack reversed the facing
  std::int32_t _comboInd = 0;                      // combo position
  float _wallCheckDist = 0.75f;                    // inset of the level bounds from the view's edges
  float _powerUpSpeedMultiplyer = 1;               // 1, or 1.2 in the powered mode
  engine::Ref<engine::Object> powerUpEffectLeft;   // (player) powered-mode effect, left hand
  engine::Ref<engine::Object> powerUpEffectRight;  // (player) powered-mode effect, right hand
  float _powerUpAttackValue = 0.095f;              // power-up bar gain per blow
  float _powerUpHitValue = 0.3f;                   // power-up bar loss when the player is hit
  engine::Ref<engine::Object> _myTransform;        // the root
  engine::Ref<engine::Object> _animatorTransform;  // the animated body
  engine::Ref<engine::Animator> _animator;         // the body's animator
  std::shared_ptr<engine::AnimatorOverrideController> _animatorOverrideController;  // this fighter's clips
  engine::Ref<engine::Rigidbody> _myRigidbody;
  engine::Ref<AnimationEvents> _animationEvents;  // the relay on the animated body
  engine::Ref<MakeNoise> _makeNoise;              // the sound player, found on first use
  engine::Ref<PlayerControl> _playerControl;      // set for the player only
  engine::Ref<EnemyControl> _enemyControl;        // set for enemies only
  engine::Ref<GamePlayManager> _gamePlayManager;  // set by the level manager after creation
  engine::Ref<Flicker> _flicker;
  std::string _femalePrefix;                              // voice prefix: "" male, "F" female
  std::int32_t EnemyLayer = 0;                            // layer of the opposing side
  std::int32_t DestroyableObjectLayer = 0;                // "DestroyableObject"
  std::int32_t EnvironmentLayer = 0;                      // "Environment"
  float _rot = 0;                                         // yaw of the animated body, degrees
  engine::LayerMask HitLayerMask = 0;                     // what attacks, throws and grabs can touch
  std::vector<engine::Ref<engine::Collider>> _hitBefore;  // shapes already hit by this attack

  // Where the effect and shadow templates live: the resource "Shadow" is "effects/Shadow".
  static constexpr std::string_view kEffectFolder = "effects/";

private:
  bool CantJumpByState() const;                                   // the state part of CantJump
  bool AttackRequestHandled(bool punch);  // the steps all attack requests share; true: done
  void GroundCombo(bool punch);           // a punch or kick combo on the ground
  void Eskiv(const AttackO& attackObject);  // the dodge: a side-step clip, a push, no damage
  void Parry(const AttackO& attackObject);  // the guard takes the blow: flash, push, no damage
  const AnimationO* Reaction(const AttackO& attackObject, AttackType type, bool heavy);  // the clip
  void BindAnimator();                                            // _animator, a new override set, _animatorTransform
  engine::Object* MakeEffect(std::string_view resourceName);      // an instance at the origin, no parent
  // To the body (raised by `height`), off and on.
  void RestartEffect(const engine::Ref<engine::Object>& effect, float height = 0);
  void SetOverrideClip(std::string_view slot, const std::string& clip);  // "" clears the slot

  AttackO _weaponAttack;                      // the private copy a weapon strike plays (MakeAttack keeps its address)
  const StageBounds* _stageBounds = nullptr;  // the level manager's bounds; null: no clamp
  float _walkBlendVelocity = 0;               // damping state of the "Speed" walk blend
};

}  // namespace game
