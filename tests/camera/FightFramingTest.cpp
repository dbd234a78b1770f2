// The game camera's lens fitted to the fight: the street's fighters fill the picture, and a
// fighter at the near edge of the street keeps its feet in view whatever the player's depth.
#include "CameraFixture.h"

#include "camera/FightFraming.h"
#include "platform/core/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"

#include <cmath>

using engine::Vec3;

namespace {

struct Framing : CameraFixture {
  engine::Resources resources{CITRUS_CONTENT_DIR};
  engine::Camera* camera = nullptr;
  game::CamFollow* rigFollow = nullptr;
  engine::Object* player = nullptr;

  void SetUp() override {
    engine::Object* gameCamera = resources.Instantiate(scene, "camera/GameCamera");
    ASSERT_NE(gameCamera, nullptr);
    rigFollow = gameCamera->GetComponent<game::CamFollow>();
    camera = engine::Camera::Main(scene);
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->GetObject().GetComponent<game::FightFraming>(), nullptr);
    player = Fighter("Hero", engine::Layers::Player, Vec3(0));
    rigFollow->_target = player;
    rigFollow->_minLeft = -100;
    rigFollow->_maxRight = 100;
  }
  engine::Object* Fighter(const char* name, int layer, Vec3 at) {
    engine::Object* o = scene.CreateObject(name);
    o->SetLayer(layer);
    o->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    o->SetPosition(at);
    return o;
  }
  void Settle() {
    rigFollow->SetPosition(player->Position());
    Frames(200);
  }
  // Height on screen, 0 at the bottom and 1 at the top.
  float ScreenHeight(Vec3 world) { return camera->WorldToScreen(world).y / camera->ViewportHeight(); }
};

}  // namespace

TEST_F(Framing, ThePlayerFillsThePictureAboveAThinStripOfGround) {
  Settle();
  const float feet = ScreenHeight(player->Position()), head = ScreenHeight(player->Position() + Vec3(0, 1.8f, 0));
  EXPECT_GT(feet, 0.05f) << "feet on screen with ground below them";
  // The fixed lens put the feet at 0.37 of the screen, a third of it pavement below them.
  EXPECT_LT(feet, 0.3f) << "no wide band of empty pavement below the fight";
  // The street is built for a tight lens: a fighter stands a fifth of the picture tall (the
  // wide lens of 21.5 units across gave 0.15).
  EXPECT_GT(head - feet, 0.19f) << "a fighter stands tall in the picture";
  EXPECT_LT(head, 0.8f) << "the head clear of the display at the top";
}

TEST_F(Framing, AFighterAtTheNearEdgeKeepsItsFeetWhateverThePlayersDepth) {
  // The player on the far side of a wide street, an enemy on the near side beside it.
  player->SetPosition(Vec3(-3.6f, 0, 0));
  engine::Object* enemy = Fighter("Thug", engine::Layers::Enemy, Vec3(3.6f, 0, 2));
  Settle();
  EXPECT_GT(ScreenHeight(enemy->Position()), 0.02f) << "the near fighter's feet are cut off";
  EXPECT_LT(ScreenHeight(player->Position() + Vec3(0, 1.8f, 0)), 1.0f) << "the far player's head is cut off";
  // Nearer still (a fighter thrown toward the camera): the lens widens to keep its feet.
  const float before = camera->_fieldOfView;
  enemy->SetPosition(Vec3(6.5f, 0, 1));
  Frames(200);
  EXPECT_GT(camera->_fieldOfView, before + 3);
  EXPECT_GT(ScreenHeight(enemy->Position()), 0.0f) << "the nearest fighter's feet are cut off";
}

TEST_F(Framing, TheStreetAcrossIsNeverNarrowerThanTheMinimum) {
  const float least = camera->GetObject().GetComponent<game::FightFraming>()->_minViewWidth;
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2560, 1080}}) {
    camera->SetViewportSize(w, h);
    Settle();
    const float depth = rigFollow->GetObject().Position().x - player->Position().x;
    const float halfWidth = std::tan(camera->_fieldOfView * 3.14159265f / 360) * camera->Aspect() * depth;
    EXPECT_GE(2 * halfWidth, least - 0.2f) << w << "x" << h;
    EXPECT_LE(2 * halfWidth, least + 0.5f) << w << "x" << h << ": the fight shown smaller than it needs";
  }
}

TEST_F(Framing, AGrabsCloseUpShowsLessStreetAndTheNormalFramingAllAgain) {
  camera->SetViewportSize(1280, 720);
  Settle();
  const auto across = [&] {
    const float depth = rigFollow->GetObject().Position().x - player->Position().x;
    return 2 * std::tan(camera->_fieldOfView * 3.14159265f / 360) * camera->Aspect() * depth;
  };
  const float normal = across();
  rigFollow->CloserEffect();
  Frames(200);
  EXPECT_NEAR(across(), 13, 0.3f) << "the close-up's width, from the closer rig";
  EXPECT_LT(across(), normal - 2) << "the close-up closes in on the normal framing's 16 across";
  rigFollow->Reset();
  Frames(200);
  EXPECT_NEAR(across(), normal, 0.3f);
}
