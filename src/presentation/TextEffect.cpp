/*
 * Recolours the label on its own object each frame by folding game time into a gradient position.
 */
#include "presentation/TextEffect.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace game {

REGISTER_COMPONENT(TextEffect);

float TextEffect::PingPong(float x) {
  // Taking off whole periods of 2 works for negative x too; x = 3.5 leaves r = 1.5 and returns
  // 0.5.
  const float r = std::clamp(x - 2 * std::floor(x / 2), 0.0f, 2.0f);
  return 1 - std::abs(r - 1);
}

void TextEffect::OnStart() { text = GetObject().GetComponent<engine::Text>(); }

void TextEffect::OnUpdate() {
  engine::Text* label = text.Get();
  if (!label || !label->GetObject().ActiveSelf()) return;
  label->SetColor(ColorTransition.Evaluate(PingPong(static_cast<float>(GetTime().GameTime()) * speed)));
}

}  // namespace game
