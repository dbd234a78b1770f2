// A simple player for tests that play a street to its end through the controls: walk to the
// nearest enemy, line up, punch and kick; walk on when the street is clear.
#pragma once

#include "controllers/EnemyControl.h"
#include "fighter/CharacterControl.h"
#include "level/GamePlayManager.h"
#include "platform/input/VirtualControls.h"

#include <cmath>

namespace citrus_test {

// One frame of a simple player: the controls for this frame, from where everybody stands.
struct ScriptedPlayer {
  int frame = 0;
  void Drive(engine::ScriptedInput& script, game::GamePlayManager& level) {
    ++frame;
    game::CharacterControl* me = level.PlayerFighter();
    if (!me) return;
    const engine::Vec3 p = me->GetObject().Position();
    const game::EnemyControl* target = nullptr;
    float best = 1e9f;
    for (const auto& ref : level._activeEnemies) {
      const game::EnemyControl* enemy = ref.Get();
      if (!enemy || !enemy->GetObject().ActiveSelf() || !enemy->_characterControl) continue;
      if (enemy->_characterControl->_currentHealth <= 0) continue;
      const float d = glm::distance(enemy->GetObject().Position(), p);
      if (d < best) best = d, target = enemy;
    }
    float leftRight = 0, upDown = 0;
    if (!target) {
      leftRight = 1;  // the street is clear here: walk on
    } else {
      const engine::Vec3 t = target->GetObject().Position();
      const float dz = t.z - p.z, dx = t.x - p.x;
      const int facing = dz > 0 ? 1 : -1;
      if (std::abs(dx) > 0.35f) upDown = dx < 0 ? 1.0f : -1.0f;  // up walks toward -x
      if (std::abs(dz) > 1.0f || me->_direction != facing) leftRight = static_cast<float>(facing);
      if (std::abs(dz) <= 1.3f && std::abs(dx) <= 0.5f && frame % 9 == 0)
        script.PressFor((frame / 9) % 3 == 2 ? engine::Key::X : engine::Key::Z);
    }
    script.SetAxis(engine::Axis::LeftRight, leftRight);
    script.SetAxis(engine::Axis::UpDown, upDown);
  }
};

}  // namespace citrus_test
