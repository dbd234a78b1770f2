// Rewarded videos and interstitials in a level, through the ads bridge on a scripted ads
// service: the revive and the doubling paid only by a video watched to the end, a failed or
// closed video leaving the offer as it was, a reward that arrives after the level was left,
// and the interstitial moments of the game over and the move to the next level.
#include "level/LevelFixture.h"

#include "level/GameOverScript.h"
#include "level/GamePlayMenu.h"
#include "level/LevelCompletedScript.h"
#include "platform/prefs/PlainPreferences.h"
#include "platform/ui/Button.h"
#include "services/LocalAds.h"
#include "services/SponsorBreak.h"
#include "services/Vidras.h"

#include "support/ScriptedAds.h"

namespace leveltest {
namespace {

using citrus_test::ScriptedAd;
using citrus_test::ScriptedAds;
using game::AdEvent;
using game::AdFormat;
using game::Config;
using game::DataFunctions;
using game::GamePlayMenu;
using game::Vidras;

struct RewardedVideo : LevelFixture {
  PlainPreferences preferences{progress.dir / "prefs.json"};
  ScriptedAds ads;

  RewardedVideo() {
    runtime.Provide(&preferences);
    runtime.Provide<game::AdsSdk>(&ads);
    extraContent = [this](Scene& s) { resources.Instantiate(s, "ui/LevelMenus"); };
  }
  ~RewardedVideo() override { scene.reset(); }  // the bridge lets go of the service while it exists
  void BuildLevel(int startOranges = 0) {
    DataFunctions::SaveData(Config::PP_Orange_Count, startOranges);
    Build([&](LevelDesignScript& d) { d._waves.push_back(MakeWave(1, 0, 0)); }, 0);
    ASSERT_FALSE(level->_setUpFailed);
    Frames(1);
    ads.StartAndLoad();
  }
  GamePlayMenu& Menu() { return *level->_gamePlayMenu; }
  Vidras& Bridge() { return *scene->FindComponent<Vidras>(); }
  std::shared_ptr<ScriptedAd> Video() { return ads.Latest(AdFormat::Rewarded); }
  bool PanelOpen(int index) { return Menu().MenuIsAlreadyOpen(index); }
  void GameSeconds(double s) {
    const double end = runtime.GetTime().GameTime() + s - 1e-6;
    while (runtime.GetTime().GameTime() < end) Frames(1);
  }
  void ToGameOver() {
    Player().SetHealth(-Player()._maximumHealth);
    Player().IsDeath();
    GameSeconds(3);
    ASSERT_TRUE(PanelOpen(GamePlayMenu::kGameOver));
  }
  void ToLevelCompleted() {
    Defeat(*CurrentWave()._stillEnemies.at(0));
    GameSeconds(3.5);
    ASSERT_TRUE(PanelOpen(GamePlayMenu::kLevelCompleted));
  }
  engine::Button& ReviveForVideo() {
    return *scene->Find("ReviveForVideo")->GetComponent<engine::Button>();
  }
};

TEST_F(RewardedVideo, AVideoWatchedToTheEndRevivesThePlayerOnceAndTheNextOfferHasAFreshVideo) {
  BuildLevel();
  ToGameOver();
  std::vector<std::string> heard;  // what the bridge's listeners saw, in order
  Bridge().OnUserEarnedRewardEvent.AddListener([&] { heard.push_back(level->_gameOver ? "earned, still down" : "earned, revived"); });
  Bridge().OnAdClosedEvent.AddListener([&] { heard.push_back("closed"); });
  auto video = Video();
  Menu().WatchVideoToRevive();
  EXPECT_EQ(video->shows, 1);
  EXPECT_EQ(Bridge().reward_type, "revive");
  EXPECT_TRUE(PanelOpen(GamePlayMenu::kGameOver)) << "nothing changes before the reward arrives";

  video->Report(AdEvent::RewardEarned);
  video->Report(AdEvent::Closed);
  EXPECT_TRUE(PanelOpen(GamePlayMenu::kHud));
  EXPECT_FALSE(level->_gameOver);
  EXPECT_FLOAT_EQ(Player()._currentHealth, Player()._maximumHealth);
  EXPECT_EQ(heard, (std::vector<std::string>{"earned, revived", "closed"}));
  ASSERT_NE(Video(), video) << "a closed video is replaced at once";
  EXPECT_EQ(Video()->loads, 1);
}

TEST_F(RewardedVideo, AVideoThatFailsToShowOrIsClosedEarlyPaysNothingAndTheOfferStaysOpen) {
  BuildLevel();
  ToGameOver();
  auto video = Video();
  Menu().WatchVideoToRevive();
  video->Report(AdEvent::FailedToShow, "no break to show");
  EXPECT_TRUE(PanelOpen(GamePlayMenu::kGameOver));
  EXPECT_TRUE(ReviveForVideo().Interactable()) << "a failed show leaves the button usable";

  Menu().WatchVideoToRevive();
  EXPECT_EQ(video->shows, 2) << "the same video, tried again";
  video->Report(AdEvent::Closed);  // closed before its end
  EXPECT_TRUE(PanelOpen(GamePlayMenu::kGameOver));
  EXPECT_FALSE(level->_secondChanceUsed);
  EXPECT_TRUE(ReviveForVideo().Interactable());

  auto fresh = Video();
  ASSERT_NE(fresh, video);
  fresh->Report(AdEvent::Loaded);
  Menu().WatchVideoToRevive();
  fresh->Report(AdEvent::RewardEarned);
  EXPECT_TRUE(PanelOpen(GamePlayMenu::kHud)) << "the second offer works with the new video";
}

TEST_F(RewardedVideo, ARewardThatArrivesAfterTheLevelWasLeftPaysNothing) {
  BuildLevel();
  ToGameOver();
  auto video = Video();
  Menu().WatchVideoToRevive();
  // The player leaves; the next try of the level is built while the old video still runs.
  BuildLevel();
  video->Report(AdEvent::RewardEarned);
  video->Report(AdEvent::Closed);
  EXPECT_FALSE(level->_secondChanceUsed);
  EXPECT_FALSE(level->_gameOver);
  EXPECT_EQ(Video()->shows, 0);
}

TEST_F(RewardedVideo, TheDoublingVideoDoublesTheLevelsOrangesAndTheNextLevelThenShowsNoInterstitial) {
  BuildLevel(20);
  level->_collectedOranges += 7;
  level->_totalOranges += 7;
  ToLevelCompleted();
  auto video = Video();
  Menu().WatchVideoToDoubleOrange();
  EXPECT_EQ(Bridge().reward_type, "doubleorange");
  video->Report(AdEvent::RewardEarned);
  EXPECT_EQ(level->_totalOranges, 34);
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Orange_Count), 34);

  Bridge().timerset = Bridge().timer = 1;
  auto interstitial = ads.Latest(AdFormat::Interstitial);
  Menu().NextLevel(nullptr);
  EXPECT_EQ(interstitial->shows, 0) << "the doubling video was watched: no interstitial on the way";
}

TEST_F(RewardedVideo, TheGameOverAndTheNextLevelWithoutTheVideoAreInterstitialMoments) {
  BuildLevel();
  Bridge().timerset = Bridge().timer = 1;
  auto interstitial = ads.Latest(AdFormat::Interstitial);
  ToGameOver();
  EXPECT_EQ(interstitial->shows, 1);
  interstitial->Report(AdEvent::Closed);

  BuildLevel();
  Bridge().timerset = Bridge().timer = 1;
  interstitial = ads.Latest(AdFormat::Interstitial);
  ToLevelCompleted();
  EXPECT_EQ(interstitial->shows, 0);
  Menu().NextLevel(nullptr);
  EXPECT_EQ(interstitial->shows, 1);
}

// The same offer through the game's own ads service: the break shows over the game-over screen,
// the game waits beneath it, and the player is back once it has run to its end.
struct RewardedBreak : LevelFixture {
  PlainPreferences preferences{progress.dir / "prefs.json"};
  std::unique_ptr<game::LocalAds> ads;

  RewardedBreak() {
    runtime.Provide(&preferences);
    ads = std::make_unique<game::LocalAds>(runtime, 0.5f, 2.0f);
    ads->SetScreenScene([this] { return scene.get(); });
    runtime.Provide<game::AdsSdk>(ads.get());
    extraContent = [this](Scene& s) { resources.Instantiate(s, "ui/LevelMenus"); };
  }
  ~RewardedBreak() override {
    scene.reset();
    ads.reset();
  }
  GamePlayMenu& Menu() { return *level->_gamePlayMenu; }
};

TEST_F(RewardedBreak, AGameOverIsRevivedByABreakWatchedToItsEnd) {
  DataFunctions::SaveData(Config::PP_Orange_Count, 0);
  Build([&](LevelDesignScript& d) { d._waves.push_back(MakeWave(1, 0, 0)); }, 0);
  Frames(60);  // the bridge starts and its video loads
  Player().SetHealth(-Player()._maximumHealth);
  Player().IsDeath();
  Frames(200);
  ASSERT_TRUE(Menu().MenuIsAlreadyOpen(GamePlayMenu::kGameOver));
  Menu().WatchVideoToRevive();
  Frames(2);
  ASSERT_NE(scene->FindComponent<game::SponsorBreak>(), nullptr) << "the break is on screen";
  EXPECT_TRUE(runtime.GetTime().IsPaused());
  Frames(60);
  EXPECT_TRUE(Menu().MenuIsAlreadyOpen(GamePlayMenu::kGameOver)) << "not paid before its end";
  Frames(70);
  EXPECT_EQ(scene->FindComponent<game::SponsorBreak>(), nullptr);
  EXPECT_TRUE(Menu().MenuIsAlreadyOpen(GamePlayMenu::kHud));
  EXPECT_FALSE(level->_gameOver);
  EXPECT_FALSE(runtime.GetTime().IsPaused());
}

}  // namespace
}  // namespace leveltest
