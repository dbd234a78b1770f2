// The settings toggles: a press flips and stores the setting and makes it heard or seen at once.
#include "audio/GiveMeTheMusic.h"
#include "audio/MakeNoise.h"
#include "audio/SettingsToggles.h"
#include "config/Config.h"
#include "config/DataFunctions.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipCache.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/input/VirtualControls.h"
#include "platform/prefs/EncryptedStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include "support/ScratchProgress.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

using namespace engine;
using namespace game;

namespace {

// Presses settings toggles in a small scene and checks the stored value, the picture or caption,
// and the effect on sound, music or the stick. SetUp stores both settings as on, then builds the
// two players on one object with one-second clips. Toggle makes a button the way a scene does, and
// the tests press it through its Button or by calling its click handler directly. The scene is
// declared after the runtime and the services it uses, so it is destroyed before them.
struct Toggles : ::testing::Test {
  AudioMixer mixer{MixerSettings{MixerMode::Captured, 48000}};
  AudioClipCache clips{"", 48000};
  VirtualControls controls;
  citrus_test::ScratchProgress progress;
  Runtime runtime;
  std::unique_ptr<Scene> scene;
  MakeNoise* noise = nullptr;
  GiveMeTheMusic* music = nullptr;

  void SetUp() override {
    DataFunctions::SaveData(Config::PP_Sound, 1);
    DataFunctions::SaveData(Config::PP_Music, 1);
    const std::vector<float> tone(48000, 0.25f);
    for (const char* name : {"sfx/Click", "music/Game"}) clips.Add(name, std::make_shared<AudioClip>(name, tone, 1, 48000, 48000));
    runtime.Provide(&mixer);
    runtime.Provide(&clips);
    runtime.Provide(&controls);
    scene = std::make_unique<Scene>(runtime);
    Object* players = scene->CreateObject("Sound");
    // The scope holds back the components' creation until it closes, so AudioList is filled by the
    // time the players come up.
    Scene::ConstructionScope building(*scene);
    noise = players->AddComponent<MakeNoise>();
    noise->AudioList = {{"CharSelect", 1, false, {"sfx/Click"}}};
    music = players->AddComponent<GiveMeTheMusic>();
    music->AudioList = {{"Game", 1, true, {"music/Game"}}};
  }
  // A toggle button as a scene has it: created once its pictures are set.
  template <class T> T* Toggle(const char* name, std::vector<std::string> sprites = {"ui/Off", "ui/On"}) {
    Object* o = scene->CreateObject(name);
    Scene::ConstructionScope building(*scene);
    o->AddComponent<Image>();
    o->AddComponent<Button>();
    T* toggle = o->AddComponent<T>();
    toggle->_sprites = std::move(sprites);
    return toggle;
  }
  // Looks at the whole pool, since a test should not depend on which channel an effect took.
  bool AnyEffectPlaying() {
    for (auto& s : noise->Sources())
      if (s->IsPlaying()) return true;
    return false;
  }
};

}  // namespace

TEST_F(Toggles, SoundOffStoresZeroShowsOffSilencesThePoolAndPlaysNoClick) {
  // Puts a channel to use at the entry's volume of 1, so that the silence checked later is a real
  // change.
  noise->PlaySFX("CharSelect");
  auto* sound = Toggle<SoundOnOff>("SoundToggle", {"ui/SoundOff", "ui/SoundOn"});
  // The index follows the stored setting and picks the picture: 1 gives the second sprite, 0 the
  // first.
  EXPECT_EQ(sound->_ind, 1);
  EXPECT_EQ(sound->GetObject().GetComponent<Image>()->Sprite(), "ui/SoundOn");
  // Stops the effect started above, so that anything playing after the press could only be the
  // toggle's own click.
  noise->Sources()[0]->Stop();
  sound->GetObject().GetComponent<Button>()->Click();
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Sound), 0);
  EXPECT_EQ(sound->GetObject().GetComponent<Image>()->Sprite(), "ui/SoundOff");
  for (auto& s : noise->Sources()) EXPECT_EQ(s->Volume(), 0) << "the pool is silenced";
  EXPECT_FALSE(AnyEffectPlaying()) << "no click with sound just switched off";
  // Calls the handler without the Button. The click can be heard this time because the setting is
  // on again before the sound is asked for.
  sound->OnClickEvent();
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Sound), 1);
  EXPECT_TRUE(AnyEffectPlaying()) << "the click is heard once sound is back on";
}

TEST_F(Toggles, MusicTwiceKeepsTheTrackPlayingSilentInBetween) {
  music->PlayMusic("Game");
  auto* toggle = Toggle<MusicOnOff>("MusicToggle");
  toggle->OnClickEvent();
  // Switching music off only takes the volume to 0. The track runs on underneath, so switching
  // back does not start it over.
  EXPECT_TRUE(music->_source->IsPlaying());
  EXPECT_EQ(music->_source->Volume(), 0);
  toggle->OnClickEvent();
  EXPECT_TRUE(music->_source->IsPlaying());
  // The entry's volume of 1 times the player's music level of 0.75.
  EXPECT_FLOAT_EQ(music->_source->Volume(), 0.75f);
}

TEST_F(Toggles, TheJoystickSettingPicksTheStickWhenTheControlsComeUp) {
  Object* label = nullptr;
  auto* toggle = [&] {
    Object* o = scene->CreateObject("JoyToggle");
    label = scene->CreateObject("Caption", o);
    // Caption and toggle are built in one scope, so the Text exists and the captions are set when
    // the toggle comes up.
    Scene::ConstructionScope building(*scene);
    label->AddComponent<Text>();
    auto* t = o->AddComponent<DynmJoyOnOff>();
    t->texts = {"Fixed stick", "Moving stick"};
    return t;
  }();
  toggle->OnClickEvent();
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_DynmJoy), 1);
  EXPECT_EQ(label->GetComponent<Text>()->GetText(), "Moving stick");

  Object* fixed = scene->CreateObject("FixedStick");
  Object* dynamic = scene->CreateObject("DynamicStick");
  Object* layer = scene->CreateObject("Controls");
  // The layer is off while JoystickSetup is added, which delays its start until `_joysticks` is
  // filled. Activating it then reads the setting stored by the press, 1, and that picks the second
  // stick.
  layer->SetActive(false);
  auto* setup = layer->AddComponent<JoystickSetup>();
  setup->_joysticks = {fixed, dynamic};
  layer->SetActive(true);
  EXPECT_FALSE(fixed->ActiveSelf());
  EXPECT_TRUE(dynamic->ActiveSelf());
  EXPECT_TRUE(controls.OnScreen().Stick().IsDynamic());
}
