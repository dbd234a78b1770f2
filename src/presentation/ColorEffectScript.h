// ColorEffectScript: the full-screen coloured vignette — faded in while the player is powered
// up, and on for the whole level in special-boss levels, where the powered mode only swaps its
// colours.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/time/Curve.h"
#include "platform/time/Routine.h"
#include "platform/ui/OpacityGroup.h"
#include "presentation/ImageEffectt.h"

namespace game {

class ColorEffectScript : public engine::Component {
public:
  COMPONENT_TYPE(ColorEffectScript)
  void DescribeFields(engine::FieldVisitor& visitor) override {
    FIELD(_effectVignette);
    FIELD(_specialBoss);
    FIELD(_powerUp);
    FIELD(_specialBossScene);
  }

  // Level set-up, after it switched the vignette off: finds the vignette's opacity group and
  // colour cycler.
  void AwakeProc();
  // Special-boss level set-up: the vignette stays on, at full opacity, in the boss colours.
  void SpecialBossEffect();
  // The fighter starts powering up: the vignette fades in (unless it is on for the level) and
  // takes the powered-mode colours.
  void PowerUpEffect();
  // The powered mode ends, the game is over or the level completed: the vignette fades out (a
  // vignette already off stays off), or in a special-boss level goes back to the boss colours.
  void DisableEffect();
  // Fades the vignette's opacity from `From` to `To` over `Duration` seconds of game time and
  // switches it off at the end when `To` is 0. Fades run side by side: none cancels another,
  // and the one that ends last decides the opacity.
  void FadeCoroutine(float From, float To, float Duration);

  engine::Ref<engine::Object> _effectVignette;  // the full-screen vignette
  engine::Ref<engine::OpacityGroup> _opacityGroup;  // the vignette's, found by AwakeProc
  engine::Ref<ImageEffectt> _imageEffectt;          // the vignette's colour cycler, found by AwakeProc
  engine::Gradient _specialBoss;                    // vignette colours in special-boss levels
  engine::Gradient _powerUp;                        // vignette colours in the powered mode
  bool _specialBossScene = false;                   // set by SpecialBossEffect

private:
  engine::Routine Fade(float from, float to, float duration);
  void SetColours(const engine::Gradient& colours, float speed);
  void SetOpacity(float opacity);
};

}  // namespace game
