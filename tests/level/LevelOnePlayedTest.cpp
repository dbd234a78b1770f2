// Level 1 on easy played to its end through the controls, the way a player would: walk to the
// nearest enemy, line up, punch and kick; walk on when the street is clear. The run ends
// "completed", and the game's --print-save then shows the oranges it saved and level 2 opened.
#include "config/Config.h"
#include "config/DataFunctions.h"
#include "config/SaveKeys.h"
#include "controllers/EnemyControl.h"
#include "controllers/PlayerControl.h"
#include "fighter/CharacterControl.h"
#include "frontend/GlobalVariables.h"
#include "level/GamePlayManager.h"
#include "platform/app/App.h"
#include "platform/animation/AnimationAssets.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/core/Runtime.h"
#include "platform/input/VirtualControls.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/DataPaths.h"
#include "platform/prefs/EncryptedStore.h"
#include "platform/prefs/PlainPreferences.h"
#include "platform/resources/Resources.h"
#include "platform/scenes/SceneManager.h"
#include "support/ScriptedPlayer.h"
#include "support/RunCommand.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace {

using namespace engine;
using namespace game;
namespace fs = std::filesystem;

// Runs the game binary with `args`; returns its exit status and standard output.
int RunGame(const std::string& args, std::string& out) {
  // Standard error is dropped, so log lines printed there cannot mix with the JSON that the test
  // parses from `out`.
  const std::string command = std::string(CITRUS_GAME_BINARY) + " " + args + " 2>/dev/null";
  return citrus_test::RunCommand(command, out);
}

// The result is checked twice: in memory through the level manager, then from disk, by a second
// process that reads the same folder.
TEST(LevelOnePlayed, EasyEndsCompletedAndTheSaveShowsTheOrangesAndLevelTwo) {
  // A folder of this process's own: other checkouts may run the same test at the same time.
  const fs::path dir = fs::path(::testing::TempDir()) / ("citrus-level-one-played-" + std::to_string(::getpid()));
  // A process id can come round again, so a folder left by a run that stopped early is cleared
  // before the store opens in it.
  fs::remove_all(dir);
  DataPaths paths(dir.string(), {}, "/");
  auto store = std::make_unique<EncryptedStore>(paths);
  PlainPreferences preferences(paths);
  // DataFunctions works on this store through a raw pointer. It is bound before the first SaveData
  // and must be unbound before the store is destroyed.
  DataFunctions::Bind(store.get());
  DataFunctions::SaveData(Config::PP_Diffuculty, 0);
  // Starting from 5 instead of 0 tells adding to the saved oranges from overwriting them: 12
  // collected must save 17, not 12.
  DataFunctions::SaveData(Config::PP_Orange_Count, 5);

  Runtime runtime;
  // A fixed seed makes the draws from the runtime's generator repeat from run to run.
  runtime.GetRandom().Seed(7);
  Resources resources{CITRUS_CONTENT_DIR};
  AnimationAssets assets{resources};
  VirtualControls controls;
  SceneManager scenes{runtime, resources};
  runtime.Provide(&resources);
  runtime.Provide<AnimationAssets>(&assets);
  runtime.Provide(&controls);
  runtime.Provide(&preferences);
  runtime.Provide(&scenes);
  runtime.BeforeFrame = [&] { controls.BeginFrame(); };
  scenes.SetSceneSetup(engine::PrepareGameScene);
  // Set before the scene loads, so that level 1 is already chosen when the level manager is built.
  GlobalVariables::_level = 1;
  GlobalVariables::_player.clear();
  ASSERT_TRUE(scenes.LoadScene("Level"));
  GamePlayManager* level = scenes.Active().FindComponent<GamePlayManager>();
  ASSERT_NE(level, nullptr);

  citrus_test::ScriptedPlayer player;
  int frames = 0;
  // The cap is 18000 frames, 300 s at 60 a second, so a player who gets stuck cannot hang the
  // test. Any outcome other than "running" ends the loop, a defeat included; the check below tells
  // them apart.
  for (; frames < 60 * 300 && level->Outcome() == "running"; ++frames) {
    // The input is set before the frame runs, so that this frame already acts on it.
    player.Drive(controls.Script(), *level);
    scenes.RunFrame(1.0 / 60);
    // With the variable set, one trace line is printed every 120 frames, that is every 2 s of
    // play.
    if (std::getenv("CITRUS_TRACE_PLAY") && frames % 120 == 0) {
      const Vec3 p = level->PlayerFighter()->GetObject().Position();
      std::printf("frame %d: player (%.2f, %.2f) health %.1f state %d wait %d |", frames, p.x, p.z,
                  level->PlayerFighter()->_currentHealth, int(level->PlayerFighter()->_state), int(level->_playerControl->_waitForInput));
      // A reference whose enemy no longer exists gives null and is skipped.
      for (const auto& ref : level->_activeEnemies)
        if (const EnemyControl* e = ref.Get())
          std::printf(" (%.2f, %.2f) %.1f", e->GetObject().Position().x, e->GetObject().Position().z, e->_characterControl->_currentHealth);
      std::printf("\n");
    }
  }
  // The wave index counts from 0, so the message adds 1.
  ASSERT_EQ(level->Outcome(), "completed") << "after " << frames << " frames: wave " << level->_currentWaveInd + 1 << ", "
                                           << level->_currentEnemieCount << " enemies left, player health "
                                           << level->PlayerFighter()->_currentHealth << ", game time " << runtime.GetTime().GameTime() << ", scale " << runtime.GetTime().TimeScale() << ", active " << level->_activeEnemies.size();
  const int saved = level->_orangesSaved;
  EXPECT_EQ(saved, 5 + level->_collectedOranges);
  EXPECT_GT(level->_collectedOranges, 0) << "the defeated enemies' oranges were picked up on the way";

  // The order matters: first DataFunctions lets go of the pointer, then the store is destroyed,
  // and only then does the game process open the same folder.
  DataFunctions::Bind(nullptr);
  store.reset();
  std::string out;
  ASSERT_EQ(RunGame("--data-dir " + dir.string() + " --print-save", out), 0) << out;
  const nlohmann::json printed = nlohmann::json::parse(out);
  EXPECT_EQ(printed["store"]["OC"], saved) << out;
  EXPECT_EQ(printed["store"][SaveKeys::CityLevel(0)], 2) << out;
  EXPECT_EQ(printed["preferences"]["PlayTime"], 1) << out;
  // A failed ASSERT returns before this line, so the folder of such a run stays on disk.
  fs::remove_all(dir);
}

}  // namespace
