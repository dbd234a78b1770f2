// The colour-cycling decorations: start to end of the gradient and back on game time, and
// nothing for a switched-off object.
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/ImageEffectt.h"
#include "presentation/TextEffect.h"

#include <gtest/gtest.h>

using namespace engine;
using game::ImageEffectt;
using game::TextEffect;

// Checks the triangle wave with period 2 behind the colour cycling, including inputs past one
// period and below zero.
TEST(ColorEffect, PingPongRunsUpAndBack) {
  struct Case {
    float x, p;
  };
  // 3.75 lies 1.75 into its period, on the way down, so it gives 2 - 1.75 = 0.25.
  for (const Case& c : {Case{0, 0}, Case{0.25f, 0.25f}, Case{1, 1}, Case{1.5f, 0.5f}, Case{2, 0}, Case{3.75f, 0.25f},
                        Case{-0.5f, 0.5f}})
    EXPECT_NEAR(TextEffect::PingPong(c.x), c.p, 1e-5f) << c.x;
}

TEST(ColorEffect, LabelAndImageFollowTheGradientOnGameTime) {
  Runtime runtime;
  Scene scene(runtime);
  // Blue equals the position along the gradient and red is one minus it, so a single channel shows
  // where an effect stands.
  const Gradient redToBlue({{0, Color(1, 0, 0)}, {1, Color(0, 0, 1)}}, {{0, 1}});
  Object* label = scene.CreateObject("Label");
  Object* icon = scene.CreateObject("Icon");
  Text* text = nullptr;
  Image* image = nullptr;
  {
    // Gradient and speed are set before the scope closes, so no frame runs with them unset.
    Scene::ConstructionScope building(scene);
    text = label->AddComponent<Text>();
    auto* textEffect = label->AddComponent<TextEffect>();
    textEffect->ColorTransition = redToBlue;
    textEffect->speed = 2;
    image = icon->AddComponent<Image>();
    auto* imageEffect = icon->AddComponent<ImageEffectt>();
    imageEffect->ColorTransition = redToBlue;
    imageEffect->speed = 2;
  }
  // 1/64 is exact in binary, so the summed steps add no rounding error.
  for (int i = 0; i < 32; ++i) runtime.Frame(scene, 1.0 / 64);  // game time 0.5: x = 1, the end
  EXPECT_NEAR(text->GetColor().b, 1, 1e-4f);
  EXPECT_NEAR(image->GetColor().b, 1, 1e-4f);
  // 0.75 * 2 = 1.5, which folds back to 0.5.
  for (int i = 0; i < 16; ++i) runtime.Frame(scene, 1.0 / 64);  // 0.75: on the way back
  EXPECT_NEAR(text->GetColor().r, 0.5f, 1e-4f);
  EXPECT_NEAR(image->GetColor().r, 0.5f, 1e-4f);
  label->SetActive(false);
  // Taken at the halfway colour, which a still running label would leave for red.
  const Color held = text->GetColor();
  for (int i = 0; i < 16; ++i) runtime.Frame(scene, 1.0 / 64);
  EXPECT_EQ(text->GetColor(), held) << "a switched-off label keeps its colour";
  EXPECT_NEAR(image->GetColor().r, 1, 1e-4f) << "back at the start at 1.0";
}
