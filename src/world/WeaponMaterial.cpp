// WeaponMaterial: putting a look on a weapon's meshes.
#include "world/WeaponMaterial.h"

#include "platform/core/Object.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void WeaponMaterial::ApplyTo(engine::Object& model) const {
  for (engine::MeshRenderer* mesh : model.GetComponentsInChildren<engine::MeshRenderer>(true)) {
    mesh->_shining = _shining;
    mesh->_emissive = _emissive;
  }
}

}  // namespace game
