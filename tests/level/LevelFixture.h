// A small level for level-manager tests: a street, the player's spawn point, the game camera,
// a level design written in the test (placed in the scene, so the manager uses it) and the
// level manager, built from the game's own fighter templates through real physics, scheduler
// and animator. The saved progress is a scratch store holding the difficulty.
#pragma once

#include "config/Config.h"
#include "config/DataFunctions.h"
#include "controllers/EnemyControl.h"
#include "controllers/PlayerControl.h"
#include "fighter/CharacterControl.h"
#include "frontend/GlobalVariables.h"
#include "level/GamePlayManager.h"
#include "level/LevelDesignScript.h"
#include "platform/animation/AnimationAssets.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/input/VirtualControls.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/Resources.h"

#include "support/LevelServices.h"
#include "support/ScratchProgress.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace leveltest {

using namespace engine;
using game::CharacterControl;
using game::EnemyControl;
using game::GamePlayManager;
using game::LevelDesignScript;
using game::Wave;

inline const char* kThug = "fighters/EnemyThug";
inline const char* kPunkGirl = "fighters/EnemyPunkGirl";
inline const char* kBoss = "fighters/EnemyBoss";

// A wave of `still` Thugs standing 3 apart from z = 6, `edge` PunkGirls from the edges and
// `bosses` bosses; at most `most` in play while the edge enemies come in.
inline Wave MakeWave(int still, int edge, int bosses, int most = 3, float endPoint = 10) {
  Wave wave;
  wave._maxSpawnEnemyCount = most;
  for (int i = 0; i < still; ++i) wave.stillEnemies.push_back({kThug, Vec3(0, 0, 6 + 3.0f * static_cast<float>(i))});
  wave.waweEnemies.assign(static_cast<std::size_t>(edge), kPunkGirl);
  wave.bossEnemies.assign(static_cast<std::size_t>(bosses), kBoss);
  wave._endPoint = endPoint;
  return wave;
}

struct LevelFixture : ::testing::Test {
  citrus_test::ScratchProgress progress;
  Runtime runtime;
  Resources resources{CITRUS_CONTENT_DIR};
  AnimationAssets assets{resources};
  VirtualControls controls;
  std::unique_ptr<Scene> scene;
  GamePlayManager* level = nullptr;
  std::function<void(Scene&)> extraContent;  // more of the scene, built before the level manager
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> log = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256);

  LevelFixture() {
    citrus_test::ProvideLevelServices(runtime, resources, assets, controls);
    spdlog::default_logger()->sinks().push_back(log);
    game::GlobalVariables::_level = 0;
    game::GlobalVariables::_player.clear();
  }
  ~LevelFixture() override {
    scene.reset();
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), log), sinks.end());
  }

  // Builds the level: `design` fills the design placed in the scene (level 1 by default);
  // null places none, so the manager loads "Levels/Level" + number.
  GamePlayManager& Build(const std::function<void(LevelDesignScript&)>& design, int difficulty = 1) {
    game::DataFunctions::SaveData(game::Config::PP_Diffuculty, difficulty);
    scene = std::make_unique<Scene>(runtime, "Level");
    PhysicsWorld::Of(*scene);
    AnimatorSystem::Of(*scene);
    {
      Scene::ConstructionScope scope(*scene);
      Object* street = scene->CreateObject("Street");
      street->SetLayer(Layers::Environment);
      street->SetPosition(Vec3(0, -0.5f, 0));
      street->AddComponent<BoxCollider>()->SetSize(Vec3(8, 1, 200));
      scene->CreateObject("PlayerSpawnPos")->SetPosition(Vec3(0.5f, 0, -6));
      resources.Instantiate(*scene, "camera/GameCamera");
      if (design) {
        auto* script = scene->CreateObject("Design")->AddComponent<LevelDesignScript>();
        script->_level = 1;
        script->_up = -3;
        script->_down = 3;
        script->_startPoint = -20;
        design(*script);
      }
      if (extraContent) extraContent(*scene);
      level = scene->CreateObject("GamePlayManager")->AddComponent<GamePlayManager>();
      level->_playerPrefab = "fighters/Player1";
    }
    return *level;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Frame(*scene, 1.0 / 60);
  }
  CharacterControl& Player() { return *level->PlayerFighter(); }
  Wave& CurrentWave() { return *level->CurrentWave(); }
  // Kills an enemy the way a blow does: health gone, the fighter's death handling.
  static void Defeat(EnemyControl& enemy) {
    CharacterControl& fighter = *enemy._characterControl;
    fighter.SetHealth(-fighter._maximumHealth);
    fighter.IsDeath();
  }
  bool Logged(const std::string& text) const {
    for (const std::string& line : log->last_formatted())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
};

}  // namespace leveltest
