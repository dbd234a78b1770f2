// Scene flow: the splash writes the first-start settings and lets the menu in only after its
// closing animation, whenever the load finishes; the loading screen's bar follows a load and a
// failed load gives the screen back.
#include "FrontEndFixture.h"

#include "config/Config.h"
#include "config/DataFunctions.h"
#include "frontend/LoadingScreen.h"
#include "frontend/SplashAnimation.h"
#include "frontend/SplashScene.h"
#include "platform/ui/Image.h"

#include <vector>

namespace {

using game::Config;
using game::DataFunctions;
using game::SplashAnimation;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
struct SceneFlow : citrus_test::FrontEnd {};

TEST_F(SceneFlow, TheFirstStartTurnsTheSettingsOnAndLaterStartsKeepThePlayersChoice) {
  ASSERT_TRUE(scenes.LoadScene("Splash"));
  // Read directly after the load with no frame in between, so the defaults must be written while
  // the scene starts.
  for (auto key : {Config::PP_Sound, Config::PP_Music, Config::PP_Haptic}) EXPECT_EQ(DataFunctions::GetIntData(key), 1);
  DataFunctions::SaveData(Config::PP_Music, 0);
  DataFunctions::SaveData(Config::PP_Sound, 0);
  // Moves the frame rate off 60 first, so the check at the end proves that the splash sets it.
  application.SetTargetFrameRate(30);
  ASSERT_TRUE(scenes.LoadScene("Splash"));
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Music), 0);
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Sound), 0);
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Haptic), 1);
  EXPECT_EQ(application.TargetFrameRate(), 60);
}

TEST_F(SceneFlow, TheMenuComesInOnlyAfterTheClosingAnimationHowEverFastItLoads) {
  // A whole scene per slice loads the menu long before the intro's end.
  for (const int rootsPerSlice : {1, 1000}) {
    SCOPED_TRACE(rootsPerSlice);
    scenes.SetRootsPerSlice(rootsPerSlice);
    ASSERT_TRUE(scenes.LoadScene("Splash"));
    SplashAnimation* animation = scenes.Active().FindComponent<SplashAnimation>();
    ASSERT_NE(animation, nullptr);
    // The menu may not come in before the opening and closing parts have both run for their full
    // length.
    const float shortest = animation->_introLength + animation->_outLength;
    std::vector<SplashAnimation::Phase> phases;
    int frames = 0;
    // The limit of 600 frames, ten seconds, turns a menu that never arrives into a failure instead
    // of an endless loop.
    while (scenes.Active().Name() == "Splash" && frames < 600) {
      phases.push_back(animation->GetPhase());
      Frames(1);
      ++frames;
    }
    ASSERT_EQ(scenes.Active().Name(), "Menu");
    // One frame of tolerance, since the count is in whole frames while the animation lengths need
    // not be.
    EXPECT_GE(frames / 60.0f, shortest - 1.0f / 60);
    EXPECT_EQ(phases.front(), SplashAnimation::Phase::Intro);
    EXPECT_NE(std::find(phases.begin(), phases.end(), SplashAnimation::Phase::Out), phases.end())
        << "the closing part played before the menu came in";
  }
}

TEST_F(SceneFlow, GoingOnBeforeTheLoadHasBegunDoesNothing) {
  ASSERT_TRUE(scenes.LoadScene("Splash"));
  auto* splash = scenes.Active().FindComponent<game::SplashScene>();
  // Called before a single frame has run, when no load is under way yet. The early call must not
  // be remembered and carried out later either.
  splash->GoToScene();
  Frames(5);
  EXPECT_EQ(scenes.Active().Name(), "Splash");
  EXPECT_FALSE(scenes.IsLoadPending());
}

TEST_F(SceneFlow, TheLoadingBarFollowsTheLoadAndAFailedLoadGivesTheScreenBack) {
  ASSERT_TRUE(scenes.LoadScene("Menu"));
  // Small slices spread the load over several frames, so the bar has steps in between to show.
  scenes.SetRootsPerSlice(4);
  auto* loading = scenes.Active().FindComponent<game::LoadingScreen>();
  ASSERT_NE(loading, nullptr);
  EXPECT_FALSE(loading->_panel->ActiveSelf());

  bool failed = false;
  loading->Load("NoSuchScene", "Level 9", [&failed] { failed = true; });
  Frames(3);
  EXPECT_TRUE(failed);
  EXPECT_FALSE(loading->_panel->ActiveSelf());
  EXPECT_FALSE(loading->IsLoading());

  // The same screen is used again after the failure, so a failed load must leave it ready for the
  // next one.
  loading->Load("Level", "Level 1  -  Easy");
  EXPECT_EQ(loading->_caption->GetText(), "Level 1  -  Easy");
  std::vector<float> shown;
  // The loading screen belongs to the Menu scene, so it may be read only while that scene is
  // active; the loop condition sees to that before each read.
  while (scenes.Active().Name() == "Menu" && shown.size() < 200) {
    EXPECT_TRUE(loading->_panel->ActiveInHierarchy());
    shown.push_back(loading->Shown());
    Frames(1);
  }
  EXPECT_EQ(scenes.Active().Name(), "Level");
  ASSERT_GT(shown.size(), 3u) << "the bar was drawn over several frames";
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_LT(shown[1], 1.0f);
  // The last value was read just before the frame that brought in the street.
  EXPECT_EQ(shown.back(), 1.0f) << "the full bar is drawn before the street comes in";
}

}  // namespace
