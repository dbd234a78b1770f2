/*
 * Moves an image's opacity between clear and opaque in a routine that Fade starts with the
 * direction's end values.
 */
#include "presentation/UIFader.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"

namespace game {

REGISTER_COMPONENT(UIFader);

void UIFader::Fade(FADE fadeDir, float fadeDuration, float StartDelay) {
  if (!img.Get()) return;
  if (fadeDir == FadeIn)
    StartRoutine(FadeRoutine(1, 0, fadeDuration, StartDelay, true));
  else if (fadeDir == FadeOut)
    StartRoutine(FadeRoutine(0, 1, fadeDuration, StartDelay, false));
}

engine::Routine UIFader::FadeRoutine(float from, float to, float duration, float delay, bool switchOffAtEnd) {
  // Counted before the delay, so a fade still waiting already counts as under way.
  ++_fading;
  co_await engine::Seconds{delay};
  // Fetched after the wait, since the image may have gone meanwhile; every exit must lower the
  // count.
  engine::Image* image = img.Get();
  if (!image) {
    --_fading;
    co_return;
  }
  engine::Color colour = image->GetColor();
  image->SetEnabled(true);
  colour.a = from;
  image->SetColor(colour);
  for (float t = 0; t < 1; t += GetTime().DeltaTime() / duration) {
    colour.a = from + t * (to - from);
    image->SetColor(colour);
    co_await engine::NextFrame{};
  }
  // The loop ends without drawing t = 1, so the exact end value is set here.
  colour.a = to;
  image->SetColor(colour);
  --_fading;
  GetObject().SetActive(!switchOffAtEnd);
}

}  // namespace game
