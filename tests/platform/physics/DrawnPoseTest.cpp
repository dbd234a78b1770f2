// Drawn poses between physics steps: with 50 steps a second under 60 frames, a falling body
// drawn where the last step left it stands still every sixth frame; drawn between its last two
// steps it moves every frame. Drawing must leave the simulation exactly as it was.
#include "PhysicsTestFixture.h"

#include <cmath>
#include <vector>

using namespace physics_test;

namespace {

struct FallingCrate {
  Runtime runtime;
  Scene scene{runtime};
  PhysicsWorld& world = PhysicsWorld::Of(scene);
  Object* box = nullptr;

  FallingCrate() {
    box = scene.CreateObject("Crate");
    box->SetPosition(Vec3(0, 50, 0));
    box->SetEulerAngles(Vec3(0, 0, 0));
    box->AddComponent<BoxCollider>();
    box->AddComponent<Rigidbody>()->SetAngularVelocity(Vec3(0, 0, 3));  // tumbles as it falls
  }
  void Frame() { runtime.Frame(scene, 1.0 / 60); }
};

}  // namespace

TEST(DrawnPoses, ABodyMovesEveryFrameWhileTheSimulationStaysAsItWas) {
  FallingCrate drawn, plain;
  std::vector<float> rawDrops, drawnDrops;
  float lastRaw = drawn.box->Position().y, lastDrawn = lastRaw;
  for (int frame = 0; frame < 90; ++frame) {
    drawn.Frame();
    plain.Frame();
    const Vec3 local = drawn.box->LocalPosition();
    const Quat turn = drawn.box->LocalRotation();
    drawn.world.BeforeDraw(drawn.runtime.GetTime().FixedStepFraction());
    const float shown = drawn.box->Position().y;
    drawn.world.AfterDraw();
    ASSERT_EQ(drawn.box->LocalPosition(), local) << "frame " << frame << ": put back bit for bit";
    ASSERT_EQ(drawn.box->LocalRotation(), turn) << "frame " << frame;
    if (frame >= 3) {  // falling under way
      rawDrops.push_back(lastRaw - drawn.box->Position().y);
      drawnDrops.push_back(lastDrawn - shown);
    }
    lastRaw = drawn.box->Position().y;
    lastDrawn = shown;
  }
  EXPECT_EQ(drawn.box->Position(), plain.box->Position()) << "drawing changed where the simulation put the body";
  EXPECT_EQ(drawn.box->Rotation(), plain.box->Rotation());

  int rawStills = 0;
  for (float d : rawDrops) rawStills += d == 0;
  EXPECT_GE(rawStills, 10) << "one frame in six has no step";
  // Drawn, the fall speeds up smoothly: every frame drops a little more than the one before,
  // by the same amount (g / 60^2) up to rounding and the step's own coarseness.
  for (std::size_t i = 1; i < drawnDrops.size(); ++i) {
    ASSERT_GT(drawnDrops[i], 0) << "frame " << i;
    ASSERT_NEAR(drawnDrops[i] - drawnDrops[i - 1], 9.81f / 3600, 0.002f) << "frame " << i;
  }
}

TEST(DrawnPoses, AStillBodyAndMotionByHandAreDrawnAsTheyAre) {
  Runtime runtime;
  Scene scene(runtime);
  PhysicsWorld& world = PhysicsWorld::Of(scene);
  Object* street = scene.CreateObject("Street");
  street->SetPosition(Vec3(0, -0.5f, 0));
  street->AddComponent<BoxCollider>()->SetSize(Vec3(10, 1, 400));
  Object* walker = scene.CreateObject("Walker");
  walker->SetPosition(Vec3(0, 0.5f, 0));
  walker->AddComponent<BoxCollider>();
  walker->AddComponent<Rigidbody>()->SetFreezeRotation(true, true, true);
  for (int i = 0; i < 120; ++i) runtime.Frame(scene, 1.0 / 60);  // settled on the street
  // Walking by root motion: moved by hand every frame, the simulation only holds it up.
  for (int i = 0; i < 30; ++i) {
    walker->Translate(Vec3(0, 0, 0.05f));
    runtime.Frame(scene, 1.0 / 60);
    const Vec3 at = walker->Position();
    world.BeforeDraw(runtime.GetTime().FixedStepFraction());
    ASSERT_NEAR(glm::length(walker->Position() - at), 0, 1e-4f) << "frame " << i;
    world.AfterDraw();
  }
}

TEST(DrawnPoses, TheStepFractionIsWhereTheFrameLiesBetweenSteps) {
  Time time;
  const struct {
    double delta;
    int steps;
    float fraction;
  } frames[] = {
      {1.0 / 60, 0, 0.8333f}, {1.0 / 60, 1, 0.6667f}, {1.0 / 60, 1, 0.5f}, {1.0 / 60, 1, 0.3333f},
      {1.0 / 60, 1, 0.1667f}, {1.0 / 60, 1, 0},       {0.01, 0, 0.5f},     {0.25, 8, 0},  // a stall: steps cut, no leftover
  };
  for (const auto& f : frames) {
    EXPECT_EQ(time.BeginFrame(f.delta), f.steps);
    EXPECT_NEAR(time.FixedStepFraction(), f.fraction, 1e-3f);
  }
  time.BeginFrame(0.01);
  time.HoldPause("pause menu");
  time.BeginFrame(1.0 / 60);
  EXPECT_NEAR(time.FixedStepFraction(), 0.5f, 1e-3f) << "a paused game stays where it was drawn";
}
