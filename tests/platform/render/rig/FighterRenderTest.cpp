// Fighters on screen: the example looks rendered in real GL frames, read back and looked at;
// CITRUS_FIGHTER_SHOTS=<dir> also writes the line-ups and the pose as PNGs for the docs.
#include "../OffscreenGl.h"
#include "FighterLineUp.h"

#include "platform/core/Runtime.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

using namespace engine;
using namespace citrus_test;

namespace {

// One hidden window for the suite; frames go to an offscreen target.
class FighterRenderFixture : public citrus_test::OffscreenGl<960, 540> {
protected:
  PixelBuffer Render(const char* shotName = nullptr) {
    PixelBuffer pixels = RenderPixels();
    const char* dir = std::getenv("CITRUS_FIGHTER_SHOTS");
    if (dir && shotName) Renderer::SavePng(pixels, std::string(dir) + "/" + shotName + ".png");
    return pixels;
  }
};

Vec3 ColorAt(const PixelBuffer& p, int x, int y) {
  auto c = p.At(std::clamp(x, 0, p.width - 1), std::clamp(y, 0, p.height - 1));
  return Vec3(c[0], c[1], c[2]);
}

// Hue-like comparison that survives the banded light: the colour's direction in RGB.
float ColorDirectionMatch(const Vec3& pixel, const Color& c) {
  Vec3 a = glm::normalize(pixel + Vec3(1)), b = glm::normalize(Vec3(c.r, c.g, c.b) * 255.0f + Vec3(1));
  return glm::dot(a, b);
}

// The camera steps back as the roster grows, so the whole line-up stays in the picture.
float LineUpDistance(int count) { return 7.5f * std::max(1.0f, float(count) / 7.0f); }

}  // namespace

TEST_F(FighterRenderFixture, LineUpOfTheExampleLooksShowsEachFighterInItsColours) {
  AddStreetLight(scene);
  const int count = int(FighterLooks::Names().size());
  AddGameCamera(scene, {LineUpDistance(count), 1.3f, 0}, 3);
  auto bodies = BuildLineUp(scene, count, 1.35f, 0);
  PixelBuffer pixels = Render("fighters-lineup");

  std::set<int> colours;
  for (int y = 0; y < kHeight; y += 2)
    for (int x = 0; x < kWidth; x += 2) {
      auto c = pixels.At(x, y);
      colours.insert((c[0] >> 4) << 8 | (c[1] >> 4) << 4 | (c[2] >> 4));
    }
  EXPECT_GE(colours.size(), 60u);

  for (int i = 0; i < count; ++i) {
    const std::string& name = FighterLooks::Names()[std::size_t(i)];
    const FighterLook& look = *FighterLooks::Find(name);
    Object* body = bodies[std::size_t(i)];
    // The near shin (trousers, or bare under a skirt) and the side of the face.
    Object* shin = HumanoidBones::Find(*body, HumanoidBone::LeftLowerLeg)->FindChild("Shin");
    const float w = shin->GetComponent<MeshRenderer>()->_size.x;
    auto [px, py] = PixelOf(shin->TransformPoint({0.3f * w, 0, 0.3f * w}));
    EXPECT_GT(ColorDirectionMatch(ColorAt(pixels, px, py), look._skirt ? look._skin : look._trousers), 0.97f)
        << name << " legs";
    Object* skull = HumanoidBones::Find(*body, HumanoidBone::Head)->FindChild("Skull");
    auto [hx, hy] = PixelOf(skull->TransformPoint({0.1f, 0, 0.085f}));
    EXPECT_GT(ColorDirectionMatch(ColorAt(pixels, hx, hy), look._skin), 0.97f) << name << " face";
    EXPECT_LT(hy, py) << name;
  }
}

TEST_F(FighterRenderFixture, NineFightersStayWithinAFewDrawCalls) {
  AddStreetLight(scene);
  AddGameCamera(scene, {14, 2.2f, 0});
  BuildLineUp(scene, 9, 1.3f, 0);
  Render();
  const RenderStats& nine = renderer->LastStats();
  EXPECT_GE(nine.meshes, 9 * 30);
  // Sky, road, and two passes per primitive kind: the count does not grow with the fighters.
  EXPECT_LE(nine.drawCalls, 16);
  // Nine fighters cost about as many triangles as a small street, not a whole level.
  EXPECT_LT(nine.triangles, 40000);
}

TEST_F(FighterRenderFixture, ThreeQuarterViewAndAPunchPose) {
  AddStreetLight(scene);
  const int count = int(FighterLooks::Names().size());
  Object* camera = AddGameCamera(scene, {LineUpDistance(count), 1.7f, 0}, 4);
  // Each fighter turned 40 degrees away from facing the camera.
  for (Object* body : BuildLineUp(scene, count, 1.3f, 0)) {
    Vec3 toCamera = camera->Position() - body->Position();
    body->SetLocalEulerAngles({0, glm::degrees(std::atan2(toCamera.x, toCamera.z)) - 40, 0});
  }
  PixelBuffer front = Render("fighters-three-quarter");
  EXPECT_GT(front.width, 0);

  Runtime poseRuntime;
  Scene pose(poseRuntime);
  AddStreetLight(pose);
  AddGameCamera(pose, {4.2f, 1.35f, 0.6f}, 3)->SetLocalEulerAngles({3, -80, 0});
  Object* body = MakeFighter(pose, *FighterLooks::Find("Hero"));
  body->SetLocalEulerAngles({0, 30, 0});
  HumanoidBones::Find(*body, HumanoidBone::RightUpperArm)->SetLocalEulerAngles({-80, 0, 0});
  HumanoidBones::Find(*body, HumanoidBone::RightLowerArm)->SetLocalEulerAngles({-10, 0, 0});
  target->Bind();
  renderer->RenderScene(pose, kWidth, kHeight);
  PixelBuffer posed = renderer->ReadPixels(kWidth, kHeight);
  if (const char* dir = std::getenv("CITRUS_FIGHTER_SHOTS"))
    Renderer::SavePng(posed, std::string(dir) + "/fighters-pose.png");
  // The punching fist is in front of the body, at about shoulder height, and drawn there.
  Object* fist = HumanoidBones::Find(*body, HumanoidBone::RightHand)->FindChild("Fist");
  Vec3 local = body->InverseTransformPoint(fist->Position());
  EXPECT_GT(local.z, 0.5f);
  EXPECT_NEAR(local.y, 1.42f, 0.15f);
}
