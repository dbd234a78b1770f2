// LevelItems: the street's lists of weapons and the bounds free weapons keep to. The weapons
// keep the lists themselves (Weapons registers before its first frame, leaves when it flickers
// away); fighters and the enemy AI read them. A scene system, so a new level starts empty.
// The level manager's set-up points `_bounds` at its own street bounds and sets
// `_specialBossScene` for a special-boss level.
#pragma once

#include "fighter/StageBounds.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

#include <vector>

namespace game {

class Weapons;

class LevelItems : public engine::SceneSystem {
public:
  // The scene's lists, created on first use.
  static LevelItems& Of(engine::Scene& scene);

  static void Remove(std::vector<engine::Ref<Weapons>>& list, const Weapons* weapon);
  static bool Contains(const std::vector<engine::Ref<Weapons>>& list, const Weapons* weapon);

  std::vector<engine::Ref<Weapons>> _allWeapons;        // every weapon still in the level
  std::vector<engine::Ref<Weapons>> _availableWeapons;  // weapons fighters may consider taking (held ones too)
  const StageBounds* _bounds = nullptr;                 // the street's bounds; null: no clamp
  bool _specialBossScene = false;                       // free weapons also keep 1 inside left and right
};

}  // namespace game
