/*
 * Runs the currency pickup: thrown by Spawn, held in bounds by the update and handed to the level
 * once the player is in reach. Spawn's one-second timer opens the pickable test, and _taken then
 * closes the update for good. Without a level the update does nothing.
 */
#include "world/Orange.h"

#include "fighter/CharacterControl.h"
#include "level/GamePlayManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/time/Random.h"
#include "world/PickupMotion.h"

namespace game {

REGISTER_COMPONENT(Orange);

void Orange::OnCreate() {
  _gamePlayManager = PickupMotion::FindLevel(*this);
  _pickUpEffect = PickupMotion::TakeEffect(GetObject());
  _myRigidBody = GetObject().GetComponent<engine::Rigidbody>();
}

void Orange::Spawn(const engine::Vec3& position) {
  GetObject().SetActive(true);
  GetObject().SetPosition(position);
  GamePlayManager* level = _gamePlayManager.Get();
  engine::Random& random = level ? level->_pickupRandom : GetRandom();
  const float a = random.Range(-0.2f, 0.2f);
  // No direction is passed in, so this draw covers both ways along the street.
  const float c = random.Range(-0.4f, 0.4f);
  PickupMotion::Pop(*this, _myRigidBody.Get(), a, c);
  Invoke("SetPickable", 1.0f, [this] { SetPickable(); });
}

void Orange::OnUpdate() {
  GamePlayManager* level = _gamePlayManager.Get();
  if (!level || _taken) return;
  PickupMotion::Clamp(GetObject(), *level, 0);
  if (!_pickable) return;
  const CharacterControl* player = level->PlayerFighter();
  if (!player || glm::distance(player->GetObject().Position(), GetObject().Position()) > _pickUpRange) return;
  _taken = true;
  PickupMotion::PlayEffect(_pickUpEffect.Get());
  level->PickOrange(*this);
  GetObject().SetActive(false);
}

}  // namespace game
