// The combat street with the world's objects: weapons and breakable props made from their
// shipped templates, the street's bounds handed to them, and a look at the scene's weapon lists.
#pragma once

#include "fighter/CombatFixture.h"
#include "platform/render/MeshRenderer.h"
#include "world/BreakableObj.h"
#include "world/LevelItems.h"
#include "world/Weapons.h"

namespace worldtest {

using namespace fightertest;
using game::BreakableObj;
using game::Hand;
using game::LevelItems;
using game::Weapons;

struct WorldFixture : CombatFixture {
  game::StageBounds bounds{true, -3, 3, -30, 30};

  WorldFixture() { Items()._bounds = &bounds; }

  LevelItems& Items() { return LevelItems::Of(scene); }
  // A weapon from "items/<name>" lying at `position`.
  Weapons* Weapon(const std::string& name, Vec3 position) {
    Object* object = resources.Instantiate(scene, "items/" + name);
    object->SetPosition(position);
    object->SetEulerAngles(Vec3(90, 0, 0));  // lying along the street
    return object->GetComponent<Weapons>();
  }
  // A breakable prop from `path` standing at `position`.
  BreakableObj* Prop(const std::string& path, Vec3 position) {
    Object* object = resources.Instantiate(scene, path);
    object->SetPosition(position);
    return object->GetComponent<BreakableObj>();
  }
  static bool Shining(const Weapons& weapon) {
    for (auto* mesh : weapon.Model()->GetComponentsInChildren<MeshRenderer>(true))
      if (!mesh->_shining) return false;
    return true;
  }
  static bool Listed(const std::vector<Ref<Weapons>>& list, const Weapons* weapon) {
    return LevelItems::Contains(list, weapon);
  }
  // Frames until `done` holds (at most `limit`); true if it did.
  template <class Done> bool FramesUntil(Done done, int limit = 300) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
};

}  // namespace worldtest
