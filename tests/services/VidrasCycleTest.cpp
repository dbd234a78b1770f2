// The interstitial cycle of the ads bridge: an interstitial at every timerset-th eligible
// moment (0 and 1: at every one), moments without a loaded interstitial not counted, and the
// count carried across levels and restarts by the "xtimer" preference.
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PlainPreferences.h"
#include "platform/resources/Resources.h"
#include "services/Vidras.h"

#include "support/ScratchProgress.h"
#include "support/ScriptedAds.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace engine;
using citrus_test::ScriptedAds;
using game::AdEvent;
using game::AdFormat;
using game::Vidras;

struct InterstitialCycle : ::testing::Test {
  citrus_test::ScratchProgress progress;
  Runtime runtime;
  Resources resources{CITRUS_CONTENT_DIR};
  ScriptedAds ads;
  std::unique_ptr<PlainPreferences> preferences;
  std::unique_ptr<Scene> scene;
  Vidras* bridge = nullptr;

  InterstitialCycle() {
    runtime.Provide(&resources);
    runtime.Provide<game::AdsSdk>(&ads);
    Restart();
  }
  // A fresh app: the preferences read back from disk.
  void Restart() {
    scene.reset();
    preferences = std::make_unique<PlainPreferences>(progress.dir / "prefs.json");
    runtime.Provide(preferences.get());
  }
  // A fresh gameplay scene with its bridge, started and with its first ads loaded.
  Vidras& Level(int timerset) {
    scene = std::make_unique<Scene>(runtime, "Level");
    {
      Scene::ConstructionScope scope(*scene);
      bridge = scene->CreateObject("LevelMenus")->AddComponent<Vidras>();
      bridge->timerset = timerset;
    }
    ads.StartAndLoad();
    return *bridge;
  }
  // One eligible moment; whether it showed an interstitial. A shown one is closed at once and
  // its replacement loaded, as the player would see before the next moment.
  bool Moment() {
    auto ad = ads.Latest(AdFormat::Interstitial);
    const int before = ad->shows;
    bridge->ShowAds();
    if (ad->shows == before) return false;
    ad->Report(AdEvent::Closed);
    ads.Latest(AdFormat::Interstitial)->Report(AdEvent::Loaded);
    return true;
  }
};

TEST_F(InterstitialCycle, ShowsAtEveryTimersetThMomentWithZeroAndOneMeaningEveryOne) {
  struct Case {
    int timerset;
    std::vector<int> shownAt;  // 1-based moments, of the first nine
  };
  const Case cases[] = {{0, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, {1, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, {3, {3, 6, 9}}, {4, {4, 8}}};
  for (const Case& c : cases) {
    Restart();
    preferences->DeleteAll();
    Level(c.timerset);
    std::vector<int> shown;
    for (int moment = 1; moment <= 9; ++moment)
      if (Moment()) shown.push_back(moment);
    EXPECT_EQ(shown, c.shownAt) << "timerset " << c.timerset;
  }
}

TEST_F(InterstitialCycle, AMomentWithoutALoadedInterstitialDoesNotCount) {
  Level(2);
  auto first = ads.Latest(AdFormat::Interstitial);
  first->loaded = false;
  bridge->ShowAds();
  EXPECT_EQ(bridge->timer, 2) << "not ready: the moment is not counted";
  EXPECT_FALSE(preferences->HasKey(Vidras::kTimerKey));
  first->Report(AdEvent::Loaded);
  EXPECT_FALSE(Moment());
  EXPECT_TRUE(Moment());
  // The closed one was replaced by a new request; until that loads, moments do not count.
  auto second = ads.Latest(AdFormat::Interstitial);
  ASSERT_NE(second, first);
  EXPECT_TRUE(first->destroyed);
  second->loaded = false;
  bridge->ShowAds();
  EXPECT_EQ(preferences->GetInt(Vidras::kTimerKey, -1), 2);
}

TEST_F(InterstitialCycle, TheCountSurvivesANewLevelAndARestart) {
  Level(3);
  EXPECT_FALSE(Moment());
  Level(3);  // the next level
  EXPECT_FALSE(Moment());
  Restart();
  Level(3);
  EXPECT_EQ(bridge->timer, 1) << "read back from \"xtimer\"";
  EXPECT_TRUE(Moment()) << "the third moment, across a level change and a restart";
  EXPECT_EQ(preferences->GetInt(Vidras::kTimerKey, -1), 3);
}

TEST_F(InterstitialCycle, StartUpRequestsBothAdsForTheBuildsUnitsWithItsKeyword) {
  Level(3);
  auto interstitial = ads.Latest(AdFormat::Interstitial);
  auto video = ads.Latest(AdFormat::Rewarded);
  ASSERT_TRUE(interstitial && video);
  EXPECT_EQ(interstitial->unitId, "citrus-local/interstitial");
  EXPECT_EQ(video->unitId, "citrus-local/rewarded");
  EXPECT_EQ(video->keywords, std::vector<std::string>{"game"});
  EXPECT_EQ(ads.Latest(AdFormat::Banner), nullptr) << "the game never asks for a banner";
}

}  // namespace
