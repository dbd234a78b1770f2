// The ad-mediation bridge: started with the build's key and the user id, it shows a rewarded
// video when one is available and, once the reward is earned, calls the remembered operation
// on its target by name 0.5 s later; a key of the wrong form leaves the service off.
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"
#include "services/AdManager.h"
#include "services/LocalMediation.h"
#include "services/RewardCallbackTarget.h"

#include "support/ScriptedAds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;
using citrus_test::ScriptedAds;
using game::AdEvent;
using game::AdFormat;

// Stands in for a game object that grants rewards. It knows one operation and returns false for
// other names, which is how the bridge learns that a name has no match.
struct Target : Component, game::RewardCallbackTarget {
  COMPONENT_TYPE(Target)
  std::vector<std::string> called;
  bool CallOperation(const std::string& name) override {
    if (name != "GiveCoins") return false;
    called.push_back(name);
    return true;
  }
};

// The scripted ads must be declared before the mediation, which keeps their address. Both services
// are provided in the constructor, before a test adds the AdManager that looks for them.
struct Mediation : ::testing::Test {
  Runtime runtime;
  Resources resources{CITRUS_CONTENT_DIR};
  ScriptedAds ads;
  game::LocalMediation mediation{&ads};
  Scene scene{runtime, "Splash"};
  game::AdManager* bridge = nullptr;

  Mediation() {
    runtime.Provide(&resources);
    runtime.Provide<game::MediationSdk>(&mediation);
  }
  // The key is static and outlives the fixture, so it is cleared for the tests that follow.
  ~Mediation() override { game::AdManager::appKey.clear(); }
  void Start(const std::string& key) {
    // The key has to be set before the component is added, so that it is there when the service
    // starts.
    game::AdManager::appKey = key;
    bridge = scene.CreateObject("Services")->AddComponent<game::AdManager>();
  }
  void Seconds(double s) {
    // Adding 0.5 rounds to whole frames, so a product just below 24 does not lose one. The waits
    // of 0.4 and 0.2 make 24 and 12 frames, which lie on either side of the half second.
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) runtime.Frame(scene, 1.0 / 60);
  }
};

TEST_F(Mediation, AnEarnedRewardCallsTheTargetsOperationByNameHalfASecondLater) {
  Start("c17b5a00");
  EXPECT_TRUE(bridge->GetObject().SurvivesSceneLoad());
  auto video = ads.Latest(AdFormat::Rewarded);
  ASSERT_NE(video, nullptr) << "the service keeps a video loading once started";
  Target* target = scene.CreateObject("Shop")->AddComponent<Target>();
  bridge->ShowRewardedAd(&target->GetObject(), "GiveCoins");
  EXPECT_EQ(video->shows, 0) << "not loaded yet: nothing happens";
  video->Report(AdEvent::Loaded);
  // The first request was dropped, not queued, so it takes a second call after loading to show the
  // video.
  bridge->ShowRewardedAd(&target->GetObject(), "GiveCoins");
  EXPECT_EQ(video->shows, 1);
  video->Report(AdEvent::RewardEarned);
  Seconds(0.4);
  EXPECT_TRUE(target->called.empty());
  Seconds(0.2);
  EXPECT_EQ(target->called, std::vector<std::string>{"GiveCoins"});
  video->Report(AdEvent::Closed);
  EXPECT_NE(ads.Latest(AdFormat::Rewarded), video) << "the next video loads after a close";

  bridge->ShowAd(&target->GetObject(), "GiveCoins");
  EXPECT_EQ(target->called.size(), 2u) << "ShowAd shows nothing and calls back at once";
  bridge->ShowAd(&target->GetObject(), "NoSuchOperation");  // logged, ignored
  EXPECT_EQ(target->called.size(), 2u);
}

TEST_F(Mediation, AKeyOfTheWrongFormLeavesTheServiceOff) {
  // Also eight characters long, like the accepted key, so it is refused for its characters and not
  // for its length.
  Start("not-hex!");
  EXPECT_FALSE(mediation.Initialised());
  EXPECT_EQ(ads.Latest(AdFormat::Rewarded), nullptr);
  EXPECT_FALSE(mediation.IsRewardedVideoAvailable());
}

}  // namespace
