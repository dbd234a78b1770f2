/*
 * Drives a vignette object through two of its components, an opacity group and a colour cycler.
 * AwakeProc looks both up and has to run first, since the colour and opacity helpers do nothing
 * while those references are empty. Colours change at once; opacity is either set directly or
 * moved by a fade routine, one step per frame. Once _specialBossScene is set, later power-up and
 * disable calls change only the colours.
 */
#include "presentation/ColorEffectScript.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/time/Time.h"
#include "platform/ui/OpacityGroup.h"
#include "presentation/ImageEffectt.h"

#include <algorithm>

namespace game {

REGISTER_COMPONENT(ColorEffectScript);

void ColorEffectScript::AwakeProc() {
  engine::Object* vignette = _effectVignette.Get();
  if (!vignette) {
    engine::Log::Warn("ColorEffectScript on \"{}\": no vignette set; the screen effects are off", GetObject().Name());
    return;
  }
  _opacityGroup = vignette->GetComponent<engine::OpacityGroup>();
  _imageEffectt = vignette->GetComponent<ImageEffectt>();
}

void ColorEffectScript::SpecialBossEffect() {
  _specialBossScene = true;
  SetColours(_specialBoss, 1);
  SetOpacity(1);
  if (engine::Object* vignette = _effectVignette.Get()) vignette->SetActive(true);
}

void ColorEffectScript::PowerUpEffect() {
  if (!_specialBossScene) FadeCoroutine(0, 1, 0.5f);
  SetColours(_powerUp, 1.6f);
}

void ColorEffectScript::DisableEffect() {
  if (_specialBossScene) {
    SetColours(_specialBoss, 1);
    return;
  }
  // Game over and the level's end call this whether or not the player was powered: a vignette
  // that is off stays off instead of flashing up to fade out.
  const engine::Object* vignette = _effectVignette.Get();
  if (vignette && vignette->ActiveSelf()) FadeCoroutine(1, 0, 0.5f);
}

void ColorEffectScript::FadeCoroutine(float From, float To, float Duration) { StartRoutine(Fade(From, To, Duration)); }

engine::Routine ColorEffectScript::Fade(float from, float to, float duration) {
  if (engine::Object* vignette = _effectVignette.Get()) vignette->SetActive(true);
  // t is the finished fraction of the fade, not seconds: with a duration of 0.5, a frame of 0.1
  // seconds adds 0.2.
  for (float t = 0; t < 1; t += GetTime().DeltaTime() / duration) {
    SetOpacity(from + std::clamp(t, 0.0f, 1.0f) * (to - from));
    co_await engine::NextFrame{};
  }
  // The loop stops without applying the step that reaches 1, so the exact end value is set here.
  SetOpacity(to);
  if (to == 0)
    if (engine::Object* vignette = _effectVignette.Get()) vignette->SetActive(false);
}

void ColorEffectScript::SetColours(const engine::Gradient& colours, float speed) {
  if (ImageEffectt* effect = _imageEffectt.Get()) {
    effect->ColorTransition = colours;
    effect->speed = speed;
  }
}

void ColorEffectScript::SetOpacity(float opacity) {
  if (engine::OpacityGroup* group = _opacityGroup.Get()) group->SetAlpha(opacity);
}

}  // namespace game
