// A new player's way through the front door, scripted the way a player plays it: the splash,
// the menu, a difficulty, a level and a fighter chosen, Play pressed from the keyboard, the
// street loaded behind the loading bar and played to its end; then back in the menu by the
// level-completed screen's button, with the oranges and the next level open, an upgrade bought and the next level played.
#include "FrontEndFixture.h"
#include "support/ScriptedPlayer.h"

#include "audio/GiveMeTheMusic.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

#include "config/Config.h"
#include "config/DataFunctions.h"
#include "config/SaveKeys.h"
#include "controllers/PlayerControl.h"
#include "frontend/MenuManager.h"
#include "level/GamePlayManager.h"

namespace {

using game::Config;
using game::DataFunctions;
using game::SaveKeys;

struct FrontDoor : citrus_test::FrontEnd {
  game::MenuManager& Menu() { return *scenes.Active().FindComponent<game::MenuManager>(); }
  void Submit() { input.HandleNavigation(scenes.Active(), engine::UiNavigation::Submit); }

  // Plays the active street to its end through the controls, then presses the level-completed
  // screen's "menu" button and waits for the menu. Returns the level's outcome.
  std::string PlayToTheEndAndBackToTheMenu() {
    auto* level = scenes.Active().FindComponent<game::GamePlayManager>();
    if (!level) return "no level";
    citrus_test::ScriptedPlayer player;
    for (int i = 0; i < 60 * 300 && level->Outcome() == "running"; ++i) {
      player.Drive(controls.Script(), *level);
      Frames(1);
    }
    const std::string outcome = level->Outcome();
    bool pressed = false;
    for (int i = 0; i < 600 && !pressed; ++i) {
      Frames(1);
      pressed = Press("LevelMenus/LevelCompleted/Menu");
    }
    if (!pressed) return outcome + ", and no menu button on the level-completed screen";
    return RunUntilActive("Menu") ? outcome : outcome + ", and the menu never came";
  }
};

TEST_F(FrontDoor, ANewPlayerGoesFromTheSplashIntoAStreetAndBackToTheMenu) {
  ASSERT_TRUE(scenes.LoadScene("Splash"));
  ASSERT_TRUE(RunUntilActive("Menu"));
  Frames(90);  // the menu has cleared
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Music), 1) << "the first start turned the music on";
  EXPECT_EQ(TextAt("Canvas/OrangeCounter/Count"), "0");
  const auto* music = scenes.Active().FindComponent<game::GiveMeTheMusic>();
  ASSERT_TRUE(music && music->_source && music->_source->Clip());
  EXPECT_TRUE(music->_source->IsPlaying());
  EXPECT_EQ(music->_source->Clip()->Name(), "music/Menu") << "the menu plays its own track";

  // A look round: Normal and back to Easy, the fighters and back to Ace; one level is open.
  EXPECT_TRUE(Press("Canvas/Choices/NextDifficulty"));
  EXPECT_EQ(TextAt("Canvas/Choices/Difficulty"), "Normal");
  EXPECT_TRUE(Press("Canvas/Choices/PrevDifficulty"));
  EXPECT_FALSE(Press("Canvas/Choices/NextLevel")) << "only level 1 is open";
  EXPECT_TRUE(Press("Canvas/NextFighter"));
  EXPECT_TRUE(Shown("Canvas/Choices/Unlock"));
  EXPECT_TRUE(Press("Canvas/Choices/Unlock"));
  EXPECT_TRUE(Shown("Canvas/Choices/Unlock")) << "no oranges yet: nothing is bought";
  EXPECT_TRUE(Press("Canvas/PrevFighter"));
  EXPECT_EQ(TextAt("Canvas/UpgradePanel/FighterName"), "Ace");

  // Play from the keyboard: the focus is on Play.
  ASSERT_NE(input.Focused(), nullptr);
  EXPECT_EQ(input.Focused()->GetObject().Name(), "Play");
  Submit();
  EXPECT_EQ(game::GlobalVariables::_player, "fighters/Player1");
  EXPECT_EQ(game::GlobalVariables::_level, 1);
  bool barShown = false;
  for (int i = 0; i < 300 && scenes.Active().Name() == "Menu"; ++i) {
    barShown = barShown || Shown("LoadingScreen/Panel");
    Frames(1);
  }
  EXPECT_TRUE(barShown);
  ASSERT_EQ(scenes.Active().Name(), "Level");
  Frames(60);
  const auto* level = scenes.Active().FindComponent<game::GamePlayManager>();
  ASSERT_TRUE(level && level->_playerControl);
  EXPECT_EQ(level->_currentLevel, 1);
  EXPECT_EQ(level->_playerControl->_name, "Ace");

  // Level 1 is played to its end; the level-completed screen's "menu" button takes the
  // player back with the oranges and level 2 open, and the menu proposes it.
  ASSERT_EQ(PlayToTheEndAndBackToTheMenu(), "completed");
  Frames(90);
  const int afterOne = DataFunctions::GetIntData(Config::PP_Orange_Count);
  EXPECT_GT(afterOne, 0) << "the defeated enemies' oranges were picked up and saved";
  EXPECT_EQ(DataFunctions::GetIntData(SaveKeys::CityLevel(0)), 2);
  EXPECT_EQ(TextAt("Canvas/OrangeCounter/Count"), std::to_string(afterOne));
  EXPECT_EQ(TextAt("Canvas/Choices/Level"), "Level 2") << "the menu proposes the level just opened";
  EXPECT_EQ(TextAt("Canvas/UpgradePanel/FighterName"), "Ace") << "the fighter last played";

  // The next streets from the menu, each the one it proposes, until the oranges pay for the
  // first punch upgrade (30).
  int streetsWon = 1;
  while (DataFunctions::GetIntData(Config::PP_Orange_Count) < 30 && streetsWon < 4) {
    EXPECT_TRUE(Press("Canvas/Choices/Play"));
    ASSERT_TRUE(RunUntilActive("Level"));
    EXPECT_EQ(game::GlobalVariables::_level, streetsWon + 1);
    ASSERT_EQ(PlayToTheEndAndBackToTheMenu(), "completed");
    Frames(90);
    ++streetsWon;
    EXPECT_EQ(TextAt("Canvas/Choices/Level"), "Level " + std::to_string(streetsWon + 1));
  }
  const int oranges = DataFunctions::GetIntData(Config::PP_Orange_Count);
  ASSERT_GE(oranges, 30) << "the streets won pay for the first punch upgrade";

  EXPECT_TRUE(Press("Canvas/UpgradePanel/PunchPower/Buy"));
  EXPECT_EQ(TextAt("Canvas/OrangeCounter/Count"), std::to_string(oranges - 30)) << "the first punch upgrade costs 30";
  EXPECT_EQ(TextAt("Canvas/UpgradePanel/PunchPower/Value"), "5.2");
  EXPECT_EQ(DataFunctions::GetIntData(SaveKeys::PunchPowerUpgradeCount(0)), 1);

  // Back to the first street, upgraded.
  for (int i = 0; i < streetsWon; ++i) EXPECT_TRUE(Press("Canvas/Choices/PrevLevel"));
  EXPECT_FALSE(Press("Canvas/Choices/PrevLevel")) << "level 1 is the first";
  EXPECT_TRUE(Press("Canvas/Choices/Play"));
  EXPECT_EQ(game::GlobalVariables::_level, 1);
  ASSERT_TRUE(RunUntilActive("Level"));
  Frames(5);
  const auto* next = scenes.Active().FindComponent<game::GamePlayManager>();
  ASSERT_TRUE(next && next->_playerControl);
  EXPECT_FLOAT_EQ(next->_playerControl->_punchPowerU, 5.2f) << "the upgrade fights in the street";
}

}  // namespace
