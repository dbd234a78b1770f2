/*
 * Runs a splash logo through four phases on the frame clock and tells the SplashScene on the same
 * object when to load and when to switch. OnUpdate adds the frame time to _time, picks the phase,
 * and Pose turns phase and time into a scale and an opacity. Hold has no end of its own: it lasts
 * until SetTrigger("Out") has been called.
 */
#include "frontend/SplashAnimation.h"

#include "frontend/SplashScene.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/time/Time.h"
#include "platform/ui/OpacityGroup.h"

#include <algorithm>
#include <cmath>

namespace game {

REGISTER_COMPONENT(SplashAnimation);

void SplashAnimation::DescribeFields(engine::FieldVisitor& visitor) {
  FIELD(_introLength);
  FIELD(_loadEventTime);
  FIELD(_outLength);
  FIELD(_logo);
  FIELD(_content);
}

namespace {

// 0 → 1, overshooting to about 1.12 on the way: the logo lands with a bounce.
float PopScale(float t) {
  // At t = 0, u is -1 and the result is 0; at t = 1, u is 0 and the result is exactly 1. The peak
  // lies near t = 0.55.
  t = std::clamp(t, 0.0f, 1.0f);
  const float s = 1.70158f * 1.2f;
  const float u = t - 1;
  return 1 + u * u * ((s + 1) * u + s);
}

}  // namespace

void SplashAnimation::OnCreate() { Pose(); }

void SplashAnimation::SetTrigger(const std::string& name) {
  if (name != "Out") {
    engine::Log::Warn("splash animation: no trigger \"{}\"", name);
    return;
  }
  _outTriggered = true;
}

void SplashAnimation::OnUpdate() {
  _time += GetTime().DeltaTime();
  SplashScene* splash = GetObject().GetComponent<SplashScene>();
  switch (_phase) {
    case Phase::Intro:
      // Tested before the phase change below resets _time, so one long frame that passes both
      // marks still starts the load.
      if (!_loadFired && _time >= _loadEventTime) {
        _loadFired = true;
        if (splash) splash->CallLoadScene();
      }
      if (_time >= _introLength) {
        _phase = Phase::Hold;
        _time = 0;
      }
      break;
    case Phase::Hold:
      break;
    case Phase::Out:
      if (_time >= _outLength) {
        _phase = Phase::Done;
        _time = 0;
        // The final pose is applied here because the return skips the Pose call at the end.
        Pose();
        if (splash) splash->GoToScene();
        return;
      }
      break;
    case Phase::Done:
      return;
  }
  // A trigger set during the intro waits for it: the intro is never cut short.
  if (_phase == Phase::Hold && _outTriggered) {
    _outTriggered = false;
    _phase = Phase::Out;
    _time = 0;
  }
  Pose();
}

void SplashAnimation::Pose() {
  float scale = 1;
  float alpha = 1;
  switch (_phase) {
    // The pop fills the first 60 % of the intro: with 1.6 s it ends at 0.96 s and the scale rests
    // at 1 after that.
    case Phase::Intro: scale = PopScale(_time / std::max(0.01f, _introLength * 0.6f)); break;
    case Phase::Hold: scale = 1 + 0.03f * std::sin(_time * 3.0f); break;
    case Phase::Out: {
      const float t = std::clamp(_time / std::max(0.01f, _outLength), 0.0f, 1.0f);
      scale = 1 + 0.25f * t;
      alpha = 1 - t;
      break;
    }
    case Phase::Done: scale = 1.25f; alpha = 0; break;
  }
  if (engine::Object* logo = _logo.Get()) logo->SetLocalScale(engine::Vec3(scale, scale, 1));
  if (engine::OpacityGroup* content = _content.Get()) content->SetAlpha(alpha);
}

}  // namespace game
