// Label pop: a quick rise to the peak and an eased settle.
#include "platform/ui/PopUpAnimation.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/time/Time.h"

#include <cmath>
#include <numbers>

namespace engine {

REGISTER_COMPONENT(PopUpAnimation);

namespace {
constexpr float kRiseShare = 0.3f;  // share of the pop spent growing
}

void PopUpAnimation::Trigger() {
  if (!_playing) _baseScale = GetObject().LocalScale();
  _playing = true;
  _elapsed = 0;
  Apply(ScaleAt(0));
}

float PopUpAnimation::ScaleAt(float progress) const {
  float t = Clamp01(progress);
  float bump = t < kRiseShare ? std::sin(0.5f * std::numbers::pi_v<float> * t / kRiseShare)
                              : 0.5f * (1 + std::cos(std::numbers::pi_v<float> * (t - kRiseShare) / (1 - kRiseShare)));
  return 1 + (_peakScale - 1) * bump;
}

void PopUpAnimation::OnUpdate() {
  if (!_playing) return;
  _elapsed += _useRealTime ? GetTime().UnscaledDeltaTime() : GetTime().DeltaTime();
  float progress = _duration > 0 ? _elapsed / _duration : 1;
  if (progress >= 1) {
    _playing = false;
    Apply(1);
    return;
  }
  Apply(ScaleAt(progress));
}

void PopUpAnimation::OnDisable() {
  // A label switched off mid-pop comes back at its own size.
  if (_playing) Apply(1);
  _playing = false;
}

void PopUpAnimation::Apply(float factor) {
  GetObject().SetLocalScale(Vec3(_baseScale.x * factor, _baseScale.y * factor, _baseScale.z));
}

}  // namespace engine
