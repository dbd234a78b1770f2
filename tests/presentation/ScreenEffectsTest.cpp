// The screen and object effects: the vignette's fades and colours, the fader, the pressed
// button's blinking caption and the one-shot switch-off, all on game time.
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/Text.h"
#include "presentation/ButtonFlicker.h"
#include "presentation/ColorEffectScript.h"
#include "presentation/DeactivateMe.h"
#include "presentation/ImageEffectt.h"
#include "presentation/UIFader.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace {

// Runs small effects on a bare scene and checks opacity, colours and switches at chosen frames.
// One base fixture steps the runtime, and two more build on it, for the vignette and the fader;
// the button and switch-off tests set up their own objects. Components are configured inside a
// construction scope, then started by a call or by being switched on. Checks fall shortly before,
// halfway through or shortly after the moment a timed change is due.
constexpr double kDt = 1.0 / 64;  // exact in binary, so frame counts land on whole times

struct EffectsFixture : ::testing::Test {
  Runtime runtime;
  Scene scene{runtime};
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(scene, kDt);
  }
};

struct Vignette : EffectsFixture {
  const Gradient boss{{{0, Color(1, 0, 0)}, {1, Color(0.5f, 0, 0)}}, {{0, 1}}};
  const Gradient power{{{0, Color(1, 1, 0)}, {1, Color(0, 1, 1)}}, {{0, 1}}};
  Object* vignette = nullptr;
  OpacityGroup* group = nullptr;
  ImageEffectt* cycler = nullptr;
  ColorEffectScript* effects = nullptr;

  void SetUp() override {
    Object* hud = scene.CreateObject("HUD");
    vignette = scene.CreateObject("Vignette", hud);
    {
      Scene::ConstructionScope building(scene);
      vignette->AddComponent<Image>();
      group = vignette->AddComponent<OpacityGroup>();
      cycler = vignette->AddComponent<ImageEffectt>();
      effects = hud->AddComponent<ColorEffectScript>();
      effects->_effectVignette = vignette;
      effects->_specialBoss = boss;
      effects->_powerUp = power;
    }
    // Switched off before the effect's own set-up call, so that call must cope with a vignette
    // that is already inactive.
    vignette->SetActive(false);  // as the level set-up does
    effects->AwakeProc();
  }
  // Tells the two gradients apart by green at the midpoint, which is 0 for the boss colours and 1
  // for the power ones. The colours never differ in blue alone, so one channel is enough.
  bool Shows(const Gradient& g) const { return cycler->ColorTransition.Evaluate(0.5f).g == g.Evaluate(0.5f).g; }
};

}  // namespace

TEST_F(Vignette, ThePoweredModeFadesItInAndItsEndFadesItOut) {
  effects->PowerUpEffect();
  EXPECT_TRUE(vignette->ActiveSelf());
  EXPECT_TRUE(Shows(power));
  EXPECT_FLOAT_EQ(cycler->speed, 1.6f);
  Frames(16);  // a quarter second: half way
  // 16 frames are half of a 0.5 s fade. The tolerance of 0.04 allows for one frame's step, 1/32 or
  // about 0.031.
  EXPECT_NEAR(group->Alpha(), 0.5f, 0.04f);
  Frames(17);
  EXPECT_FLOAT_EQ(group->Alpha(), 1);
  effects->DisableEffect();
  Frames(16);
  EXPECT_NEAR(group->Alpha(), 0.5f, 0.04f);
  EXPECT_TRUE(vignette->ActiveSelf());
  Frames(17);
  EXPECT_FLOAT_EQ(group->Alpha(), 0);
  EXPECT_FALSE(vignette->ActiveSelf()) << "a fade to nothing switches the vignette off";
}

// Game over and the level's end switch the effect off whether or not the player was powered.
TEST_F(Vignette, SwitchingItOffWhenItIsOffShowsNothing) {
  effects->DisableEffect();
  // 40 frames are 0.625 s, longer than a whole fade-out, so a late flash would be caught too.
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    EXPECT_FALSE(vignette->ActiveSelf()) << "no flash to fade out, frame " << i;
  }
}

TEST_F(Vignette, FadesOverlapAndTheOneEndingLastDecides) {
  effects->PowerUpEffect();
  Frames(8);
  effects->DisableEffect();  // the powered mode ends while its fade-in runs
  // The fade-in would end at frame 32 and the fade-out, begun at frame 8, at frame 40. This runs
  // to frame 48, so both are over and the later end has set the result.
  Frames(40);
  EXPECT_FLOAT_EQ(group->Alpha(), 0);
  EXPECT_FALSE(vignette->ActiveSelf());
}

TEST_F(Vignette, InASpecialBossLevelItStaysOnAndThePoweredModeOnlySwapsColours) {
  effects->SpecialBossEffect();
  EXPECT_TRUE(vignette->ActiveSelf());
  // Checked with no frame run in between: the boss effect shows at full opacity at once, where the
  // powered mode fades in.
  EXPECT_FLOAT_EQ(group->Alpha(), 1);
  EXPECT_TRUE(Shows(boss));
  EXPECT_FLOAT_EQ(cycler->speed, 1);
  effects->PowerUpEffect();
  Frames(4);
  EXPECT_FLOAT_EQ(group->Alpha(), 1) << "no fade-in over the level's vignette";
  EXPECT_TRUE(Shows(power));
  effects->DisableEffect();
  // Long enough for a fade-out to finish, which shows that ending the powered mode here only gives
  // back the boss colours and speed.
  Frames(40);
  EXPECT_FLOAT_EQ(group->Alpha(), 1);
  EXPECT_TRUE(vignette->ActiveSelf());
  EXPECT_TRUE(Shows(boss));
  EXPECT_FLOAT_EQ(cycler->speed, 1);
}

namespace {

struct Fader : EffectsFixture {
  Object* object = nullptr;
  Image* image = nullptr;
  UIFader* fader = nullptr;
  void SetUp() override {
    object = scene.CreateObject("Fader");
    // Stays open until the end of the method, so the image reference is set before the scope
    // closes.
    Scene::ConstructionScope building(scene);
    image = object->AddComponent<Image>();
    image->SetColor(Color(0.1f, 0.2f, 0.3f, 1));
    fader = object->AddComponent<UIFader>();
    fader->img = image;
  }
};

}  // namespace

TEST_F(Fader, FadeInWaitsItsDelayThenClearsAndSwitchesOff) {
  image->SetEnabled(false);
  // Takes the direction, the duration and then the delay: 0.25 s is 16 frames, so the image comes
  // on at the 16th and is half clear 32 frames later.
  fader->Fade(UIFader::FadeIn, 1, 0.25f);
  Frames(15);
  EXPECT_FALSE(image->IsEnabled()) << "nothing before the start delay";
  Frames(1);
  EXPECT_TRUE(image->IsEnabled());
  EXPECT_NEAR(image->GetColor().a, 1, 0.02f);
  EXPECT_FLOAT_EQ(image->GetColor().b, 0.3f) << "the colour is kept, only its opacity fades";
  Frames(32);
  EXPECT_NEAR(image->GetColor().a, 0.5f, 0.02f);
  Frames(40);
  EXPECT_FLOAT_EQ(image->GetColor().a, 0);
  EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(Fader, FadeOutEndsOpaqueAndStaysOn) {
  fader->Fade(UIFader::FadeOut, 0.5f, 0.5f);
  // 32 frames of delay, 32 of fading and 8 to spare.
  Frames(32 + 40);
  EXPECT_FLOAT_EQ(image->GetColor().a, 1);
  EXPECT_TRUE(object->ActiveSelf());
  EXPECT_FALSE(fader->IsFading());
}

TEST_F(Fader, WithoutAnImageOrWithAnUnknownDirectionNothingHappens) {
  // The image is still set here, so the unknown direction alone must stop the fade; below, the
  // direction is valid and the missing image must stop it.
  fader->Fade(static_cast<UIFader::FADE>(7), 1, 0);
  EXPECT_FALSE(fader->IsFading());
  fader->img = Ref<Image>();
  fader->Fade(UIFader::FadeOut, 1, 0);
  EXPECT_FALSE(fader->IsFading());
  Frames(80);
  EXPECT_FLOAT_EQ(image->GetColor().a, 1);
}

TEST_F(EffectsFixture, AButtonCaptionBlinksForItsDurationAndIsShownAfterOrWhenInterrupted) {
  Object* button = scene.CreateObject("Button");
  Object* label = scene.CreateObject("Label", button);
  Text* caption = nullptr;
  ButtonFlicker* flicker = nullptr;
  {
    Scene::ConstructionScope building(scene);
    caption = label->AddComponent<Text>();
    flicker = button->AddComponent<ButtonFlicker>();
    flicker->buttonText = caption;
  }
  flicker->StartButtonFlicker();
  int hiddenFrames = 0;
  // 60 frames are 0.94 s, inside the one second of blinking; the bounds ask for the caption to be
  // hidden between a quarter and three quarters of them. Ten more frames pass the end.
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    hiddenFrames += !caption->IsEnabled();
  }
  EXPECT_GT(hiddenFrames, 15);
  EXPECT_LT(hiddenFrames, 45);
  Frames(10);
  EXPECT_TRUE(caption->IsEnabled()) << "shown once the second is over";

  // Blinks again until the caption is hidden, because closing the menu while it is shown would
  // prove nothing.
  flicker->StartButtonFlicker();
  while (caption->IsEnabled()) Frames(1);
  button->SetActive(false);  // its menu closes mid-blink
  EXPECT_TRUE(caption->IsEnabled());
}

TEST_F(EffectsFixture, DeactivateMeCountsItsLifeFromTheLatestSwitchOn) {
  Object* sparkle = scene.CreateObject("Sparkle");
  {
    Scene::ConstructionScope building(scene);
    sparkle->AddComponent<DeactivateMe>()->LifeTime = 1;
  }
  // 63 frames are 0.984 s, just under the lifetime of 1 s, and two more make 1.016 s.
  Frames(63);
  EXPECT_TRUE(sparkle->ActiveSelf());
  Frames(2);
  EXPECT_FALSE(sparkle->ActiveSelf()) << "off a second after the switch-on";

  sparkle->SetActive(true);
  Frames(26);  // 0.4 s
  sparkle->SetActive(false);
  sparkle->SetActive(true);
  Frames(50);  // 1.18 s after the first switch-on, 0.78 s after the second
  EXPECT_TRUE(sparkle->ActiveSelf()) << "the first switch-on's timer was dropped";
  // Makes 66 frames, 1.03 s, since the second switch-on, so the new timer has run out.
  Frames(16);
  EXPECT_FALSE(sparkle->ActiveSelf());
}
