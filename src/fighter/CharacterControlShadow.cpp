// CharacterControl: the blob shadow under the fighter, placed and scaled from a ray to the street.
#include "fighter/CharacterControl.h"

#include "platform/core/Object.h"
#include "platform/physics/PhysicsWorld.h"

namespace game {

void CharacterControl::OnEnable() {
  if (engine::Object* shadow = _ShadowTransform.Get()) shadow->SetActive(true);
}

void CharacterControl::OnDisable() {
  if (engine::Object* shadow = _ShadowTransform.Get()) shadow->SetActive(false);
}

void CharacterControl::OnDestroy() {
  if (engine::Object* shadow = _ShadowTransform.Get()) shadow->Destroy();
}

void CharacterControl::ShadowFollow() {
  if (!_ShadowTransform) return;
  auto hit =
      engine::PhysicsWorld::Of(GetScene())
          .Raycast(GetObject().Position(), engine::Vec3(0, -1, 0), _rayDist, engine::Layers::Bit(EnvironmentLayer));
  // Out of reach: the shadow stays where it was last seen.
  if (!hit) return;
  SetShadowPosition(*hit);
  SetShadowScale(GetObject().Position().y - hit->point.y);
  if (_followTerrainRotation) SetShadowRotation(hit->normal);
}

void CharacterControl::SetShadowPosition(const engine::RaycastHit& hit) {
  if (_ShadowTransform) _ShadowTransform->SetPosition(hit.point + engine::Vec3(0, _yoffset, 0));
}

void CharacterControl::SetShadowScale(float floorDistance) {
  if (_ShadowTransform) _ShadowTransform->SetLocalScale(engine::Vec3(_blobShadowSize + floorDistance / _distanceScale));
}

void CharacterControl::SetShadowRotation(const engine::Vec3& normal) {
  if (_ShadowTransform) _ShadowTransform->SetRotation(glm::rotation(engine::Vec3(0, 1, 0), glm::normalize(normal)));
}

}  // namespace game
