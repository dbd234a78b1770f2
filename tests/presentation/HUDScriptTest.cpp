// The HUD template driven through its operations on a running scene: bars, texts, the enemy
// panel, the hit and info pop-ups on game time, and the hand pointer's blinks with their sound.
#include "audio/MakeNoise.h"
#include "config/Config.h"
#include "config/DataFunctions.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipCache.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/prefs/EncryptedStore.h"
#include "platform/resources/Resources.h"
#include "presentation/HUDScript.h"
#include "presentation/HandPointer.h"

#include "support/ScratchProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "config/GameSettings.h"
#include "platform/prefs/PlainPreferences.h"
#include "presentation/Palette.h"

#include <filesystem>

namespace fs = std::filesystem;
using namespace engine;
using namespace game;

namespace {

// Builds a HUD from its content template in a scene with captured audio, calls its operations
// directly and reads the labels, bars and pop-ups back by path. Some operations show at once and
// others need a frame or a delay, so the tests alternate calls with stepped game time. The
// fixture's setup provides the services first, then creates the scene, the sound manager and the
// HUD. Every step goes through one frame helper, which also counts the sounds that started.
constexpr double kFrame = 1.0 / 64;  // exact in binary, so game time adds up without drift

// Members are destroyed in reverse order, so the scene goes first, then the resources and the
// runtime, while the mixer and clips that the runtime was handed are still alive.
struct Hud : ::testing::Test {
  AudioMixer mixer{MixerSettings{MixerMode::Captured, 48000}};
  AudioClipCache clips{"", 48000};
  citrus_test::ScratchProgress progress;
  Runtime runtime;
  Resources resources{CITRUS_CONTENT_DIR};
  std::unique_ptr<Scene> scene;
  MakeNoise* noise = nullptr;
  HUDScript* hud = nullptr;
  HandPointer* hand = nullptr;
  int sounds = 0;  // "HandPointer" plays seen by Frame()

  void SetUp() override {
    DataFunctions::SaveData(Config::PP_Sound, 1);
    // 4800 samples at 48000 a second last 0.1 s, more than six frames, so a play does not run out
    // before Frame() looks at the sources.
    clips.Add("sfx/HandPointer", std::make_shared<AudioClip>("sfx/HandPointer", std::vector<float>(4800, 0.1f), 1,
                                                             48000, 48000));
    runtime.Provide(&mixer);
    runtime.Provide(&clips);
    runtime.Provide(&resources);
    scene = std::make_unique<Scene>(runtime);
    scene->CreateObject("Main Camera")->SetTag("MainCamera");
    {
      Scene::ConstructionScope building(*scene);
      noise = scene->CreateObject("Manager")->AddComponent<MakeNoise>();
      // Filled in while the construction scope is open, so the component has its list by the time
      // the scope ends.
      noise->AudioList = {{"HandPointer", 1.0f, false, {"sfx/HandPointer"}}};
    }
    Object* root = resources.Instantiate(*scene, "ui/HUD");
    hud = root->GetComponent<HUDScript>();
    hand = root->GetComponentInChildren<HandPointer>();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hand, nullptr);
  }
  // One frame; a sound that started is counted and stopped, so each play shows up once.
  void Frame() {
    runtime.Frame(*scene, kFrame);
    for (auto& source : noise->Sources())
      if (source->IsPlaying()) {
        ++sounds;
        source->Stop();
      }
  }
  void Seconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame instead of cutting down: 0.7 s is 44.8 frames and
    // runs 45, while 0.1 s is 6.4 and runs 6.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) Frame();
  }
  double Now() const { return runtime.GetTime().GameTime(); }
  Object* Find(const char* path) {
    Object* o = hud->GetObject().FindChild(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  Text& Label(const char* path) { return *Find(path)->GetComponent<Text>(); }
  Image& Bar(const char* path) { return *Find(path)->GetComponent<Image>(); }
  PopUpAnimation& Pop(const char* path) { return *Find(path)->GetComponent<PopUpAnimation>(); }
};

}  // namespace

TEST_F(Hud, LevelProgressShowsOneDecimalAndFillsTheBar) {
  struct Case {
    float percent;
    const char* text;
    float fill;
  };
  // The last case shows that the bar is filled from the unrounded percentage: 33.3 from the text
  // would give 0.333, which is 0.00003 off and outside the 0.00001 tolerance.
  for (const Case& c : {Case{42.5f, "% 42.5", 0.425f}, Case{0, "% 0.0", 0}, Case{100, "% 100.0", 1},
                        Case{33.333f, "% 33.3", 0.33333f}}) {
    hud->ChangeLevelStatus(c.percent);
    EXPECT_EQ(Label("LevelStatus/LevelProgressBarBack/LevelProgress").GetText(), c.text) << c.percent;
    EXPECT_NEAR(Bar("LevelStatus/LevelProgressBarBack/LevelProgressBar").FillAmount(), c.fill, 1e-5f) << c.percent;
  }
}

TEST_F(Hud, HealthBarsNamesAndOrangesShowWhatTheyAreGiven) {
  hud->ChangePlayerNamePortrait("Brawler", "portraits/Brawler");
  // The full value comes first and the current one second, here and for the enemy: 50 of 200 fills
  // 0.25, and 60 of 80 fills 0.75.
  hud->ChangePlayerHealth(200, 50);
  hud->ChangeCollectedOrangeText(17);
  EXPECT_EQ(Label("PlayerStatus/PlayerName").GetText(), "Brawler");
  EXPECT_EQ(Bar("PlayerStatus/PortraitFrame/Portrait").Sprite(), "portraits/Brawler");
  EXPECT_FLOAT_EQ(Bar("PlayerStatus/HealthBarBack/HealthBar").FillAmount(), 0.25f);
  EXPECT_EQ(Label("Oranges/OrangeCount").GetText(), "17");
  Object* thug = scene->CreateObject("Thug");
  hud->ChangeEnemyStatus(80, 60, "Thug", thug);
  EXPECT_EQ(Label("EnemyStatus/EnemyName").GetText(), "Thug");
  EXPECT_FLOAT_EQ(Bar("EnemyStatus/EnemyHealthBarBack/EnemyHealthBar").FillAmount(), 0.75f);
}

TEST_F(Hud, LevelNameAndTheStoredDifficultyInItsColour) {
  // Stored before the level name is changed, because that call is what writes the difficulty label
  // and its colour.
  DataFunctions::SaveData(Config::PP_Diffuculty, 2);
  hud->ChangeLevelName(1);
  EXPECT_EQ(Label("LevelStatus/LevelName").GetText(), "Level 1") << "where the player is, not a result";
  EXPECT_EQ(Label("LevelStatus/LevelDifficulty").GetText(), std::string(Config::Diffuculties[2]));
  EXPECT_EQ(Label("LevelStatus/LevelDifficulty").GetColor(), hud->_diffucultyColors.at(2));
}

TEST_F(Hud, TheColourBlindPaletteRecoloursBarsAndDifficultyAndGoesBack) {
  const fs::path file = progress.dir / "prefs.json";
  PlainPreferences prefs(file);
  runtime.Provide(&prefs);
  DataFunctions::SaveData(Config::PP_Diffuculty, 1);
  hud->ChangeLevelName(1);
  Image& player = *hud->_playerHealthBar.Get();
  // Both colours are copied while the setting has not been switched on, as the reference for the
  // way back at the end.
  const Color authoredBar = player.GetColor();
  const Color authoredDifficulty = hud->_diffucultyColors.at(1);
  ASSERT_EQ(Label("LevelStatus/LevelDifficulty").GetColor(), authoredDifficulty);

  GameSettings::Set(runtime, Setting::ColorBlindPalette, 1);
  hud->ApplyPalette();
  EXPECT_NE(player.GetColor(), authoredBar);
  EXPECT_NE(hud->_enemyHealthBar.Get()->GetColor(), player.GetColor()) << "the two bars stay apart";
  EXPECT_NE(Label("LevelStatus/LevelDifficulty").GetColor(), authoredDifficulty);
  // Goes through the six pairs of four difficulties. Each call passes the same empty colour, so
  // the differences must come from the palette and not from that argument.
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b)
      EXPECT_NE(Palette::Difficulty(runtime, a, {}), Palette::Difficulty(runtime, b, {})) << a << " " << b;

  GameSettings::Set(runtime, Setting::ColorBlindPalette, 0);
  hud->ApplyPalette();
  EXPECT_EQ(player.GetColor(), authoredBar);
  EXPECT_EQ(Label("LevelStatus/LevelDifficulty").GetColor(), authoredDifficulty);
}

TEST_F(Hud, EnemyPanelFollowsTheReportedEnemysSwitch) {
  Object* panel = Find("EnemyStatus");
  EXPECT_TRUE(Find("LevelStatus")->ActiveSelf());
  Seconds(0.5);
  EXPECT_FALSE(panel->ActiveSelf()) << "no enemy reported yet";
  Object* thug = scene->CreateObject("Thug");
  // Reporting an enemy only records it as far as the panel's switch goes; the next frame copies
  // the enemy's active state to the panel.
  hud->ChangeEnemyStatus(80, 70, "Thug", thug);
  EXPECT_FALSE(panel->ActiveSelf()) << "the frame shows it";
  Frame();
  EXPECT_TRUE(panel->ActiveSelf());
  thug->SetActive(false);
  Frame();
  EXPECT_FALSE(panel->ActiveSelf()) << "the dead enemy switched off";
  thug->SetActive(true);
  Frame();
  EXPECT_TRUE(panel->ActiveSelf());
  // The panel is on at this point. Unlike an enemy that is switched off, a destroyed one has no
  // state left to follow, so the panel must not change.
  thug->Destroy();
  Seconds(0.1);
  EXPECT_TRUE(panel->ActiveSelf()) << "a destroyed enemy leaves the panel as it was";
}

TEST_F(Hud, HitsCountUpWithinThreeQuartersOfASecondOnTheEnemysSide) {
  Text& side0 = Label("HitText0");
  Text& side1 = Label("HitText1");
  EXPECT_EQ(side0.GetText(), "");
  struct Hit {
    double after;  // seconds since the previous hit
    int direction;
    const char* text;
  };
  // The window runs from the latest hit, not the first: the third hit comes 1 s after the first
  // but 0.5 s after the second, so it counts 3. The fourth follows a gap of 1 s, past 0.75 s, and
  // starts again at 1.
  for (const Hit& h : {Hit{0, 1, "1 HIT!"}, Hit{0.5, -1, "2 HIT!"}, Hit{0.5, 1, "3 HIT!"}, Hit{1.0, -1, "1 HIT!"}}) {
    Seconds(h.after);
    hud->HitTextEffect(h.direction);
    Text& shown = h.direction == 1 ? side0 : side1;
    EXPECT_EQ(shown.GetText(), h.text);
    EXPECT_EQ(hud->EffectInd(), h.direction == 1 ? 0 : 1);
    EXPECT_TRUE(Pop(h.direction == 1 ? "HitText0" : "HitText1").IsPlaying());
    // The tilt is a whole number of degrees from -20 to 19; comparing it with its own integer cast
    // proves there is no fraction.
    EXPECT_GE(shown.Rotation(), -20);
    EXPECT_LT(shown.Rotation(), 20);
    EXPECT_EQ(shown.Rotation(), float(int(shown.Rotation())));
    EXPECT_NE(std::find(hud->_colors.begin(), hud->_colors.end(), shown.GetColor()), hud->_colors.end());
  }
  // Runs 45 frames, 0.703 s after the last hit, so the count still stands; the 6 frames that
  // follow bring it to 0.797 s, past the reset.
  Seconds(0.7);
  EXPECT_EQ(hud->HitValue(), 1);
  Seconds(0.1);
  EXPECT_EQ(hud->HitValue(), 0) << "reset 0.75 s after the last hit";
}

TEST_F(Hud, InfoReportedTwiceQuicklyPopsOnceAfterTheSecond) {
  hud->InfoTextEffect("Knockdown!!", 1);
  EXPECT_EQ(Label("InfoText0").GetText(), "Knockdown!!") << "written at once";
  Seconds(0.125);
  hud->InfoTextEffect("Powered!", -1);
  EXPECT_EQ(Label("InfoText1").GetText(), "Powered!");
  // Now 0.25 s after the first report, whose pop was due at 0.2 s, but only 0.125 s after the
  // second, so neither label may be playing.
  Seconds(0.125);
  EXPECT_FALSE(Pop("InfoText0").IsPlaying()) << "the first report's pop was cancelled";
  EXPECT_FALSE(Pop("InfoText1").IsPlaying());
  // Six more frames make 0.219 s since the second report, just past its 0.2 s wait.
  Seconds(0.094);
  EXPECT_TRUE(Pop("InfoText1").IsPlaying()) << "0.2 s after the second report, on its side";
  EXPECT_FALSE(Pop("InfoText0").IsPlaying());
  // Puts text in a hit label as well, because the clearing call is expected to empty the hit
  // labels along with the info ones.
  hud->HitTextEffect(1);
  hud->ClearInfoTexts();
  for (const char* label : {"HitText0", "HitText1", "InfoText0", "InfoText1"}) EXPECT_EQ(Label(label).GetText(), "");
}

TEST_F(Hud, ComboLabelsPopAndGo) {
  hud->HitTextEffect(1);
  Seconds(0.2);
  hud->HitTextEffect(1);
  hud->InfoTextEffect("Knockdown!!", -1);
  // Half a second after the last reports both texts must still be readable; the 1.5 s that follow
  // make 2 s in all, by which time the labels have emptied themselves.
  Seconds(0.5);
  EXPECT_EQ(Label("HitText0").GetText(), "2 HIT!");
  EXPECT_EQ(Label("InfoText1").GetText(), "Knockdown!!");
  Seconds(1.5);
  for (const char* label : {"HitText0", "HitText1", "InfoText0", "InfoText1"}) {
    EXPECT_EQ(Label(label).GetText(), "") << label << " stayed on screen after its pop";
    EXPECT_FALSE(Pop(label).IsPlaying()) << label;
  }
  hud->InfoTextEffect("Defeated", 1);
  EXPECT_EQ(Label("InfoText0").GetText(), "Defeated") << "a gone label takes the next text at once";
}

TEST_F(Hud, HandPointerBlinksAfterItsDelayWithASoundEachBlink) {
  Image& image = *hand->sprite.Get();
  EXPECT_FALSE(image.IsEnabled()) << "idle until activated";
  hand->speed = 0.5f;  // a blink of 2 s: 128 frames, each taking exactly 1/128 of the phase
  // Moves the clock off zero, so the delay is shown to count from the activation and not from the
  // start of the scene.
  Seconds(1);
  const double activated = Now();
  hand->ActivateHandPointer();
  std::vector<double> soundAt;
  bool shownBeforeStart = false;
  // Seven seconds are 448 exact frames. With a 2 s delay and 2 s blinks, the loop stops about
  // halfway through the third blink.
  while (Now() - activated < 7) {
    const int before = sounds;
    Frame();
    if (sounds != before) soundAt.push_back(Now() - activated);
    if (Now() - activated <= hand->delayBeforeStart) shownBeforeStart |= image.IsEnabled();
    // Looks only inside the first blink, from a frame after its sound to 0.1 s before its end, so
    // the switching at either edge does not disturb the check.
    if (!soundAt.empty() && Now() - activated > soundAt[0] + kFrame && Now() - activated < soundAt[0] + 1.9) {
      EXPECT_TRUE(image.IsEnabled()) << "shown through the blink, at " << Now() - activated;
      // The curve is read at 1 - t, so a curve position of 0.25 belongs to t = 0.75.
      EXPECT_EQ(image.GetColor().a, hand->alphaCurve.Evaluate(1 - hand->t));
    }
  }
  EXPECT_FALSE(shownBeforeStart);
  ASSERT_EQ(soundAt.size(), 3u);  // just after 2, 4 and 6 s
  EXPECT_GT(soundAt[0], hand->delayBeforeStart);
  EXPECT_LE(soundAt[0], hand->delayBeforeStart + kFrame);
  EXPECT_DOUBLE_EQ(soundAt[1] - soundAt[0], 1 / hand->speed);
  EXPECT_DOUBLE_EQ(soundAt[2] - soundAt[1], 1 / hand->speed);
  EXPECT_EQ(image.GetColor().r, hand->_currentColor.r) << "only the opacity changes";

  hand->DeActivateHandPointer();  // halfway through the third blink
  // Runs 58 frames to about 7.91 s after activation, while the third blink lasts until just after
  // 8 s; the next 13 frames reach 8.11 s and must find it over.
  Seconds(0.9);
  EXPECT_TRUE(image.IsEnabled()) << "the blink under way plays on";
  Seconds(0.2);
  EXPECT_FALSE(image.IsEnabled());
  // Longer than the delay or a whole blink, so a pointer that started again would be seen or
  // heard.
  Seconds(3);
  EXPECT_FALSE(image.IsEnabled());
  EXPECT_EQ(sounds, 3) << "no sound after switching off";
}
