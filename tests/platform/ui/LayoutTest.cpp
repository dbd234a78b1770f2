// Rect layout: canvas scaling, anchors, pivots, nesting and scale; image quads and fill.
#include "UiFixture.h"

#include "platform/ui/Text.h"
#include "platform/ui/UiScaling.h"
#include "platform/ui/UiTraversal.h"

#include <cmath>

using namespace engine;
using engine::testing::UiFixture;

namespace {

void ExpectRect(const UiRect& actual, const UiRect& expected, const std::string& what) {
  const float tolerance = 0.01f;
  EXPECT_NEAR(actual.min.x, expected.min.x, tolerance) << what;
  EXPECT_NEAR(actual.min.y, expected.min.y, tolerance) << what;
  EXPECT_NEAR(actual.max.x, expected.max.x, tolerance) << what;
  EXPECT_NEAR(actual.max.y, expected.max.y, tolerance) << what;
}

}  // namespace

TEST(CanvasScale, FollowsWidthOrHeightByMatch) {
  struct Case {
    Vec2 screen;
    float match;
    float expected;
  };
  // clang-format off
  const Case cases[] = {
      {{1920, 1080}, 0.5f, 1},
      {{3840, 2160}, 0.0f, 2},
      {{1280, 720}, 1.0f, 2.0f / 3},
      {{2560, 1080}, 0.0f, 4.0f / 3},             // wide window: width alone
      {{2560, 1080}, 1.0f, 1},                    // height alone
      {{2560, 1080}, 0.5f, std::sqrt(4.0f / 3)},  // between, in log space
      {{0, 0}, 0.5f, 1},                          // a minimised window does not divide by zero
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, Canvas::kReferenceResolution, c.match), c.expected, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST_F(UiFixture, RectLayoutAtSeveralWindowSizes) {
  struct Case {
    const char* what;
    Vec2 screen;
    float match;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    UiRect expected;
  };
  const float k = 2.0f / 3;  // 1280x1080 matching the width
  // clang-format off
  const Case cases[] = {
      {"stretch full", {1920, 1080}, 0.5f, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {{0, 0}, {1920, 1080}}},
      {"stretch inset", {1920, 1080}, 0.5f, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -50}, {{50, 25}, {1870, 1055}}},
      {"stretch moved", {1920, 1080}, 0.5f, {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 80}, {{0, 10}, {1920, 90}}},
      {"top-right corner", {1920, 1080}, 0.5f, {1, 1}, {1, 1}, {1, 1}, {-20, -10}, {200, 100}, {{1700, 970}, {1900, 1070}}},
      {"bottom-left corner", {1920, 1080}, 0.5f, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {300, 40}, {{10, 20}, {310, 60}}},
      {"centre", {1920, 1080}, 0.5f, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}, {{760, 440}, {1160, 640}}},
      {"centre, pivot top-left", {1920, 1080}, 0.5f, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {400, 200}, {{960, 340}, {1360, 540}}},
      {"half size: top-right", {960, 540}, 0.5f, {1, 1}, {1, 1}, {1, 1}, {-20, -10}, {200, 100}, {{850, 485}, {950, 535}}},
      {"half size: centre", {960, 540}, 0.5f, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}, {{380, 220}, {580, 320}}},
      {"half size: stretch inset", {960, 540}, 0.5f, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -50}, {{25, 12.5f}, {935, 527.5f}}},
      // The canvas is 1920 x 1620 units on a 1280x1080 window when it follows the width.
      {"narrow: top-right", {1280, 1080}, 0, {1, 1}, {1, 1}, {1, 1}, {-20, -10}, {200, 100}, {{1700 * k, 1510 * k}, {1900 * k, 1610 * k}}},
      {"narrow: stretch", {1280, 1080}, 0, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {{0, 0}, {1280, 1080}}},
  };
  // clang-format on
  Object* element = scene.CreateObject("element", canvas);
  auto* rect = element->AddComponent<RectTransform>();
  for (const Case& c : cases) {
    canvas->GetComponent<Canvas>()->SetScreenSize(c.screen);
    canvas->GetComponent<Canvas>()->SetMatch(c.match);
    rect->Set(c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
    ExpectRect(rect->ComputeRect(), c.expected, c.what);
  }
}

TEST_F(UiFixture, NestedRectsFollowTheirParentAndItsScale) {
  Object* panel = scene.CreateObject("panel", canvas);
  auto* panelRect = panel->AddComponent<RectTransform>();
  panelRect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 400});
  // An object without a RectTransform passes its parent's rect on.
  Object* plain = scene.CreateObject("plain", panel);
  Object* leftHalf = scene.CreateObject("leftHalf", plain);
  leftHalf->AddComponent<RectTransform>()->Set({0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Object* badge = scene.CreateObject("badge", leftHalf);
  auto* badgeRect = badge->AddComponent<RectTransform>();
  badgeRect->Set({1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50});

  ExpectRect(panelRect->ComputeRect(), {{560, 340}, {1360, 740}}, "panel");
  ExpectRect(leftHalf->GetComponent<RectTransform>()->ComputeRect(), {{560, 340}, {960, 740}}, "left half");
  ExpectRect(badgeRect->ComputeRect(), {{850, 680}, {950, 730}}, "badge");

  canvas->GetComponent<Canvas>()->SetScreenSize({960, 540});
  ExpectRect(badgeRect->ComputeRect(), {{425, 340}, {475, 365}}, "badge at half size");

  // Scaling the panel about its pivot scales its children with it.
  canvas->GetComponent<Canvas>()->SetScreenSize({1920, 1080});
  panel->SetLocalScale({2, 2, 1});
  ExpectRect(panelRect->ComputeRect(), {{160, 140}, {1760, 940}}, "scaled panel");
  // Badge in panel units: (850,680)-(950,730); about the pivot (960,540) doubled.
  ExpectRect(badgeRect->ComputeRect(), {{740, 820}, {940, 920}}, "badge of scaled panel");

  // The traversal lays out the same rects as ComputeRect, a parent before its children.
  std::vector<UiNode> nodes = UiTraversal::Collect(scene, {1920, 1080});
  ASSERT_EQ(nodes.size(), 5u);
  EXPECT_EQ(nodes[4].object, badge);
  ExpectRect(nodes[4].layout.Screen(), badgeRect->ComputeRect(), "traversal");
}

TEST(ImageQuad, FillCutsTheQuadAndItsTextureHorizontally) {
  struct Case {
    float fill;
    int origin;
    bool preserveAspect;
    UiRect rect;
    float uvMinX, uvMaxX;
  };
  // clang-format off
  const Case cases[] = {
      {0, Image::kFillFromLeft, false, {{100, 0}, {100, 50}}, 0, 0},
      {0.5f, Image::kFillFromLeft, false, {{100, 0}, {200, 50}}, 0, 0.5f},
      {1, Image::kFillFromLeft, false, {{100, 0}, {300, 50}}, 0, 1},
      {0.5f, Image::kFillFromRight, false, {{200, 0}, {300, 50}}, 0.5f, 1},
      {2, Image::kFillFromLeft, false, {{100, 0}, {300, 50}}, 0, 1},  // clamped
      // A square sprite fitted into the 200x50 rect, then half filled.
      {1, Image::kFillFromLeft, true, {{175, 0}, {225, 50}}, 0, 1},
      {0.5f, Image::kFillFromLeft, true, {{175, 0}, {200, 50}}, 0, 0.5f},
  };
  // clang-format on
  Image image;
  for (const Case& c : cases) {
    image.SetFillAmount(c.fill);
    image.SetFillOrigin(c.origin);
    image.SetPreserveAspect(c.preserveAspect);
    ImageQuad quad = image.ComputeQuad({{100, 0}, {300, 50}}, {64, 64});
    std::string what = "fill " + std::to_string(c.fill) + " origin " + std::to_string(c.origin);
    ExpectRect(quad.rect, c.rect, what);
    EXPECT_FLOAT_EQ(quad.uvAtMin.x, c.uvMinX) << what;
    EXPECT_FLOAT_EQ(quad.uvAtMax.x, c.uvMaxX) << what;
    // The sprite's top row is at the top of the quad.
    EXPECT_FLOAT_EQ(quad.uvAtMin.y, 1) << what;
    EXPECT_FLOAT_EQ(quad.uvAtMax.y, 0) << what;
  }
}

TEST_F(UiFixture, ThePlayersInterfaceAndTextSizeScaleAboutTheAnchors) {
  // A 200x100 box in the top-right corner, and a label on it.
  Object* box = scene.CreateObject("Box", canvas);
  box->AddComponent<RectTransform>()->Set(Vec2(1), Vec2(1), Vec2(1), Vec2(-20, -10), Vec2(200, 100));
  Text* label = box->AddComponent<Text>();
  label->SetFontSize(40);
  ExpectRect(box->GetComponent<RectTransform>()->ComputeRect(), {{1700, 970}, {1900, 1070}}, "no scaling service");
  EXPECT_EQ(label->DrawnFontSize(), 40);

  UiScaling scaling{1.25f, 1.5f};
  runtime.Provide(&scaling);
  // Everything grows by 1.25 and stays in its corner; the label grows by 1.5 on top.
  ExpectRect(box->GetComponent<RectTransform>()->ComputeRect(), {{1920 - 275, 1080 - 137.5f}, {1920 - 25, 1080 - 12.5f}},
             "interface size 1.25");
  EXPECT_EQ(label->DrawnFontSize(), 60);
}
