// CharacterControl: authored fields, AwakeProc (the creation steps) and the first activation.
#include "fighter/CharacterControl.h"

#include "fighter/AnimationEvents.h"
#include "presentation/Flicker.h"

#include "config/Config.h"
#include "controllers/EnemyControl.h"
#include "controllers/PlayerControl.h"
#include "fighter/FighterAssets.h"
#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Resources.h"

namespace game {

// Builds a fighter in two stages. AwakeProc finds its components, creates the shadow and effects,
// picks a side from the controller found on the root, resolves the shared attack and reaction sets
// and equips the starting weapons. OnStart then wraps the animator again and puts the locomotion
// clips on the new override set. The steps in AwakeProc feed one another through the members, so
// their order matters. A missing animator, content service or effect is tolerated and leaves a
// null reference behind.
REGISTER_COMPONENT(CharacterControl);

// Only authored values are visited. Health and the punch, kick and grab damages are absent because
// AwakeProc derives them from PlayerControl for a player.
void CharacterControl::DescribeFields(engine::FieldVisitor& visitor) {
  FIELD(_dontRun);
  FIELD(_stayInStage);
  FIELD(_cinsiyet);
  FIELD(_rotSpeed);
  FIELD(_speed);
  FIELD(_jumpForce);
  FIELD(_hitZdistance);
  FIELD(_standUpTime);
  FIELD(_idle);
  FIELD(_walk);
  FIELD(_test);
  FIELD(_punches);
  FIELD(_punchInd);
  FIELD(_kicks);
  FIELD(_kickInd);
  FIELD(_punchBacks);
  FIELD(_kickBacks);
  FIELD(_jumpPunches);
  FIELD(_jumpKicks);
  FIELD(_groundPunches);
  FIELD(_groundKicks);
  FIELD(_reactions);
  FIELD(LeftHandWeaponHolder);
  FIELD(RightHandWeaponHolder);
  FIELD(_bothtHandWeapon);
  FIELD(_leftHandWeapon);
  FIELD(_rightHandWeapon);
  FIELD(_grabEmpty);
  FIELD(_standingGrabs);
  FIELD(_groundGrabs);
  FIELD(_blobShadowSize);
  FIELD(_distanceScale);
  FIELD(_followTerrainRotation);
  FIELD(_rayDist);
  FIELD(_yoffset);
  FIELD(_customHitEffect);
  FIELD(_wallCheckDist);
  FIELD(_powerUpAttackValue);
  FIELD(_powerUpHitValue);
}

// Runs from both AwakeProc and OnStart, and each run replaces the override set, so clips that must
// last are set after the last call. Without an animator _animator becomes null, while the override
// set and the transform keep their former values.
void CharacterControl::BindAnimator() {
  engine::Animator* animator = GetObject().GetComponentInChildren<engine::Animator>(true);
  _animator = animator;
  if (!animator) {
    engine::Log::Warn("fighter \"{}\": no animator in its tree", GetObject().Name());
    return;
  }
  // A fresh override set on top of the animator's controller, made the animator's own.
  _animatorOverrideController = animator->ReWrap();
  _animatorTransform = &animator->GetObject();
}

// Returns null when the service is missing or the resource cannot be instantiated, so callers
// check before use. A created effect starts at the origin with the identity rotation.
engine::Object* CharacterControl::MakeEffect(std::string_view resourceName) {
  auto* resources = GetRuntime().Service<engine::Resources>();
  if (!resources) {
    engine::Log::Warn("fighter \"{}\": no content service for \"{}\"", GetObject().Name(), resourceName);
    return nullptr;
  }
  engine::Object* effect =
      resources->TryInstantiate(GetScene(), std::string(kEffectFolder) + std::string(resourceName));
  if (effect) {
    effect->SetPosition(engine::Vec3(0));
    effect->SetRotation(engine::Quat(1, 0, 0, 0));
  }
  return effect;
}

// The hand holders must be known before the power-up effects are parented, EnemyLayer before the
// hit mask is built, and the weapon damage factor before AlreadyHasWeapon computes weapon damage.
void CharacterControl::AwakeProc() {
  engine::Object& root = GetObject();
  // 1. The root and its body.
  _myTransform = &root;
  _myRigidbody = root.GetComponent<engine::Rigidbody>();
  // 2. The animator, a fresh override set over its controller, and the animated body.
  BindAnimator();
  // 3. The relay among the children; the root's flicker.
  _animationEvents = root.GetComponentInChildren<AnimationEvents>(true);
  _flicker = root.GetComponent<Flicker>();
  // 4. The shadow, at the origin without a parent.
  if (engine::Object* shadow = MakeEffect("Shadow")) _ShadowTransform = shadow;
  // 5. The effects, switched off until shown.
  const auto makeOff = [this](std::string_view name) -> engine::Object* {
    engine::Object* effect = MakeEffect(name);
    if (effect) effect->SetActive(false);
    return effect;
  };
  HitEffect = makeOff("HitEffect");
  DefendEffect = makeOff("DefendEffect");
  DustEffectJump = makeOff("DustEffectJump");
  DustEffectLand = makeOff("DustEffectLand");
  // This effect is an authored reference rather than one made above, so makeOff never touches it
  // and it is switched off separately.
  if (_customHitEffect) _customHitEffect->SetActive(false);
  // 6. The voice.
  _femalePrefix = "";
  if (_cinsiyet == cinsiyet::Female) _femalePrefix = "F";
  // The hand holders may be built by the body's rig at creation, after the template was read.
  if (!LeftHandWeaponHolder) LeftHandWeaponHolder = root.FindDescendant("LeftHandWeaponHolder");
  if (!RightHandWeaponHolder) RightHandWeaponHolder = root.FindDescendant("RightHandWeaponHolder");
  // 7. The side.
  if (auto* player = root.GetComponent<PlayerControl>()) {
    EnemyLayer = engine::Layers::NameToLayer("Enemy");
    _playerControl = player;
    // Called before the reads below, so that whatever it sets is what health and damage are taken
    // from.
    player->SetValues();
    _currentHealth = _maximumHealth = player->_healthU;
    // With a punch power of 30 and a kick power of 40, the punch deals 10, the kick 20 and the
    // grab their average, 15.
    _punchDamage = player->_punchPowerU / 3;
    _kickDamage = player->_kickPowerU * 0.5f;
    _grabDamage = (_punchDamage + _kickDamage) * 0.5f;
    _weaponDamageMuliplyer = player->_weaponTecniqueU;
    const auto handEffect = [this](const engine::Ref<engine::Object>& holder) -> engine::Object* {
      engine::Object* effect = MakeEffect("PowerUpEffect");
      if (!effect) return nullptr;
      if (holder) {
        effect->SetParent(holder.Get(), false);
        effect->SetLocalPosition(engine::Vec3(0));
        // The holder's x scale sets all three axes: a holder scaled 100 gives the effect a local
        // scale of 5.
        effect->SetLocalScale(engine::Vec3(holder->LocalScale().x / 20));
      } else {
        // Without a holder the effect stays unparented at the origin, but it is still switched off
        // and returned.
        engine::Log::Warn("fighter \"{}\": no hand holder for the power-up effect", GetObject().Name());
      }
      effect->SetActive(false);
      return effect;
    };
    powerUpEffectLeft = handEffect(LeftHandWeaponHolder);
    powerUpEffectRight = handEffect(RightHandWeaponHolder);
    // _direction 1 goes with _rot 0, and -1 with 180. MakeReaction compares _direction with the
    // attack's direction to tell a blow from behind.
    _direction = 1;
    _rot = 0;
  } else {
    // Any root without a PlayerControl lands here, even one that has no EnemyControl either;
    // _enemyControl is then null.
    EnemyLayer = engine::Layers::NameToLayer("Player");
    _enemyControl = root.GetComponent<EnemyControl>();
    // An authored name is kept; only an empty one is drawn from the list for the fighter's sex.
    // SetUIHealth passes it to the enemy's status panel.
    if (_enemyControl && _enemyControl->_name.empty()) {
      engine::Random& random = GetRandom();
      if (_cinsiyet == cinsiyet::Female)
        _enemyControl->_name = Config::FemaleNames[random.Range(0, static_cast<int>(Config::FemaleNames.size()))];
      else
        _enemyControl->_name = Config::MaleNames[random.Range(0, static_cast<int>(Config::MaleNames.size()))];
    }
    _direction = -1;
    _rot = 180;
  }
  // 8. Layers and the hit mask.
  DestroyableObjectLayer = engine::Layers::NameToLayer("DestroyableObject");
  EnvironmentLayer = engine::Layers::NameToLayer("Environment");
  // Holds the opposing side and the breakable objects. WeaponThrowed hands the same mask to a
  // thrown weapon.
  HitLayerMask = engine::Layers::Bit(EnemyLayer) | engine::Layers::Bit(DestroyableObjectLayer);
  // The shared sets this template names, loaded once per scene.
  FighterAssets& assets = FighterAssets::Of(GetScene());
  const std::string owner = "fighter \"" + root.Name() + "\"";
  for (auto& set : _punches) assets.Resolve(set, owner);
  for (auto& set : _kicks) assets.Resolve(set, owner);
  // The list of pointers needs all six sets to share one type; a set of another type is resolved
  // on its own, as _reactions is.
  for (auto* set : {&_punchBacks, &_kickBacks, &_jumpPunches, &_jumpKicks, &_groundPunches, &_groundKicks})
    assets.Resolve(*set, owner);
  assets.Resolve(_reactions, owner);
  for (auto& set : _standingGrabs) assets.Resolve(set, owner);
  for (auto& set : _groundGrabs) assets.Resolve(set, owner);
  // 9. Weapons held from the start.
  AlreadyHasWeapon();
}

// A multiplier of 1 is the normal mode; values above 1 halve the damage taken and double thrown
// weapon damage. The locomotion clips come after BindAnimator because it installs a fresh override
// set.
void CharacterControl::OnStart() {
  _powerUpSpeedMultiplyer = 1;
  BindAnimator();
  SetLocomotionAnimationStates();
}

}  // namespace game
