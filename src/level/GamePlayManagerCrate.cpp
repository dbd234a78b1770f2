// GamePlayManager: the crate that falls from the sky when the crate tick says so. The crate is
// a breakable object ("Crate"); its fall, its blow and its break are the breakable objects'.
#include "level/GamePlayManager.h"

#include "level/LevelDesignScript.h"
#include "world/BreakableObj.h"

namespace game {

void GamePlayManager::DropFallingCrate() {
  const LevelDesignScript& design = *_levelDesignScript;
  const game::DropCrate& loot = design._dropCrate;
  BreakableObj::DropFromTheSky(GetScene(), static_cast<float>(loot._bananaChance), loot._weapons,
                               static_cast<float>(loot._spawnChance), design._dropCreateDamage, _left, _right);
}

}  // namespace game
