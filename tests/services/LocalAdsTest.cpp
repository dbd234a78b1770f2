// The local ads service: ads load after a moment of real time, show as a sponsor break that
// stops the game beneath it, pay a rewarded break only when it runs to its end, and fail
// cleanly (with a reason, on a later frame) when the settings, the run or a test ask them to.
#include "config/GameSettings.h"
#include "platform/app/App.h"
#include "platform/app/Application.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PlainPreferences.h"
#include "platform/resources/Resources.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"
#include "services/LocalAds.h"
#include "services/SponsorBreak.h"

#include "support/ScratchProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace engine;
using game::AdEvent;
using game::AdFormat;
using game::LocalAds;
using game::SponsorBreak;

// Drives LocalAds frame by frame at a fixed 1/60 second and checks the events an ad reports, the
// SponsorBreak found in the scene and whether the game clock is paused. Make creates an ad,
// listens to it and starts its load; the test then runs enough frames for the load, calls Show and
// runs at least one more frame, because the outcome is reported on a later frame. Every ad made
// through the fixture writes to the same heard list, so a test that runs several breaks clears it
// in between. The last test works without the fixture, because there a SceneManager owns the scene
// and replaces it during a break.
struct SponsorBreaks : ::testing::Test {
  citrus_test::ScratchProgress progress;
  Runtime runtime;
  PlainPreferences preferences{progress.dir / "prefs.json"};
  Scene scene{runtime, "Level"};
  // Loading takes 0.5 s and a break 2 s, which at 60 frames a second is about 30 and 120 frames;
  // the frame counts in the tests are chosen around these.
  LocalAds ads{runtime, 0.5f, 2.0f};
  std::vector<AdEvent> heard;

  SponsorBreaks() {
    runtime.Provide(&preferences);
    ads.SetScreenScene([this] { return &scene; });
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Frame(scene, 1.0 / 60);
  }
  std::shared_ptr<game::Ad> Make(AdFormat format) {
    auto ad = ads.Create(format, "unit");
    // The listener is set before Load so that the load's own outcome is heard too.
    ad->SetListener([this](const game::AdReport& r) { heard.push_back(r.event); });
    ad->Load({});
    return ad;
  }
  SponsorBreak* Break() { return scene.FindComponent<SponsorBreak>(); }
  bool Heard(AdEvent e) const { return std::find(heard.begin(), heard.end(), e) != heard.end(); }
};

TEST_F(SponsorBreaks, ARewardedBreakRunToItsEndEarnsAndStopsTheGameWhileItRuns) {
  auto video = Make(AdFormat::Rewarded);
  // 20 frames are 0.33 s, short of the 0.5 s load; the 15 after them bring it to 0.58 s.
  Frames(20);
  EXPECT_FALSE(video->IsLoaded()) << "loading takes half a second";
  Frames(15);
  ASSERT_TRUE(video->IsLoaded());
  video->Show();
  EXPECT_EQ(heard, std::vector<AdEvent>{AdEvent::Loaded}) << "nothing is reported inside Show";
  Frames(1);
  ASSERT_NE(Break(), nullptr);
  EXPECT_TRUE(runtime.GetTime().IsPaused());
  const double gameTime = runtime.GetTime().GameTime();
  // With the frame before, this is 61 frames or about 1 s, half of the break; the 65 further down
  // make 126, or 2.1 s, just past its end.
  Frames(60);
  EXPECT_EQ(runtime.GetTime().GameTime(), gameTime) << "the game waits beneath the break";
  EXPECT_FALSE(Heard(AdEvent::RewardEarned));
  Frames(65);
  EXPECT_EQ(Break(), nullptr);
  EXPECT_FALSE(runtime.GetTime().IsPaused());
  // Comparing the whole list fixes the order and the number of events: the reward comes once, and
  // before Closed.
  EXPECT_EQ(heard, (std::vector<AdEvent>{AdEvent::Loaded, AdEvent::Opening, AdEvent::Impression, AdEvent::Paid,
                                         AdEvent::RewardEarned, AdEvent::Closed}));
  EXPECT_FALSE(video->IsLoaded()) << "a video shows once";
}

TEST_F(SponsorBreaks, ABreakClosedBeforeItsEndOrTakenOffTheScreenPaysNothing) {
  auto video = Make(AdFormat::Rewarded);
  Frames(40);
  video->Show();
  Frames(30);
  ASSERT_NE(Break(), nullptr);
  // About 0.5 s of the 2 s have run, so this is an early close.
  Break()->Close();
  Frames(1);
  EXPECT_TRUE(Heard(AdEvent::Closed));
  EXPECT_FALSE(Heard(AdEvent::RewardEarned));
  EXPECT_FALSE(runtime.GetTime().IsPaused());

  // Without this the first break's Closed would still be in the list when the second one is
  // judged.
  heard.clear();
  auto second = Make(AdFormat::Rewarded);
  Frames(40);
  second->Show();
  Frames(2);
  // Nobody calls Close here: switching the object off must end the break by itself and still
  // report Closed, without a reward.
  Break()->GetObject().SetActive(false);  // taken off the screen
  Frames(1);
  EXPECT_EQ(heard.back(), AdEvent::Closed);
  EXPECT_FALSE(Heard(AdEvent::RewardEarned));
}

TEST_F(SponsorBreaks, TheKeyboardsFocusCannotLeaveTheBreakForAButtonBeneathIt) {
  UiInput input;
  runtime.Provide(&input);
  // The game over screen's button, focused by a keyboard player when the break begins.
  Object* screen = scene.CreateObject("GameOver");
  screen->AddComponent<Canvas>();
  screen->AddComponent<RectTransform>();
  Object* tryAgain = scene.CreateObject("TryAgain", screen);
  tryAgain->AddComponent<RectTransform>()->Set(Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0, -300), Vec2(400, 100));
  tryAgain->AddComponent<Image>();
  auto* beneath = tryAgain->AddComponent<Button>();
  // The focus starts on the button beneath, so the break has to take it away and not merely claim
  // an empty focus.
  input.SetFocus(beneath);
  auto video = Make(AdFormat::Rewarded);
  Frames(40);
  video->Show();
  Frames(1);
  ASSERT_NE(Break(), nullptr);
  EXPECT_NE(input.Focused(), beneath) << "the break takes the focus";
  // The check runs after each key, so a focus that slips away and comes back on a later key is
  // caught as well.
  for (UiKey key : {UiKey::Down, UiKey::Left, UiKey::Down, UiKey::Tab}) {
    input.HandleKey(scene, key);
    ASSERT_NE(input.Focused(), nullptr);
    EXPECT_EQ(input.Focused()->GetObject().Name(), "Close") << "the arrows never reach the button beneath";
  }
}

TEST_F(SponsorBreaks, EveryRequestFailsCleanlyWhenBreaksAreOffOrSetToFail) {
  // Each case changes one thing on top of a working set-up; what names the case in a failure
  // message.
  struct Case {
    const char* what;
    std::function<void()> arrange;
    AdEvent expected;
  };
  Application application;
  const Case cases[] = {
      {"the setting off", [&] { game::GameSettings::Set(runtime, game::Setting::SponsorBreaks, 0); }, AdEvent::FailedToLoad},
      {"a counted run", [&] { runtime.Provide(&application); }, AdEvent::FailedToLoad},
      {"loads set to fail", [&] { ads.SetFailure(LocalAds::Failure::FailToLoad); }, AdEvent::FailedToLoad},
      {"shows set to fail", [&] { ads.SetFailure(LocalAds::Failure::FailToShow); }, AdEvent::FailedToShow},
  };
  for (const Case& c : cases) {
    // All three switches go back to working order before each case, so that one case's arrangement
    // cannot cause the next one's failure: the second runs with the setting on again, the third
    // with the Application withdrawn.
    game::GameSettings::Set(runtime, game::Setting::SponsorBreaks, 1);
    runtime.Provide<Application>(nullptr);
    ads.SetFailure(LocalAds::Failure::None);
    heard.clear();
    c.arrange();
    auto video = Make(AdFormat::Rewarded);
    Frames(40);
    // Show is called even where the load has failed, to prove that it then brings up no break and
    // no pause. Only the last case gets as far as a loaded ad.
    video->Show();
    Frames(1);
    EXPECT_TRUE(Heard(c.expected)) << c.what;
    EXPECT_EQ(Break(), nullptr) << c.what;
    EXPECT_FALSE(Heard(AdEvent::RewardEarned)) << c.what;
    EXPECT_FALSE(runtime.GetTime().IsPaused()) << c.what;
  }
}

TEST(SponsorBreakAcrossScenes, TheNextSceneLoadsBeneathABreakAndWaitsUntilItHasRun) {
  citrus_test::ScratchProgress progress;
  Runtime runtime;
  PlainPreferences preferences{progress.dir / "prefs.json"};
  Resources resources{CITRUS_CONTENT_DIR};
  SceneManager scenes{runtime, resources};
  runtime.Provide(&preferences);
  runtime.Provide(&resources);
  runtime.Provide(&scenes);
  scenes.SetSceneSetup(PrepareGameScene);
  ASSERT_TRUE(scenes.LoadScene("Example"));
  // A load of 0.1 s is covered by the 10 frames below (0.17 s), and the break lasts 1 s, or about
  // 60 frames. No screen scene is set here, yet the break is expected in the manager's active
  // scene.
  LocalAds ads{runtime, 0.1f, 1.0f};
  std::vector<AdEvent> heard;
  auto video = ads.Create(AdFormat::Rewarded, "unit");
  video->SetListener([&](const game::AdReport& r) { heard.push_back(r.event); });
  video->Load({});
  auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) scenes.RunFrame(1.0 / 60);
  };
  frames(10);
  video->Show();
  frames(2);
  ASSERT_TRUE(scenes.LoadScene("Example"));  // the next level, while the break runs
  frames(1);
  EXPECT_NE(scenes.Active().FindComponent<SponsorBreak>(), nullptr) << "the break went along";
  EXPECT_TRUE(runtime.GetTime().IsPaused()) << "the new scene waits beneath it";
  // Losing its old scene must not count as being taken off the screen, which would close the break
  // unpaid.
  EXPECT_EQ(std::count(heard.begin(), heard.end(), AdEvent::Closed), 0);
  // With the three frames already run since Show this makes 63, or 1.05 s, just past the break's
  // end.
  frames(60);
  EXPECT_EQ(scenes.Active().FindComponent<SponsorBreak>(), nullptr);
  EXPECT_FALSE(runtime.GetTime().IsPaused());
  EXPECT_EQ(heard.back(), AdEvent::Closed);
  EXPECT_NE(std::find(heard.begin(), heard.end(), AdEvent::RewardEarned), heard.end()) << "it ran to its end";
}

}  // namespace
