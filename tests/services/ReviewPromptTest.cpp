// The review prompt: offered at the 2nd, 4th … 14th play milestone and never again, each time
// exactly once; its flow asks the review service for a ticket, launches it once, and the local
// dialog's "Rate it" opens the game's page.
#include "platform/app/Application.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PlainPreferences.h"
#include "services/Adview.h"
#include "services/AndroidReview.h"
#include "services/LocalReview.h"
#include "services/ReviewDialog.h"
#include "services/ReviewMilestones.h"

#include "support/ScratchProgress.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace engine;
using game::ReviewMilestones;

// Plays starts of the menu against one stored milestone counter and watches whether the review
// prompt gets switched on and what its flow then does. StartMenu builds a fresh scene and runs one
// frame, in which Adview raises the counter and may activate the prompt; further frames carry the
// flow through LocalReview to the dialog. Preferences and the review service outlive the scenes,
// so the count carries on from one start to the next. The flow's steps are read from captured log
// lines, for which the fixture changes the global logger and restores it afterwards.
struct ReviewPrompt : ::testing::Test {
  citrus_test::ScratchProgress progress;
  Runtime runtime;
  Application application;
  PlainPreferences preferences{progress.dir / "prefs.json"};
  game::LocalReview review{runtime, "https://citrus-brawl.github.io/"};
  std::unique_ptr<Scene> scene;
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> log = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);

  ReviewPrompt() {
    application.SetHeadless(true);
    runtime.Provide(&application);
    runtime.Provide(&preferences);
    runtime.Provide<game::ReviewService>(&review);
    // The scene is looked up at each call, because StartMenu replaces it and a stored pointer
    // would go stale.
    review.SetScreenScene([this] { return scene.get(); });
    spdlog::default_logger()->sinks().push_back(log);
    spdlog::set_level(spdlog::level::debug);
  }
  ~ReviewPrompt() override {
    // The scene goes first, while the services and the log capture are still in place for its
    // teardown.
    scene.reset();
    spdlog::set_level(spdlog::level::info);
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), log), sinks.end());
  }
  // A start of the menu: the prompt (off) and Adview, which counts the milestone.
  Object& StartMenu() {
    scene = std::make_unique<Scene>(runtime, "Menu");
    Object* prompt = nullptr;
    {
      // The prompt is switched off and handed to Adview within this scope, before the first frame
      // in which Adview counts.
      Scene::ConstructionScope scope(*scene);
      prompt = scene->CreateObject("ReviewPrompt");
      prompt->AddComponent<game::AndroidReview>();
      prompt->SetActive(false);
      scene->CreateObject("Adview")->AddComponent<game::Adview>()->review = prompt;
    }
    Frames(1);
    return *prompt;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Frame(*scene, 1.0 / 60);
  }
  // Counts over the last 64 lines logged since the fixture was built, not since the previous call,
  // so an expected 1 means once in the whole test so far.
  int Logged(const std::string& text) const {
    const auto lines = log->last_formatted();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
  }
};

TEST_F(ReviewPrompt, IsOfferedAtTheEvenMilestonesUpToTheFourteenthEachOnce) {
  std::vector<int> offeredAt;
  // Going on to 17 takes in 16, an even milestone beyond the last offer, which must stay silent.
  for (int milestone = 1; milestone <= 17; ++milestone)
    if (StartMenu().ActiveSelf()) offeredAt.push_back(milestone);
  EXPECT_EQ(offeredAt, (std::vector<int>{2, 4, 6, 8, 10, 12, 14}));
  // A second PlainPreferences reads the file from disk, so finding 17 there shows the count was
  // saved without waiting for a shutdown.
  EXPECT_EQ(PlainPreferences(progress.dir / "prefs.json").GetInt(ReviewMilestones::kKey), 17) << "flushed at once";
}

TEST_F(ReviewPrompt, CountsOnTheStoredCounterWhateverItHolds) {
  struct Case {
    int stored;
    bool offered;
  };
  // The decision falls on the stored value plus one: 13 becomes 14 and is offered, 14 becomes 15
  // and is not. -3 becomes -2, which is even but below the range, and 1 << 30 leaves room to add
  // one without overflow.
  for (const Case c : {Case{13, true}, Case{14, false}, Case{-3, false}, Case{1 << 30, false}}) {
    preferences.SetInt(ReviewMilestones::kKey, c.stored);
    EXPECT_EQ(StartMenu().ActiveSelf(), c.offered) << c.stored;
    EXPECT_EQ(preferences.GetInt(ReviewMilestones::kKey), c.stored + 1);
  }
}

TEST_F(ReviewPrompt, TheFlowLaunchesItsTicketOnceAndRateItOpensTheGamesPage) {
  // A stored 1 makes the next start milestone 2, the first one with an offer.
  preferences.SetInt(ReviewMilestones::kKey, 1);
  StartMenu();
  Frames(3);
  EXPECT_EQ(Logged("requestFlowOperationRoutine"), 1);
  EXPECT_EQ(Logged("launchFlowOperationRoutine"), 1);
  auto* dialog = scene->FindComponent<game::ReviewDialog>();
  ASSERT_NE(dialog, nullptr);
  auto* flow = scene->FindComponent<game::AndroidReview>();
  ASSERT_TRUE(flow->_myPlayReviewInfo.has_value()) << "the ticket is held while the dialog is open";
  dialog->Rate();
  Frames(3);
  EXPECT_EQ(Logged("would open https://citrus-brawl.github.io/"), 1);
  EXPECT_EQ(scene->FindComponent<game::ReviewDialog>(), nullptr);
  EXPECT_FALSE(flow->_myPlayReviewInfo.has_value()) << "a ticket serves one launch";
  EXPECT_EQ(Logged("review launch error"), 0);

  // The expectation inside the callback would pass unnoticed if the callback never ran, so this
  // flag proves that an answer came.
  bool answered = false;
  review.LaunchReviewFlow(game::ReviewTicket{1}, [&](game::ReviewError error) {
    answered = true;
    EXPECT_EQ(error, game::ReviewError::InvalidRequest) << "a used ticket is refused";
  });
  Frames(1);
  EXPECT_TRUE(answered);
}

}  // namespace
