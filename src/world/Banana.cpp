/*
 * Runs a healing pickup from creation until someone takes it. Creation stores the level, effect
 * and body that Spawn and the update use, so Spawn relies on it having run. Without a level the
 * update does nothing and the banana just lies there. Being taken is final: _taken stops the
 * update, and nothing here clears it.
 */
#include "world/Banana.h"

#include "controllers/EnemyControl.h"
#include "fighter/CharacterControl.h"
#include "level/GamePlayManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/time/Random.h"
#include "world/PickupMotion.h"

namespace game {

REGISTER_COMPONENT(Banana);

namespace {
bool InReach(const CharacterControl* fighter, const engine::Object& banana, float range) {
  return fighter && glm::distance(fighter->GetObject().Position(), banana.Position()) <= range;
}
}  // namespace

void Banana::OnCreate() {
  GamePlayManager* level = PickupMotion::FindLevel(*this);
  _gamePlayManager = level;
  _pickUpEffect = PickupMotion::TakeEffect(GetObject());
  _myRigidBody = GetObject().GetComponent<engine::Rigidbody>();
  if (level) level->BananaSpawned(GetObject());
}

void Banana::Spawn(const engine::Vec3& position, int direction) {
  GetObject().SetActive(true);
  GetObject().SetPosition(position);
  GamePlayManager* level = _gamePlayManager.Get();
  engine::Random& random = level ? level->_pickupRandom : GetRandom();
  const float a = random.Range(-0.2f, 0.2f);
  const float b = random.Range(0.2f, 0.4f);
  // The sign of direction picks the way along the street: a draw of 0.3 with direction -1 pushes z
  // by -0.3, and direction 0 leaves only the hop and the scatter across.
  PickupMotion::Pop(*this, _myRigidBody.Get(), a, b * static_cast<float>(direction));
  Invoke("SetPickable", 1.0f, [this] { SetPickable(); });
}

void Banana::OnUpdate() {
  GamePlayManager* level = _gamePlayManager.Get();
  if (!level || _taken) return;
  // The clamp runs before the pickable test, so it also holds the banana in its first second of
  // flight.
  PickupMotion::Clamp(GetObject(), *level, 1);
  if (!_pickable) return;
  if (InReach(level->PlayerFighter(), GetObject(), _pickUpRange)) {
    Taken();
    level->PickBanana(_healthPercent, GetObject());
    GetObject().SetActive(false);
    return;
  }
  // A copy: healing an enemy must not disturb the walk over the list.
  const std::vector<engine::Ref<EnemyControl>> enemies = level->_activeEnemies;
  for (const auto& ref : enemies) {
    EnemyControl* enemy = ref.Get();
    if (!enemy || !enemy->_canPickBanana || !InReach(enemy->_characterControl.Get(), GetObject(), _pickUpRange)) continue;
    Taken();
    level->EnemyPickedBanana(*enemy, _healthPercent * 0.25f, GetObject());
    GetObject().SetActive(false);
    return;
  }
}

void Banana::Taken() {
  _taken = true;
  PickupMotion::PlayEffect(_pickUpEffect.Get());
}

}  // namespace game
