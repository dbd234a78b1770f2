// Curve: a value over a parameter, from keyframes with tangents (cubic Hermite between keys,
// held flat outside them). Gradient: a colour over 0..1 from colour and alpha keys.
#pragma once

#include "platform/core/Math.h"

#include <vector>

namespace engine {

class FieldVisitor;

struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving the key
  void DescribeFields(FieldVisitor& visitor);
};

class Curve {
public:
  Curve() = default;
  explicit Curve(std::vector<CurveKey> keys);
  // A straight line from (t0, v0) to (t1, v1).
  static Curve Linear(float t0, float v0, float t1, float v1);
  static Curve Constant(float value) { return Curve({{0, value, 0, 0}}); }

  float Evaluate(float t) const;
  const std::vector<CurveKey>& Keys() const { return _keys; }
  void SetKeys(std::vector<CurveKey> keys);
  bool Empty() const { return _keys.empty(); }

private:
  std::vector<CurveKey> _keys;  // sorted by time
};

struct GradientColorKey {
  float time = 0;
  Color color;
  void DescribeFields(FieldVisitor& visitor);
};
struct GradientAlphaKey {
  float time = 0;
  float alpha = 1;
  void DescribeFields(FieldVisitor& visitor);
};

class Gradient {
public:
  Gradient() = default;
  Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);

  // Colour at t in 0..1 (clamped): colours and alpha are blended linearly between keys.
  Color Evaluate(float t) const;
  const std::vector<GradientColorKey>& ColorKeys() const { return _colors; }
  const std::vector<GradientAlphaKey>& AlphaKeys() const { return _alphas; }
  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);

private:
  std::vector<GradientColorKey> _colors;  // sorted by time
  std::vector<GradientAlphaKey> _alphas;  // sorted by time
};

}  // namespace engine
