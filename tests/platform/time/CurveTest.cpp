// Curves and colour gradients as the camera shake and colour effects use them.
#include "platform/time/Curve.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Curve, LinearHermiteAndClampedEnds) {
  const Curve line = Curve::Linear(0, 0, 2, 4);
  EXPECT_FLOAT_EQ(line.Evaluate(1), 2);
  EXPECT_FLOAT_EQ(line.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(line.Evaluate(3), 4);
  // Flat tangents ease in and out: symmetric around the middle.
  const Curve ease({{0, 0, 0, 0}, {1, 1, 0, 0}});
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  EXPECT_LT(ease.Evaluate(0.25f), 0.25f);
  EXPECT_GT(ease.Evaluate(0.75f), 0.75f);
  // Keys given out of order are sorted.
  const Curve unordered({{1, 10, 0, 0}, {0, 0, 0, 0}});
  EXPECT_FLOAT_EQ(unordered.Evaluate(0), 0);
  EXPECT_FLOAT_EQ(Curve().Evaluate(3), 0);
}

TEST(Gradient, BlendsColourAndAlphaSeparately) {
  const Gradient g({{0, Color(1, 0, 0)}, {1, Color(0, 0, 1)}}, {{0, 1}, {0.5f, 0}});
  const Color mid = g.Evaluate(0.5f);
  EXPECT_FLOAT_EQ(mid.r, 0.5f);
  EXPECT_FLOAT_EQ(mid.b, 0.5f);
  EXPECT_FLOAT_EQ(mid.a, 0);
  EXPECT_FLOAT_EQ(g.Evaluate(0.25f).a, 0.5f);
  EXPECT_EQ(g.Evaluate(2), Color(0, 0, 1, 0));
  EXPECT_EQ(Gradient().Evaluate(0.3f), Color(1, 1, 1, 1));
}
