// Label pop: a quick rise to the peak, an eased settle, and for labels that go, a stay and a
// shrink to nothing.
#include "platform/ui/PopUpAnimation.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <numbers>

namespace engine {

REGISTER_COMPONENT(PopUpAnimation);

namespace {
constexpr float kRiseShare = 0.3f;  // share of the pop spent growing
}

void PopUpAnimation::Trigger() {
  if (_phase == Phase::Idle) _baseScale = GetObject().LocalScale();
  _text = ShownText();
  Enter(Phase::Popping);
  Apply(ScaleAt(0));
}

float PopUpAnimation::ScaleAt(float progress) const {
  float t = Clamp01(progress);
  float bump = t < kRiseShare ? std::sin(0.5f * std::numbers::pi_v<float> * t / kRiseShare)
                              : 0.5f * (1 + std::cos(std::numbers::pi_v<float> * (t - kRiseShare) / (1 - kRiseShare)));
  return 1 + (_peakScale - 1) * bump;
}

void PopUpAnimation::OnUpdate() {
  if (_phase == Phase::Idle) return;
  // Someone wrote a new text while this one was on its way out: show the new one at its size.
  if (_phase != Phase::Popping && ShownText() != _text) {
    Enter(Phase::Idle);
    Apply(1);
    return;
  }
  _elapsed += _useRealTime ? GetTime().UnscaledDeltaTime() : GetTime().DeltaTime();
  switch (_phase) {
    case Phase::Popping:
      if (_elapsed < _duration) {
        Apply(ScaleAt(_elapsed / _duration));
        return;
      }
      Apply(1);
      Enter(_stayTime < 0 ? Phase::Idle : Phase::Staying);
      return;
    case Phase::Staying:
      if (_elapsed >= _stayTime) Enter(Phase::Leaving);
      return;
    case Phase::Leaving:
      if (_elapsed < _leaveTime) {
        const float t = _elapsed / _leaveTime;
        Apply(1 - t * t);
        return;
      }
      if (auto* text = GetObject().GetComponent<Text>()) text->SetText("");
      Apply(1);
      Enter(Phase::Idle);
      return;
    case Phase::Idle: return;
  }
}

void PopUpAnimation::OnDisable() {
  // A label switched off mid-pop comes back at its own size.
  if (_phase != Phase::Idle) Apply(1);
  Enter(Phase::Idle);
}

void PopUpAnimation::Enter(Phase phase) {
  _phase = phase;
  _elapsed = 0;
}

std::string PopUpAnimation::ShownText() const {
  const auto* text = GetObject().GetComponent<Text>();
  return text ? text->GetText() : std::string();
}

void PopUpAnimation::Apply(float factor) {
  GetObject().SetLocalScale(Vec3(_baseScale.x * factor, _baseScale.y * factor, _baseScale.z));
}

}  // namespace engine
