// The 24 built streets against their levels: each loads, its ground carries the fight over
// the whole reach of the level (the camera's travel plus the view either side of it, and the
// stretch beyond from which enemies come in), both
// ends are closed across the street beyond that reach, and the near kerb never hides the
// soles of a fighter at the street's near bound.
#include "camera/CamFollow.h"
#include "camera/FightFraming.h"
#include "level/LevelDesignScript.h"

#include "platform/core/Layers.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

using engine::Object;
using engine::Vec3;

namespace {

struct Box {
  Vec3 lo{std::numeric_limits<float>::max()};
  Vec3 hi{std::numeric_limits<float>::lowest()};
};

// World bounds of everything drawn under `root`.
Box DrawnBounds(const Object& root) {
  Box b;
  for (auto* r : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
    const engine::Mat4 world = r->GetObject().WorldMatrix();
    for (int i = 0; i < 8; ++i) {
      const Vec3 c((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
      const Vec3 p = Vec3(world * engine::Vec4(c * r->_size, 1.0f));
      b.lo = glm::min(b.lo, p);
      b.hi = glm::max(b.hi, p);
    }
  }
  return b;
}

Object* FindIn(Object& root, const std::string& name) {
  if (root.Name() == name) return &root;
  for (Object* child : root.Children())
    if (Object* found = FindIn(*child, name)) return found;
  return nullptr;
}

struct Streets : ::testing::Test {
  engine::Runtime runtime;
  engine::Resources resources{CITRUS_CONTENT_DIR};

  // The level's design, or level 1's while the level has none (as the street was built).
  game::LevelDesignScript* Design(engine::Scene& scene, int level) {
    const std::string path = "Levels/Level" + std::to_string(level);
    const bool has = std::filesystem::is_regular_file(resources.FilePath(path));
    Object* o = resources.Instantiate(scene, has ? path : "Levels/Level1");
    auto* design = o->GetComponent<game::LevelDesignScript>();
    if (!has) design->_specialBossScene = false;
    return design;
  }
};

TEST_F(Streets, EveryStreetCarriesItsLevelAndIsClosedAtBothEnds) {
  engine::Scene cameraScene{runtime};
  Object* camera = resources.Instantiate(cameraScene, "camera/GameCamera");
  const float view = camera->GetComponentInChildren<game::FightFraming>(true)->_minViewWidth;
  const auto* follow = camera->GetComponent<game::CamFollow>();

  for (int n = 1; n <= 24; ++n) {
    SCOPED_TRACE("streets/Street" + std::to_string(n) + " (rebuild with street_builder after a level's extent changes)");
    engine::Scene scene{runtime};
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(scene);
    const game::LevelDesignScript& d = *Design(scene, n);
    Object* street = resources.Instantiate(scene, "streets/Street" + std::to_string(n));
    ASSERT_NE(street, nullptr);
    EXPECT_EQ(street->Name(), "Street" + std::to_string(n));

    // How far along the street a fighter can get: the fixed yard of a special-boss level, else
    // the camera's travel and the view beside it at the fighters' depth.
    const float left = d._specialBossScene ? -4.5f : d._startPoint - view / 2;
    const float right = d._specialBossScene ? 5.5f : d._waves.back()._endPoint + view / 2;

    // Ground under every place of the fight, level with the road, and on beyond the ends as far
    // as enemies come in from (bosses up to 10 beyond the view's edge): one brought in over
    // nothing falls for good, and its level can never be won.
    for (float z = left - 10; z <= right + 10; z += 0.5f)
      for (float x = d._up - 0.6f; x <= d._down + 0.6f; x += 0.3f) {
        const auto hit = physics.Raycast(Vec3(x, 5, z), Vec3(0, -1, 0), 10, engine::Layers::Bit(engine::Layers::Environment));
        ASSERT_TRUE(hit) << "no ground at x " << x << ", z " << z;
        ASSERT_NEAR(hit->point.y, 0, 0.01f) << "ground off the road's level at x " << x << ", z " << z;
      }

    // Closed at both ends: something at least a storey high across the whole street, from the
    // blocks' fronts to the near pavement, just beyond the reach.
    const char* ends[2] = {d._specialBossScene ? "Left Wall" : "Left End", d._specialBossScene ? "Right Wall" : "Right End"};
    for (int side = 0; side < 2; ++side) {
      Object* end = FindIn(*street, ends[side]);
      ASSERT_NE(end, nullptr) << ends[side];
      const Box b = DrawnBounds(*end);
      EXPECT_LE(b.lo.x, -9.0f) << ends[side] << " leaves the far pavement open";
      EXPECT_GE(b.hi.x, 5.5f) << ends[side] << " leaves the road open on the near side";
      EXPECT_GE(b.hi.y, 4.0f) << ends[side];
      if (side == 0)
        EXPECT_LT(b.hi.z, left - 0.3f) << "a fighter walks into the left end";
      else
        EXPECT_GT(b.lo.z, right + 0.3f) << "a fighter walks into the right end";
    }

    // The near kerb: from the camera's eye (both of its framings), the sole of a fighter a
    // little past the near bound shows.
    for (auto [distance, height] : {std::pair{follow->_distanceToTarget, follow->_heightOffset},
                                    std::pair{follow->_distanceToTargetB, follow->_heightOffsetB}}) {
      const Vec3 sole(d._down + 0.6f, 0.02f, (left + right) / 2);
      const Vec3 eye = sole + Vec3(distance, height, 0);
      const auto hit = physics.Raycast(eye, glm::normalize(sole - eye), glm::distance(eye, sole));
      EXPECT_FALSE(hit) << "the " << hit->object->Name() << " hides the sole";
    }
  }
}

}  // namespace
