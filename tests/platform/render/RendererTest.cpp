// Renderer: real frames in a real GL context, read back and looked at pixel by pixel.
#include "OffscreenGl.h"
#include "RenderTestStreet.h"

#include "platform/core/Runtime.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

using namespace engine;
using citrus_test::BuildTestStreet;

namespace {

// One hidden window (and context) for the whole suite; tests render into an offscreen target.
class RenderFixture : public citrus_test::OffscreenGl<320, 180> {
protected:
  PixelBuffer Render() {
    PixelBuffer pixels = RenderPixels();
    SaveIfAsked(pixels);
    return pixels;
  }
  // CITRUS_RENDER_SHOTS=<dir> keeps each test's picture for a human to look at.
  void SaveIfAsked(const PixelBuffer& pixels) {
    const char* dir = std::getenv("CITRUS_RENDER_SHOTS");
    if (!dir) return;
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    Renderer::SavePng(pixels, std::string(dir) + "/" + name + ".png");
  }
};

int Distance(const std::array<std::uint8_t, 4>& a, const std::array<std::uint8_t, 4>& b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// Mean colour of a square of pixels around (x, y).
Vec3 MeanAround(const PixelBuffer& p, int cx, int cy, int radius) {
  Vec3 sum(0);
  int n = 0;
  for (int y = std::max(0, cy - radius); y <= std::min(p.height - 1, cy + radius); ++y)
    for (int x = std::max(0, cx - radius); x <= std::min(p.width - 1, cx + radius); ++x) {
      auto c = p.At(x, y);
      sum += Vec3(c[0], c[1], c[2]);
      ++n;
    }
  return sum / float(n);
}

}  // namespace

TEST_F(RenderFixture, StreetFrameHasRealContentWhereTheCameraLooks) {
  auto street = BuildTestStreet(scene);
  PixelBuffer pixels = Render();
  ASSERT_EQ(pixels.rgba.size(), std::size_t(kWidth * kHeight * 4));

  // Many distinct colours (quantised), and most pixels differ from the sky's top corner.
  std::set<int> colours;
  int unlikeSky = 0;
  auto sky = pixels.At(kWidth / 2, 0);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      auto c = pixels.At(x, y);
      EXPECT_EQ(c[3], 255);
      colours.insert((c[0] >> 4) << 8 | (c[1] >> 4) << 4 | (c[2] >> 4));
      if (Distance(c, sky) > 40) ++unlikeSky;
    }
  EXPECT_GE(colours.size(), 20u);
  EXPECT_GT(unlikeSky, kWidth * kHeight / 2);

  // The figure's blue body is where the camera projects it; the skin-coloured head above it.
  auto [bx, by] = PixelOf(street.figure->TransformPoint({0, 1.05f, 0}));
  Vec3 body = MeanAround(pixels, bx, by, 1);
  EXPECT_GT(body.b, body.r + 40) << "body pixel " << body.r << "," << body.g << "," << body.b;
  auto [hx, hy] = PixelOf(street.figure->TransformPoint({0, 1.9f, 0}));
  Vec3 head = MeanAround(pixels, hx, hy, 1);
  EXPECT_GT(head.r, head.b + 30) << "head pixel " << head.r << "," << head.g << "," << head.b;
  EXPECT_LT(hy, by);
  // The crate (orange-brown) is to the right of the figure.
  auto [cx, cy] = PixelOf(street.crate->Position());
  EXPECT_GT(cx, bx);
  Vec3 crate = MeanAround(pixels, cx, cy, 1);
  EXPECT_GT(crate.r, crate.b + 40);

  // A shining pick-up and particles add draw calls but stay within a handful.
  const RenderStats& stats = renderer->LastStats();
  EXPECT_EQ(stats.shadows, 1);
  EXPECT_LT(stats.drawCalls, 20);
}

TEST_F(RenderFixture, SwitchedOffObjectIsNotDrawn) {
  auto street = BuildTestStreet(scene);
  auto [x, y] = PixelOf(street.figure->TransformPoint({0, 1.05f, 0}));
  Vec3 with = MeanAround(Render(), x, y, 3);
  street.figure->SetActive(false);
  Vec3 without = MeanAround(Render(), x, y, 3);
  EXPECT_GT(glm::length(with - without), 60) << "the body's pixels did not change when it was switched off";
  EXPECT_LT(without.b, without.r + 40) << "something blue is still drawn where the body was";

  // A disabled renderer hides its part too; switching the object back on shows it again.
  street.figure->SetActive(true);
  street.figure->FindChild("Body")->GetComponent<MeshRenderer>()->SetEnabled(false);
  Vec3 disabled = MeanAround(Render(), x, y, 3);
  EXPECT_LT(disabled.b, disabled.r + 40) << "a disabled MeshRenderer is still drawn";
}

TEST_F(RenderFixture, BlobShadowDarkensTheGroundAndHidesWhenDisabled) {
  auto street = BuildTestStreet(scene);
  // Look at the ground just in front of the figure's feet, where the shadow spreads.
  auto [x, y] = PixelOf(street.figure->Position() + Vec3(0.55f, 0, 0));
  float with = glm::length(MeanAround(Render(), x, y, 1));
  street.shadow->GetComponent<BlobShadow>()->SetEnabled(false);
  float without = glm::length(MeanAround(Render(), x, y, 1));
  EXPECT_LT(with, without * 0.85f) << "shadowed ground " << with << " vs plain ground " << without;
}

TEST_F(RenderFixture, SameMeshesAreDrawnInOneBatchAndTransparentOnesSeparately) {
  BuildTestStreet(scene);
  Render();
  int baseline = renderer->LastStats().drawCalls;
  // Thirty more figures of the same parts cost no extra draw calls.
  for (int i = 0; i < 30; ++i) {
    Object* o = scene.CreateObject("Extra");
    o->SetPosition({-2.0f + float(i % 3), 0, -20.0f + float(i)});
    citrus_test::AddPart(scene, "Body", o, "capsule", {0, 1, 0}, {0.6f, 1.1f, 0.5f}, Color(0.8f, 0.2f, 0.3f));
    citrus_test::AddPart(scene, "Head", o, "sphere", {0, 1.8f, 0}, {0.5f, 0.5f, 0.5f}, Color(0.9f, 0.7f, 0.6f));
  }
  Render();
  EXPECT_EQ(renderer->LastStats().drawCalls, baseline);
  EXPECT_GE(renderer->LastStats().meshes, 60);

  auto* glass = citrus_test::AddPart(scene, "Glass", nullptr, "box", {3, 1, 0}, {1, 2, 1}, Color(0.5f, 0.8f, 1, 0.4f));
  glass->_transparent = true;
  Render();
  EXPECT_EQ(renderer->LastStats().drawCalls, baseline + 1);
}

TEST_F(RenderFixture, ParticlesAreDrawnInOneBatchOverTheScene) {
  auto street = BuildTestStreet(scene);
  auto [x, y] = PixelOf(street.figure->TransformPoint({0, 1.05f, 0}) + Vec3(1, 0, 0));
  Vec3 before = MeanAround(Render(), x, y, 2);
  int baseline = renderer->LastStats().drawCalls;
  Object* fx = scene.CreateObject("Flash");
  fx->SetPosition(street.figure->TransformPoint({1, 1.05f, 0}));
  auto* effect = fx->AddComponent<ParticleEffect>();  // plays on enable
  effect->_preset = "HitFlash";
  effect->Play();
  effect->Simulate(0.02f);
  Vec3 after = MeanAround(Render(), x, y, 2);
  EXPECT_EQ(renderer->LastStats().drawCalls, baseline + 1);
  EXPECT_GT(renderer->LastStats().particles, 5);
  EXPECT_GT(after.r + after.g + after.b, before.r + before.g + before.b + 60) << "the flash should brighten the figure";
}

TEST_F(RenderFixture, LeavesTheDocumentedStateForTheOverlayAndWritesScreenshots) {
  BuildTestStreet(scene);
  Render();
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  GLint program = -1, vao = -1;
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
  EXPECT_EQ(program, 0);
  EXPECT_EQ(vao, 0);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

  auto path = std::filesystem::temp_directory_path() / ("citrus-render-test-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(renderer->SaveScreenshotPng(path.string()));
  std::ifstream file(path, std::ios::binary);
  unsigned char header[24] = {};
  file.read(reinterpret_cast<char*>(header), sizeof header);
  EXPECT_EQ(header[1], 'P');
  EXPECT_EQ(header[2], 'N');
  EXPECT_EQ((header[18] << 8) | header[19], kWidth);  // IHDR width, big-endian low bytes
  EXPECT_EQ((header[22] << 8) | header[23], kHeight);
  std::filesystem::remove(path);
  EXPECT_FALSE(renderer->SaveScreenshotPng("/nonexistent-dir/shot.png"));
}

TEST_F(RenderFixture, SceneWithoutCameraClearsToSky) {
  PixelBuffer pixels = Render();
  EXPECT_EQ(Distance(pixels.At(0, 0), pixels.At(kWidth - 1, kHeight - 1)), 0);
}

TEST_F(RenderFixture, AssembledMeshesShowTheirPartsAndMirroredPosesStayVisible) {
  auto street = BuildTestStreet(scene);
  street.figure->SetActive(false);
  // One mesh of two parts: a red block below a green one.
  std::shared_ptr<const Mesh> box = MeshBuilder::Primitive("box");
  auto totem = std::make_shared<const Mesh>(
      MeshBuilder::Merge({{box, {1, 1, 1}, glm::translate(Mat4(1), Vec3(0, 0.5f, 0)), Color(0.9f, 0.1f, 0.1f)},
                          {box, {1, 1, 1}, glm::translate(Mat4(1), Vec3(0, 1.5f, 0)), Color(0.1f, 0.8f, 0.1f)}}));
  Object* o = scene.CreateObject("Totem");
  o->SetPosition({0, 0, -3});
  o->AddComponent<MeshRenderer>()->SetMesh(totem);
  // The same kind of block mirrored (as a mirrored animation pose would be) must not turn inside out.
  Object* mirrored = scene.CreateObject("Mirrored");
  mirrored->SetPosition({0, 0.5f, -1.2f});
  mirrored->SetLocalScale({1, 1, -1});
  auto* blue = mirrored->AddComponent<MeshRenderer>();
  blue->_color = Color(0.1f, 0.2f, 0.9f);

  PixelBuffer pixels = Render();
  auto [lx, ly] = PixelOf({0.5f, 0.5f, -3});
  auto [ux, uy] = PixelOf({0.5f, 1.5f, -3});
  Vec3 lower = MeanAround(pixels, lx, ly, 1), upper = MeanAround(pixels, ux, uy, 1);
  EXPECT_GT(lower.r, lower.g + 60) << lower.r << "," << lower.g << "," << lower.b;
  EXPECT_GT(upper.g, upper.r + 60) << upper.r << "," << upper.g << "," << upper.b;
  auto [mx, my] = PixelOf({0.5f, 0.5f, -1.2f});
  Vec3 front = MeanAround(pixels, mx, my, 1);
  EXPECT_GT(front.b, front.r + 60) << "the mirrored block's front face is missing";
}

TEST_F(RenderFixture, WindowReportsItsSizeTitleAndSwapInterval) {
  EXPECT_TRUE(window->IsHidden());
  EXPECT_EQ(window->Width(), kWidth);
  EXPECT_EQ(window->Height(), kHeight);
  EXPECT_GE(window->DrawableWidth(), kWidth);
  window->SetTitle("Citrus Brawl test");
  EXPECT_EQ(window->Title(), "Citrus Brawl test");
  bool before = window->Vsync();
  bool accepted = window->SetVsync(!before);
  EXPECT_EQ(window->Vsync(), accepted ? !before : before) << "a refused swap interval must keep the old setting";
  window->SetVsync(false);
  window->SetSize(0, 10);  // refused and logged, the size stays
  EXPECT_EQ(window->Width(), kWidth);
  RenderTarget::BindDefault();
  renderer->RenderScene(scene, window->DrawableWidth(), window->DrawableHeight());
  // The window's own framebuffer reads back too (the app's screenshots come from it).
  PixelBuffer pixels = renderer->ReadPixels(window->DrawableWidth(), window->DrawableHeight());
  auto centre = pixels.At(pixels.width / 2, pixels.height / 2);
  EXPECT_GT(centre[0] + centre[1] + centre[2], 300) << "the window's back buffer reads as black";
  window->SwapBuffers();
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Meshes wholly outside the view are left out before they reach the rasteriser; one whose
// middle is outside but which reaches into the picture is still drawn.
TEST_F(RenderFixture, MeshesOutsideTheViewAreLeftOutAndOnesReachingIntoItAreDrawn) {
  BuildTestStreet(scene);
  Render();
  const RenderStats before = renderer->LastStats();
  Camera* camera = Camera::Main(scene);
  const Vec3 eye = camera->GetObject().Position();
  const Vec3 ahead = camera->GetObject().Forward();
  for (int i = 0; i < 20; ++i)  // behind the camera, and far off to its side
    citrus_test::AddPart(scene, "Away", nullptr, "sphere", eye - ahead * (3.0f + float(i)), Vec3(0.5f), Color(1, 0, 1));
  citrus_test::AddPart(scene, "Aside", nullptr, "box", eye + ahead * 10.0f + camera->GetObject().Right() * 500.0f,
                       Vec3(1), Color(1, 0, 1));
  Render();
  EXPECT_EQ(renderer->LastStats().meshes, before.meshes);
  EXPECT_EQ(renderer->LastStats().culled, before.culled + 21);

  // A long bar across the view whose centre lies well outside it, at the height of the street.
  auto [x, y] = PixelOf(eye + ahead * 8.0f);
  const Vec3 middle = eye + ahead * 8.0f + camera->GetObject().Right() * 30.0f;
  citrus_test::AddPart(scene, "Bar", nullptr, "box", middle, Vec3(0.4f, 0.4f, 0.4f), Color(1, 0, 1));
  Object* bar = scene.Find("Bar");
  bar->SetRotation(camera->GetObject().Rotation());
  bar->SetLocalScale(Vec3(200, 1, 1));  // stretched along the camera's right axis, through the middle of the view
  const PixelBuffer pixels = Render();
  EXPECT_EQ(renderer->LastStats().meshes, before.meshes + 1);
  const auto c = pixels.At(x, y);
  EXPECT_GT(c[0], 150);
  EXPECT_LT(c[1], 90) << "the magenta bar is not where the view's middle is";
}
