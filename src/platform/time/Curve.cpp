/*
 * Evaluates keyframed curves and gradients. SetKeys sorts the keys by time, and both evaluators
 * rely on that order to find the two keys around t. Outside the keys the first or last value
 * holds. Curves use the keys' tangents, while gradients blend colour and alpha as two separate
 * linear tracks.
 */
#include "platform/time/Curve.h"

#include "platform/core/Fields.h"

#include <algorithm>

namespace engine {

void CurveKey::DescribeFields(FieldVisitor& visitor) {
  FIELD(time);
  FIELD(value);
  FIELD(inTangent);
  FIELD(outTangent);
}

void GradientColorKey::DescribeFields(FieldVisitor& visitor) {
  FIELD(time);
  FIELD(color);
}

void GradientAlphaKey::DescribeFields(FieldVisitor& visitor) {
  FIELD(time);
  FIELD(alpha);
}

Curve::Curve(std::vector<CurveKey> keys) { SetKeys(std::move(keys)); }

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero, so the slope is then 0.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

void Curve::SetKeys(std::vector<CurveKey> keys) {
  // Stable, so keys sharing a time keep the order they were given in; Evaluate depends on it for
  // jumps.
  std::stable_sort(keys.begin(), keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
  _keys = std::move(keys);
}

float Curve::Evaluate(float t) const {
  if (_keys.empty()) return 0;
  if (t <= _keys.front().time) return _keys.front().value;
  if (t >= _keys.back().time) return _keys.back().value;
  // Finds the first key later than t. With keys at 0, 1, 1 and 2, t = 1 starts from the second key
  // at 1, so a jump takes its later value.
  const auto next = std::upper_bound(_keys.begin(), _keys.end(), t, [](float v, const CurveKey& k) { return v < k.time; });
  const CurveKey& b = *next;
  const CurveKey& a = *(next - 1);
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  const float s = (t - a.time) / span;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Tangents are slopes per unit of time, but s runs over 0..1, hence the factor span. For
  // Linear(0, 0, 2, 10) at t = 1, s is 0.5 and the terms are 0 + 1.25 + 5 - 1.25 = 5.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  SetKeys(std::move(colors), std::move(alphas));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  std::stable_sort(colors.begin(), colors.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  std::stable_sort(alphas.begin(), alphas.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  _colors = std::move(colors);
  _alphas = std::move(alphas);
}

template <class Key, class Value, class Get>
static Value Blend(const std::vector<Key>& keys, float t, Value fallback, Get get) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  for (std::size_t i = 1; i < keys.size(); ++i) {
    // Stops at the first key at or after t, so at a doubled inner key the earlier one counts,
    // unlike in Curve.
    if (t <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      const float s = span > 0 ? (t - keys[i - 1].time) / span : 1;
      return get(keys[i - 1]) * (1 - s) + get(keys[i]) * s;
    }
  }
  return get(keys.back());
}

Color Gradient::Evaluate(float t) const {
  t = Clamp01(t);
  // An alpha inside a colour key is ignored; the alpha keys alone decide it, or 1 when there are
  // none.
  const Vec3 rgb = Blend(_colors, t, Vec3(1), [](const GradientColorKey& k) { return Vec3(k.color.r, k.color.g, k.color.b); });
  const float a = Blend(_alphas, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  return {rgb.r, rgb.g, rgb.b, a};
}

}  // namespace engine
