/*
 * Runs a blink as a phase that falls from 1 to 0 and, while active, starts it again with a sound.
 * ActivateHandPointer only sets the earliest game time; OnUpdate then steps the phase, sets the
 * opacity and decides on the next blink.
 */
#include "presentation/HandPointer.h"

#include "audio/MakeNoise.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"

namespace game {

REGISTER_COMPONENT(HandPointer);

void HandPointer::OnCreate() {
  sprite = GetObject().GetComponent<engine::Image>();
  if (engine::Image* image = sprite.Get()) {
    image->SetEnabled(false);
    _currentColor = image->GetColor();
  } else {
    engine::Log::Warn("HandPointer on \"{}\" has no Image to blink", GetObject().Name());
  }
}

void HandPointer::OnUpdate() {
  const double now = GetTime().GameTime();
  engine::Image* image = sprite.Get();
  if (t > 0 && now > startTime) {
    t -= GetTime().DeltaTime() * speed;
    if (image) {
      image->SetEnabled(true);
      engine::Color color = _currentColor;
      // On a blink's last frame t can drop below 0, so the curve may be sampled slightly past 1.
      color.a = alphaCurve.Evaluate(1 - t);
      image->SetColor(color);
    }
  } else if (image) {
    image->SetEnabled(false);
  }
  // Tested after the step above, so a finished blink restarts in the same frame and no hidden
  // frame falls between two blinks.
  if (HandActive && t <= 0 && now > startTime) {
    t = 1;
    PlaySound();
  }
}

void HandPointer::ActivateHandPointer() {
  HandActive = true;
  startTime = static_cast<float>(GetTime().GameTime()) + delayBeforeStart;
}

void HandPointer::SetSoundPlayer(MakeNoise* player) { _soundPlayer = player; }

void HandPointer::PlaySound() {
  if (!_soundPlayer) _soundPlayer = GetScene().FindComponent<MakeNoise>();
  if (MakeNoise* player = _soundPlayer.Get())
    player->PlaySFX("HandPointer");
  else
    engine::Log::WarnOnce("HandPointer.NoSound", "HandPointer: no sound player in the scene");
}

}  // namespace game
