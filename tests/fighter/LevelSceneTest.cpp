// The Level street as the game loads it: the fighters set up and standing, and the player
// walked by the controls up the dock's ramp and off its end, falling and landing.
#include "controllers/EnemyControl.h"
#include "controllers/PlayerControl.h"
#include "fighter/CharacterControl.h"
#include "platform/animation/AnimationAssets.h"
#include "platform/animation/Animator.h"
#include "platform/core/Runtime.h"
#include "platform/input/VirtualControls.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/Resources.h"
#include "platform/scenes/SceneManager.h"

#include "support/LevelServices.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using game::AnimStates;
using game::CharacterControl;
using game::EnemyControl;

// Loads the Level street with its services in place, steps it in sixtieths of a second and drives
// the player through scripted controls, then reads the fighters' own state. The members stand in
// dependency order: the assets and the scenes are built from the resources and runtime above them.
// C++ destroys them in reverse, so the scenes go first, while the services they reach still exist.
// Tests call LoadStreet before anything else, because Frames and Fighter work on the active scene.
struct LevelScene : ::testing::Test {
  Runtime runtime;
  Resources resources{CITRUS_CONTENT_DIR};
  AnimationAssets assets{resources};
  VirtualControls controls;
  SceneManager scenes{runtime, resources};

  LevelScene() {
    citrus_test::ProvideLevelServices(runtime, resources, assets, controls);
    scenes.SetSceneSetup([](Scene& scene) { PhysicsWorld::Of(scene); });
  }
  // The Level scene with its first wave in play; its enemies stand still, so the player's
  // walks and jumps are the test's alone.
  bool LoadStreet() {
    if (!scenes.LoadScene("Level")) return false;
    // The search below comes after one frame, so enemies that this frame brings in are found as
    // well.
    Frames(1);
    for (EnemyControl* enemy : scenes.Active().FindComponents<EnemyControl>(true)) {
      // Both values matter: zero distance stops new sightings, and clearing the flag undoes one
      // already made during the frame just run.
      enemy->_seeDistance = 0;
      enemy->_iSaw = false;
    }
    return true;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scenes.RunFrame(1.0 / 60);
  }
  // The name must belong to an object in the active scene that carries a CharacterControl, since
  // the result is dereferenced. The expectation only adds the name to the report.
  CharacterControl& Fighter(const char* name) {
    Object* o = scenes.Active().Find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o->GetComponent<CharacterControl>();
  }
};

TEST_F(LevelScene, FightersStandInTheStreetReadyToPlay) {
  ASSERT_TRUE(LoadStreet());
  // Half a second lets the fighters settle before their positions and heights are measured.
  Frames(30);
  ASSERT_NE(scenes.Active().Find("PlayerSpawnPos"), nullptr);
  CharacterControl& player = Fighter("Player1");
  EXPECT_FALSE(player._dontRun);
  EXPECT_TRUE(player._playerControl);
  EXPECT_NEAR(glm::distance(player.GetObject().Position(), scenes.Active().Find("PlayerSpawnPos")->Position()), 0,
              0.05f);
  for (const char* name : {"EnemyThug", "EnemyPunkGirl"}) {
    CharacterControl& enemy = Fighter(name);
    EXPECT_TRUE(enemy._enemyControl);
    EXPECT_FALSE(enemy._enemyControl->_name.empty());
    EXPECT_GT(enemy._maximumHealth, 0);
    EXPECT_EQ(enemy._direction, -1);
    EXPECT_EQ(enemy._state, AnimStates::IDLE);
    // A standing fighter is expected to read a gap of about 0.2, not zero; 0.15 to 0.25 passes.
    EXPECT_NEAR(enemy.DistanceToGround(), 0.2f, 0.05f) << name << " stands on the street";
  }
  for (const char* name : {"Player1", "EnemyThug", "EnemyPunkGirl"}) {
    CharacterControl& f = Fighter(name);
    // The distance covers all three axes: a fighter at height 0 needs its shadow between 0.08 and
    // 0.12, and directly beneath it.
    EXPECT_NEAR(glm::distance(f._ShadowTransform->Position(), f.GetObject().Position() + Vec3(0, 0.1f, 0)), 0, 0.02f)
        << name << "'s shadow lies under it";
  }
  Object* crate = scenes.Active().Find("Crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->Layer(), Layers::DestroyableObject);
}

TEST_F(LevelScene, PlayerWalksUpTheRampAndOffTheDock) {
  ASSERT_TRUE(LoadStreet());
  Frames(10);
  CharacterControl& player = Fighter("Player1");
  // Across the street to the ramp's side, then along it: up the ramp, over the dock, off its end.
  controls.Script().SetAxis(Axis::UpDown, 1);
  // Pushing up lowers x, so the walk ends on the first frame at or below -2.2. The cap of 300
  // frames, five seconds, turns a blocked walk into a failed assertion instead of an endless loop.
  for (int i = 0; i < 300 && player.GetObject().Position().x > -2.2f; ++i) Frames(1);
  ASSERT_LE(player.GetObject().Position().x, -2.2f);
  // A scripted axis stays where it was put, so this one is zeroed before the other is pushed;
  // otherwise the player would walk diagonally.
  controls.Script().SetAxis(Axis::UpDown, 0);
  controls.Script().SetAxis(Axis::LeftRight, 1);
  float highest = 0;
  bool wentAir = false;
  for (int i = 0; i < 60 * 10 && !wentAir; ++i) {
    Frames(1);
    highest = std::max(highest, player.GetObject().Position().y);
    wentAir = player._state == AnimStates::AIR;
  }
  // Let go before the fall is waited out, or the player would keep walking during the next 90
  // frames.
  controls.Script().SetAxis(Axis::LeftRight, 0);
  EXPECT_GT(highest, 1.2f) << "on the dock";
  ASSERT_TRUE(wentAir) << "walked off at z " << player.GetObject().Position().z;
  Frames(90);
  EXPECT_NEAR(player.GetObject().Position().y, 0, 0.05f) << "back on the street";
  // The landing effect shows that the landing itself was handled, beyond the height being back at
  // zero.
  EXPECT_TRUE(player.DustEffectLand->ActiveSelf());
}

TEST_F(LevelScene, PlayerJumpsThroughTheAnimatorAndLands) {
  ASSERT_TRUE(LoadStreet());
  Frames(30);
  CharacterControl& player = Fighter("Player1");
  ASSERT_TRUE(player._animator && player._animator->Controller()) << "the humanoid controller is loaded";
  controls.Script().PressFor(Key::Space);
  float peak = 0;
  bool jumped = false;
  // The state is sampled on each of ten frames and the flag latches, so a jump that has already
  // moved on to another state still counts.
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    jumped = jumped || player._state == AnimStates::JUMP;
  }
  ASSERT_TRUE(jumped);
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    peak = std::max(peak, player.GetObject().Position().y);
  }
  EXPECT_GT(peak, 0.5f);
  // Two seconds after the jump the landing must be complete in both places: the fighter's state
  // and the animator's two flags.
  EXPECT_EQ(player._state, AnimStates::IDLE);
  EXPECT_TRUE(player.GetAnimBool("Col2Ground"));
  EXPECT_FALSE(player.GetAnimBool("Jump"));
}

}  // namespace
