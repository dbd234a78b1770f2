// BreakableObj: breaking into pieces, the loot, throws, drops and the flight's hit check.
#include "world/BreakableObj.h"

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
#include "platform/resources/Resources.h"
#include "presentation/Flicker.h"
#include "world/Banana.h"
#include "world/LevelItems.h"
#include "world/ThrownFlight.h"
#include "world/Orange.h"
#include "world/Weapons.h"

#include <algorithm>

namespace game {

REGISTER_COMPONENT(BreakableObj);

void BreakableObj::DescribeFields(engine::FieldVisitor& visitor) {
  FIELD(_breakeGfx);
  FIELD(_breakSound);
  FIELD(_liftAnimation);
  FIELD(_liftOwerWriteAnimation);
  FIELD(_throwAttack);
  FIELD(_throwDamage);
  FIELD(_throwForce);
  FIELD(_orangeCount);
  FIELD(_spawnBananaChance);
  FIELD(_bananaHealthPercent);
  FIELD(_spawnWeapons);
  FIELD(_spawnChance);
}

// Child order matters here: child 0 is the intact model, and child 1 supplies the pieces unless
// the template already named them in _breakeGfx. A prop without pieces or Flicker only logs a
// warning and can still break and give its loot.
void BreakableObj::OnCreate() {
  engine::Object& self = GetObject();
  _gamePlayManager = GetScene().FindComponent<GamePlayManager>();
  _myRigidBody = self.GetComponent<engine::Rigidbody>();
  if (engine::Rigidbody* body = _myRigidBody.Get()) body->SetKinematic(true);
  const auto children = self.Children();
  if (!children.empty()) children[0]->SetActive(true);
  if (!_breakeGfx && children.size() > 1) _breakeGfx = children[1];
  if (engine::Object* pieces = _breakeGfx.Get()) {
    _flicker = pieces->GetComponent<Flicker>();
    // The pieces outlive the object, which is switched off when it breaks: they go under the
    // level manager (or to the top of a street without one).
    GamePlayManager* level = _gamePlayManager.Get();
    pieces->SetParent(level ? &level->GetObject() : nullptr, true);
    pieces->SetActive(false);
  } else {
    engine::Log::Warn("breakable \"{}\": no pieces model (its second child)", self.Name());
  }
  if (!_flicker) engine::Log::Warn("breakable \"{}\": no Flicker on its pieces", self.Name());
  EnvironmentLayer = engine::Layers::NameToLayer("Environment");
  LevelItems::Of(GetScene());  // a lifted object (on "Item") passes through fighters
}

// _broken is set before anything else, so a second call, such as a landing after a hit, releases
// no loot twice. Clearing _throwedCheck also ends a running flight routine at its next test. Loot
// is placed from the object's position, so a caller that wants it elsewhere must move the object
// first.
void BreakableObj::Breake(int direction) {
  if (_broken) return;
  _broken = true;
  _throwedCheck = false;
  engine::Object& self = GetObject();
  const engine::Vec3 position = self.Position();
  // The ray starts 1 above the object, so an origin level with the ground still finds it, and its
  // length of 10 reaches 9 below.
  if (engine::Object* pieces = _breakeGfx.Get()) {
    // The pieces lie on the ground even when the object breaks in the air.
    auto ground = engine::PhysicsWorld::Of(GetScene())
                      .Raycast(position + engine::Vec3(0, 1, 0), engine::Vec3(0, -1, 0), 10.0f,
                               engine::Layers::Bit(EnvironmentLayer));
    if (ground) pieces->SetPosition(ground->point);
    pieces->SetActive(true);
  }
  PlaySFX(_breakSound);
  if (Flicker* flicker = _flicker.Get()) flicker->FlickerCoroutine(1);
  ReleaseOranges();
  engine::Random& random = GetRandom();
  // The whole-number draw leaves out its upper end, so it gives 0 to 99: a chance of 30 passes for
  // 0 to 29, 100 passes each time and 0 never does. The weapon roll below is separate, so both can
  // come out.
  if (_spawnBananaChance > static_cast<float>(random.Range(0, 100))) ReleaseBanana(direction);
  if (!_spawnWeapons.empty() && _spawnChance > static_cast<float>(random.Range(0, 100))) {
    const int k = random.Range(0, static_cast<int>(_spawnWeapons.size()));
    ReleaseWeapon(_spawnWeapons[static_cast<std::size_t>(k)], direction);
  }
  self.SetActive(false);
}

void BreakableObj::ReleaseOranges() {
  // _orangeCount oranges worth one each, from the front of the level's pool (set up for it).
  GamePlayManager* level = _gamePlayManager.Get();
  if (!level) level = GetScene().FindComponent<GamePlayManager>();
  if (!level) return;
  for (int i = 0; i < _orangeCount; ++i) {
    // Dead references go first, so the front entry dereferenced below is a living orange.
    std::erase_if(level->_oranges, [](const engine::Ref<Orange>& o) { return !o.Get(); });
    if (level->_oranges.empty()) {
      engine::Log::WarnOnce("breakable.OrangePoolEmpty", "breakable objects: the orange pool is empty; oranges lost");
      break;
    }
    Orange& orange = *level->_oranges.front();
    orange.Spawn(GetObject().Position() + engine::Vec3(0, 0.5f, 0));
    orange._orangeCount = 1;
    // Taking it out of the pool keeps another broken object from spawning the same orange again.
    // The reference above points at the orange itself, not at the list entry, so the erase does
    // not harm it.
    level->_oranges.erase(level->_oranges.begin());
  }
  // Zeroed even when the pool ran dry: with 3 to give and 2 in the pool, two come out and the
  // third is gone.
  _orangeCount = 0;
}

void BreakableObj::ReleaseBanana(int direction) {
  engine::Log::Debug("breakable \"{}\": releases a banana toward {}", GetObject().Name(), direction);
  auto* resources = GetRuntime().Service<engine::Resources>();
  engine::Object* object = resources ? resources->TryInstantiate(GetScene(), "Banana") : nullptr;
  Banana* banana = object ? object->GetComponent<Banana>() : nullptr;
  if (!banana) {
    engine::Log::WarnOnce("Banana:Banana", "the resource \"Banana\" is no banana pickup");
    return;
  }
  if (_bananaHealthPercent > 0) banana->_healthPercent = _bananaHealthPercent;
  banana->Spawn(GetObject().Position() + engine::Vec3(0, 0.5f, 0), direction);
}

void BreakableObj::ReleaseWeapon(std::int32_t weaponNumber, int direction) {
  engine::Object& self = GetObject();
  // The number indexes WeaponNames directly and entry 0 is refused, so a table of 5 names allows 1
  // to 4.
  if (weaponNumber < 1 || weaponNumber >= static_cast<std::int32_t>(Config::WeaponNames.size())) {
    engine::Log::WarnOnce(self.Name() + ":_spawnWeapons", "breakable \"" + self.Name() + "\": no weapon number " +
                                                            std::to_string(weaponNumber) + " in _spawnWeapons");
    return;
  }
  const std::string path = "items/" + std::string(Config::WeaponNames[static_cast<std::size_t>(weaponNumber)]);
  auto* resources = GetRuntime().Service<engine::Resources>();
  engine::Object* weapon = resources ? resources->TryInstantiate(GetScene(), path) : nullptr;
  if (!weapon) return;
  weapon->SetPosition(self.Position());
  engine::Random& random = GetRandom();
  const float a = random.Range(-0.2f, 0.2f);
  const float b = random.Range(0.2f, 0.4f);
  const float s = GetTime().FixedDeltaTime() * Config::FORCE_MULTIPLYER;
  // The same strengths as PickupMotion::Pop, but added to the velocity the body already has;
  // direction 0 gives no push along the street.
  if (auto* body = weapon->GetComponent<engine::Rigidbody>())
    body->AddForce(engine::Vec3(a * s, 1.5f * s, b * static_cast<float>(direction) * s));
}

void BreakableObj::PlaySFX(const std::string& name) {
  if (name.empty()) return;
  engine::Log::Debug("breakable \"{}\": sound \"{}\"", GetObject().Name(), name);
  if (MakeNoise* noise = ThrownFlight::SoundPlayer(*this, _gamePlayManager.Get())) noise->PlaySFX(name);
}

// Does nothing while the body is kinematic, which is why Drop and Throw both turn that off before
// calling it.
void BreakableObj::AddForce(const engine::Vec2& force, float direction) {
  ThrownFlight::Push(*this, _myRigidBody.Get(), force, direction, kSpin);
}

// Unlike Throw, this starts no flight routine and so no hit check; _throwed alone lets
// OnContactEnter break the object on landing.
void BreakableObj::Drop(int direction) {
  _throwed = true;
  if (engine::Rigidbody* body = _myRigidBody.Get()) body->SetKinematic(false);
  engine::Random& random = GetRandom();
  const float x = random.Range(-0.5f, 0.5f);
  const float y = random.Range(0.5f, 1.2f);
  AddForce(engine::Vec2(x, y), static_cast<float>(direction));
}

// The flags, direction and mask are in place before the routine starts, because its loop ends at
// once if _throwedCheck is false. Clearing _hitBefore lets a new flight meet shapes an earlier one
// had met. The damage is not set here: the caller must have written _currentDamage, as
// DropFromTheSky does.
void BreakableObj::Throw(int direction, engine::LayerMask hitLayerMask) {
  _hitBefore.clear();
  _throwed = true;
  _throwedCheck = true;
  _throwDirection = direction;
  HitLayerMask = hitLayerMask;
  if (engine::Rigidbody* body = _myRigidBody.Get()) body->SetKinematic(false);
  AddForce(_throwForce, static_cast<float>(direction));
  StartRoutine(ThrowCheck4Hit());
}

engine::Routine BreakableObj::ThrowCheck4Hit() {
  co_await engine::Seconds{0.01f};
  // Where the flight last had the street below it, and how high it began: an object thrown off
  // the end of the street would otherwise fall for ever, its flight check with it, its loot
  // never released. Once it has fallen kFallOut below its start it breaks back at the edge.
  engine::Vec3 overStreet = GetObject().Position();
  const float start = overStreet.y;
  while (_throwedCheck) {
    Check4Hit();
    if (!_throwedCheck) co_return;
    const engine::Vec3 p = GetObject().Position();
    const bool street = engine::PhysicsWorld::Of(GetScene())
                            .Raycast(p + engine::Vec3(0, 1, 0), engine::Vec3(0, -1, 0), 10.0f,
                                     engine::Layers::Bit(EnvironmentLayer))
                            .has_value();
    if (street) {
      overStreet = p;
    } else if (p.y < start - kFallOut) {
      // With kFallOut at 10, a flight begun at y 1.5 gets here below -8.5. The object goes back to
      // the last spot over the street before Breake, since both the pieces' ground ray and the
      // loot start from its position.
      if (engine::Rigidbody* body = _myRigidBody.Get()) body->SetVelocity(engine::Vec3(0));
      GetObject().SetPosition(overStreet);
      _throwedCheck = false;
      _throwed = false;
      Breake(_throwDirection);
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

// The whole box is worked through before the object breaks, so one pass can strike several
// fighters and props. FirstMeeting records a shape even when the code below then skips it, so a
// fighter passed over while knocked down is not tried again through that shape in this flight.
void BreakableObj::Check4Hit() {
  bool hitAny = false;
  for (const engine::ColliderHit& hit : DrawHitBox(_throwAttack.CollSize)) {
    if (!ThrownFlight::FirstMeeting(_hitBefore, hit)) continue;
    if (hit.object->Layer() == engine::Layers::DestroyableObject) {
      BreakableObj* other = hit.object->GetComponentInParent<BreakableObj>();
      // The box can contain the object's own shape when the mask includes its layer; this test
      // keeps it from breaking itself.
      if (other && other != this) {
        other->Breake(_throwDirection);
        hitAny = true;
      }
      continue;
    }
    CharacterControl* fighter = hit.object->GetComponentInParent<CharacterControl>();
    if (!fighter) continue;
    if (!fighter->CanReact(_throwAttack)) {
      hitAny = true;  // it shatters on a fighter it cannot hurt
      continue;
    }
    if (fighter->_state == AnimStates::KNOCKDOWN || fighter->_state == AnimStates::DEATH) continue;
    fighter->_attackDirection = _throwDirection;
    fighter->MakeReaction(_throwAttack, _currentDamage, nullptr, true, false);
    hitAny = true;
  }
  if (!hitAny) return;
  _throwedCheck = false;
  Breake(_throwDirection);
}

std::vector<engine::ColliderHit> BreakableObj::DrawHitBox(const engine::Vec2& CollSize) const {
  return ThrownFlight::HitBox(*this, CollSize, HitLayerMask);
}

// A standing prop may touch the scenery without breaking, since only Throw and Drop set _throwed.
// After a hit in the air the flag can still be set, but then Breake returns at once.
void BreakableObj::OnContactEnter(const engine::Contact& contact) {
  if (!contact.other || contact.other->Layer() != EnvironmentLayer) return;
  _throwedCheck = false;
  if (!_throwed) return;
  _throwed = false;
  Breake(_throwDirection);
}

BreakableObj* BreakableObj::DropFromTheSky(engine::Scene& scene, float bananaChance,
                                           const std::vector<std::int32_t>& weapons, float spawnChance, float damage,
                                           float left, float right) {
  auto* resources = scene.GetRuntime().Service<engine::Resources>();
  engine::Object* crate = resources ? resources->TryInstantiate(scene, "Crate") : nullptr;
  BreakableObj* object = crate ? crate->GetComponent<BreakableObj>() : nullptr;
  if (!object) {
    engine::Log::WarnOnce("Crate:BreakableObj", "the resource \"Crate\" is no breakable object");
    return nullptr;
  }
  object->_spawnBananaChance = bananaChance;
  object->_spawnChance = spawnChance;
  object->_spawnWeapons = weapons;
  engine::Random& random = scene.GetRuntime().GetRandom();
  const float x = random.Range(-1.0f, 1.0f);
  const float z = random.Range(left, right);
  crate->SetPosition(engine::Vec3(x, 6, z));
  crate->SetEulerAngles(engine::Vec3(45, -20, -15));
  // Must be written before Throw, which reads it at once; with no push the crate simply falls from
  // height 6.
  object->_throwForce = engine::Vec2(0);
  object->_throwAttack._poweredAttack = true;
  object->_throwAttack._knockDown = false;
  object->_currentDamage = damage;
  // The direction moves nothing here, as the push is zero, yet it still decides the spin, the
  // victims' attack direction and the way the loot flies.
  const int direction = random.Range(0, 2) == 0 ? 1 : -1;
  object->Throw(direction, engine::Layers::GetMask({"Player", "DestroyableObject", "Enemy"}));
  return object;
}

}  // namespace game
