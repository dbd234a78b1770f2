// LevelItems: the scene's weapon lists.
#include "world/LevelItems.h"

#include "platform/core/Layers.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

namespace game {

LevelItems& LevelItems::Of(engine::Scene& scene) {
  if (LevelItems* items = scene.GetSystem<LevelItems>()) return *items;
  // Weapons and carried objects (the "Item" layer) pass through fighters: a weapon in a hand
  // must not shove its holder or whoever it is swung at; its blows are box tests.
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(scene);
  physics.SetLayerCollision(engine::Layers::Item, engine::Layers::Player, false);
  physics.SetLayerCollision(engine::Layers::Item, engine::Layers::Enemy, false);
  return scene.AddSystem<LevelItems>();
}

void LevelItems::Remove(std::vector<engine::Ref<Weapons>>& list, const Weapons* weapon) {
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const engine::Ref<Weapons>& w) { return !w || w.Get() == weapon; }),
             list.end());
}

bool LevelItems::Contains(const std::vector<engine::Ref<Weapons>>& list, const Weapons* weapon) {
  return std::any_of(list.begin(), list.end(), [&](const engine::Ref<Weapons>& w) { return w.Get() == weapon; });
}

}  // namespace game
