// The result screens' fillers: the game-over taunts, progress and revive offers; the
// level-completed screen's opened level, next-level or coming-soon, and the doubling offer.
#include "config/Config.h"
#include "config/DataFunctions.h"
#include "config/SaveKeys.h"
#include "level/GameOverScript.h"
#include "level/LevelCompletedScript.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/ui/OpacityGroup.h"
#include "presentation/Pulse.h"
#include "support/ScratchProgress.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;
using namespace game;

namespace {

// A button with an opacity group and three children, each with a Pulse.
Button* OfferButtonIn(Scene& scene, const std::string& name) {
  Object* object = scene.CreateObject(name);
  Button* button = object->AddComponent<Button>();
  object->AddComponent<OpacityGroup>();
  // The parts are parented to the button in the order they are made, so "part 0" is child 0.
  // Pulsing relies on that order.
  for (int i = 0; i < 3; ++i) scene.CreateObject(name + " part " + std::to_string(i), object)->AddComponent<Pulse>();
  return button;
}

// `child` must be 0 to 2 for a button from OfferButtonIn; the child's Pulse is dereferenced
// without a null check.
bool Pulsing(const Button& button, int child) { return button.GetObject().Children().at(child)->GetComponent<Pulse>()->IsEnabled(); }
float Opacity(const Button& button) { return button.GetObject().GetComponent<OpacityGroup>()->Alpha(); }

Text* Label(Scene& scene, const std::string& name) { return scene.CreateObject(name)->AddComponent<Text>(); }

// Matches the whole string, not a part of it.
bool Contains(const std::vector<std::string>& list, const std::string& text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

// Members are destroyed in reverse order, so the scene goes before the runtime it was built on.
// The raw pointers refer to objects made in that scene and are set in SetUp.
struct GameOverScreen : ::testing::Test {
  Runtime runtime;
  Scene scene{runtime};
  GameOverScript* script = nullptr;
  Button* revive = nullptr;
  Object* left = nullptr;
  RectTransform* right = nullptr;

  void SetUp() override {
    // The scope lasts until SetUp returns, so the script has all its references assigned before
    // the scope closes.
    Scene::ConstructionScope building(scene);
    script = scene.CreateObject("GameOver")->AddComponent<GameOverScript>();
    script->_getupMessageText = Label(scene, "Taunt");
    script->_levelCompletedPercentText = Label(scene, "Percent");
    script->_collectedOrangesText = Label(scene, "Collected");
    script->_totalOrangesCountText = Label(scene, "Total");
    script->_reviveForOrangeCountText = Label(scene, "Price");
    revive = OfferButtonIn(scene, "Revive");
    script->_reviveForOrangeBtn = revive;
    left = scene.CreateObject("Left");
    script->_leftSide = left;
    right = scene.CreateObject("Right")->AddComponent<RectTransform>();
    script->_rightSide = right;
  }
  // This member's name hides the engine's Text type inside the fixture, which is why the parameter
  // spells out engine::Text.
  std::string Text(const Ref<engine::Text>& label) const { return label.Get()->GetText(); }
};

}  // namespace

TEST_F(GameOverScreen, TauntsAreEarlyUpToFifteenPercentAndRegularAbove) {
  EXPECT_EQ(script->GetupMessages.size(), 7u);
  EXPECT_EQ(script->GetupMessagesEarly.size(), 4u);
  struct Case {
    float percent;
    bool early;
  };
  // 15 itself still counts as early; 15.1 is the first value tried on the other side of the limit.
  for (const Case& c : {Case{0, true}, Case{15, true}, Case{15.1f, false}, Case{100, false}})
    for (int i = 0; i < 8; ++i) {
      // The test does not fix which taunt is picked, only which list it comes from, so it repeats
      // the call to give a wrong pick more chances to show. A text present in both lists would
      // pass either way.
      script->FillValues(c.percent, 0, 0, false, 0);
      const std::string taunt = Text(script->_getupMessageText);
      EXPECT_TRUE(Contains(c.early ? script->GetupMessagesEarly : script->GetupMessages, taunt)) << c.percent << ": " << taunt;
    }
}

TEST_F(GameOverScreen, ShowsProgressWithOneDecimalAndTheOranges) {
  // The arguments are percent, oranges collected, total oranges, whether the revive was already
  // used, and the revive's price.
  script->FillValues(37.5f, 4, 120, false, 15);
  EXPECT_EQ(Text(script->_levelCompletedPercentText), "% 37.5");
  EXPECT_EQ(Text(script->_collectedOrangesText), "4");
  EXPECT_EQ(Text(script->_totalOrangesCountText), "120");
  EXPECT_EQ(Text(script->_reviveForOrangeCountText), "Revive for\n15 Oranges");
}

TEST_F(GameOverScreen, TheOrangeReviveIsOpenExactlyWhenTheTotalCoversThePrice) {
  struct Case {
    int total, price;
    bool open;
  };
  // One script is refilled for each row, so going from 2 of 3 oranges to 3 of 3 also proves that a
  // closed button opens again, with full opacity and its pulse back.
  for (const Case& c : {Case{2, 3, false}, Case{3, 3, true}, Case{50, 3, true}, Case{0, 0, true}}) {
    SCOPED_TRACE(testing::Message() << "total " << c.total << ", price " << c.price);
    script->FillValues(40, 0, c.total, false, c.price);
    // Too few oranges only disable the button; the left side stays visible and the right side
    // keeps its 440 offset.
    EXPECT_TRUE(left->ActiveSelf());
    EXPECT_EQ(right->AnchoredPosition(), Vec2(440, 0));
    EXPECT_EQ(revive->Interactable(), c.open);
    EXPECT_FLOAT_EQ(Opacity(*revive), c.open ? 1 : 0.5f);
    EXPECT_EQ(Pulsing(*revive, 0), c.open);
  }
}

TEST_F(GameOverScreen, AfterTheLevelsReviveNoOfferIsMadeAndTheRestIsCentred) {
  // 99 oranges would easily cover the price of 3, so it is the used-revive flag alone that hides
  // the offer.
  script->FillValues(60, 3, 99, true, 3);
  EXPECT_FALSE(left->ActiveSelf());
  EXPECT_EQ(right->AnchoredPosition(), Vec2(0, 0));
}

namespace {

// The scratch progress is declared first, so it is in place before the runtime and scene are built
// and outlives both.
struct LevelCompletedScreen : ::testing::Test {
  citrus_test::ScratchProgress progress;
  Runtime runtime;
  Scene scene{runtime};
  LevelCompletedScript* script = nullptr;
  Button* doubling = nullptr;
  Object* next = nullptr;
  Object* comingSoon = nullptr;

  void SetUp() override {
    Scene::ConstructionScope building(scene);
    script = scene.CreateObject("LevelCompleted")->AddComponent<LevelCompletedScript>();
    script->_collectedOrangesText = Label(scene, "Collected");
    script->_videoBonusOrangesText = Label(scene, "Bonus");
    script->_totalOrangesCountText = Label(scene, "Total");
    script->_doubleYourOrangeText = Label(scene, "Offer");
    script->_levelNameText = {Label(scene, "Title")};
    doubling = OfferButtonIn(scene, "Double");
    script->_doubleOrangeBtn = doubling;
    next = scene.CreateObject("Next");
    comingSoon = scene.CreateObject("ComingSoon");
    script->NextLevelBtn = next;
    script->CommingSoonText = comingSoon;
  }
};

}  // namespace

// The stored level becomes the larger of its old value and the completed level plus one: with 9
// stored, completing 4 gives max(9, 5) = 9, while 3 stored and 3 completed gives 4.
TEST_F(LevelCompletedScreen, OpensTheNextLevelOfTheDifficultyInPlayAndNeverLowersIt) {
  struct Case {
    int diffuculty, stored, completed, expected;
  };
  const Case cases[] = {
      {0, 0, 1, 2},   // a fresh install: level 2 opens on easy
      {2, 3, 3, 4},   // hard: the next one
      {1, 9, 4, 9},   // replaying an earlier level keeps the highest
      {3, 24, 24, 25},  // the last level: 25, "all done"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "difficulty " << c.diffuculty << ", level " << c.completed);
    // CheckNextLevelExists receives only the level number, so the difficulty must be saved before
    // the call for the right entry to move.
    ASSERT_TRUE(DataFunctions::SaveData(Config::PP_Diffuculty, c.diffuculty));
    ASSERT_TRUE(DataFunctions::SaveData(SaveKeys::CityLevel(c.diffuculty), c.stored));
    EXPECT_TRUE(script->CheckNextLevelExists(c.completed));
    EXPECT_EQ(DataFunctions::GetIntData(SaveKeys::CityLevel(c.diffuculty)), c.expected);
    EXPECT_EQ(script->_levelNameText[0].Get()->GetText(), "Level " + std::to_string(c.completed) + " complete");
    // The 24 in the last row has to equal CityTotalLevel; if the number of levels changes, that
    // row must change with it.
    const bool last = c.completed == Config::CityTotalLevel;
    EXPECT_EQ(comingSoon->ActiveSelf(), last);
    EXPECT_EQ(next->ActiveSelf(), !last);
  }
  // The first row left difficulty 0 at level 2. Completing level 12 on difficulty 1 would turn
  // that into 13 if the wrong entry were written.
  ASSERT_TRUE(DataFunctions::SaveData(Config::PP_Diffuculty, 1));
  script->CheckNextLevelExists(12);
  EXPECT_EQ(DataFunctions::GetIntData(SaveKeys::CityLevel(0)), 2) << "only the difficulty in play moves";
}

// The return value tells whether the save worked, while the buttons are still set up for a level
// that is not the last.
TEST_F(LevelCompletedScreen, AFailedSaveIsReportedNotShownAsDone) {
  DataFunctions::Bind(nullptr);  // no store to write to
  EXPECT_FALSE(script->CheckNextLevelExists(1));
  EXPECT_TRUE(next->ActiveSelf()) << "the screen still works";
}

TEST_F(LevelCompletedScreen, TheDoublingOfferClosesOnceTheBonusIsShown) {
  // The arguments are oranges collected, video bonus and total. The offer's "+12" comes from the
  // collected count.
  script->FillValues(12, 0, 112);
  EXPECT_EQ(script->_collectedOrangesText.Get()->GetText(), "12");
  EXPECT_EQ(script->_videoBonusOrangesText.Get()->GetText(), "0");
  EXPECT_EQ(script->_totalOrangesCountText.Get()->GetText(), "112");
  EXPECT_EQ(script->_doubleYourOrangeText.Get()->GetText(), "+12");
  EXPECT_TRUE(doubling->Interactable());
  EXPECT_FLOAT_EQ(Opacity(*doubling), 1);
  // A bonus above zero is what closes the offer. The total is shown as passed, with the bonus
  // already in it: 112 + 12 = 124.
  script->FillValues(12, 12, 124);
  EXPECT_EQ(script->_videoBonusOrangesText.Get()->GetText(), "12");
  EXPECT_EQ(script->_totalOrangesCountText.Get()->GetText(), "124");
  EXPECT_FALSE(doubling->Interactable());
  EXPECT_FLOAT_EQ(Opacity(*doubling), 0.5f);
  EXPECT_FALSE(Pulsing(*doubling, 1));
  EXPECT_FALSE(Pulsing(*doubling, 2));
}
