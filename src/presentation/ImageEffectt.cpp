/*
 * Recolours the image on its own object each frame from a gradient, sampled at game time times
 * speed folded into 0..1, and skips objects that are switched off.
 */
#include "presentation/ImageEffectt.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "presentation/TextEffect.h"

namespace game {

REGISTER_COMPONENT(ImageEffectt);

void ImageEffectt::OnCreate() { image = GetObject().GetComponent<engine::Image>(); }

void ImageEffectt::OnUpdate() {
  engine::Image* target = image.Get();
  if (!target || !target->GetObject().ActiveSelf()) return;
  target->SetColor(ColorTransition.Evaluate(TextEffect::PingPong(static_cast<float>(GetTime().GameTime()) * speed)));
}

}  // namespace game
