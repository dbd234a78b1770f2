// UIFader: a full-screen image that fades the screen in when a scene starts and out before
// the scene is left.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/time/Routine.h"
#include "platform/ui/Image.h"

namespace game {

class UIFader : public engine::Component {
public:
  COMPONENT_TYPE(UIFader)
  void DescribeFields(engine::FieldVisitor& visitor) override { FIELD(img); }

  enum FADE {
    FadeIn = 0,   // opaque to clear, then the fader switches itself off
    FadeOut = 1,  // clear to opaque, and the fader stays on over the screen
  };

  // After `StartDelay` seconds of game time, fades over `fadeDuration` seconds. Does nothing
  // (and schedules nothing) without an image or for a direction that is neither.
  void Fade(FADE fadeDir, float fadeDuration, float StartDelay);
  bool IsFading() const { return _fading > 0; }

  engine::Ref<engine::Image> img;  // the full-screen image

private:
  engine::Routine FadeRoutine(float from, float to, float duration, float delay, bool switchOffAtEnd);
  int _fading = 0;  // fades under way
};

}  // namespace game
