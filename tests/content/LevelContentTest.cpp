// The city's content: every level of the menu loads, passes the design check the level manager
// runs, and names enemy templates that build into fighters with their attack sets and clips;
// its still enemies stand where the player can reach them. Broken designs (tests/data/levels)
// are refused by the same check, naming the field.
#include "config/Config.h"
#include "controllers/EnemyControl.h"
#include "fighter/CharacterControl.h"
#include "fighter/FighterAssets.h"
#include "level/LevelDesignScript.h"
#include "platform/animation/AnimationAssets.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/resources/JsonDocument.h"
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;
using game::EnemyTemplate;
using game::LevelDesignScript;

namespace {

// The yard of a special-boss level: its street bounds stay fixed at these.
constexpr float kYardLeft = -4.5f, kYardRight = 5.5f;

struct LevelContent : ::testing::Test {
  Runtime runtime;
  Resources resources{CITRUS_CONTENT_DIR};
  AnimationAssets assets{resources};
  Scene scene{runtime};
  LevelContent() {
    runtime.Provide(&resources);
    runtime.Provide<AnimationAssets>(&assets);
  }

  LevelDesignScript* Design(const std::string& path) {
    Object* object = resources.Instantiate(scene, path);
    return object ? object->GetComponent<LevelDesignScript>() : nullptr;
  }
  // A design from tests/data/levels, put where the content's own designs live.
  LevelDesignScript* Fixture(const std::string& name) {
    std::ifstream in(std::string(CITRUS_SOURCE_DIR) + "/tests/data/levels/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    resources.Put("Levels/Test" + name, JsonDocument::Parse(text.str(), name + ".json"));
    return Design("Levels/Test" + name);
  }
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
  }
};

TEST_F(LevelContent, EveryLevelOfTheCityPassesTheDesignCheck) {
  std::map<std::string, bool> named;  // template -> listed as a wave's boss
  for (int n = 1; n <= game::Config::CityTotalLevel; ++n) {
    const std::string path = "Levels/Level" + std::to_string(n);
    SCOPED_TRACE(path);
    LevelDesignScript* design = Design(path);
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->_level, n);
    EXPECT_EQ(Joined(design->Problems(resources)), "");
    float previousEnd = design->_startPoint;
    for (std::size_t w = 0; w < design->_waves.size(); ++w) {
      const game::Wave& wave = design->_waves[w];
      // The camera opens the street wave by wave; a still enemy waits until the player comes
      // within its sight (5), so it must stand where the player can walk up to it.
      EXPECT_GE(wave._endPoint, previousEnd) << "wave " << w;
      previousEnd = wave._endPoint;
      for (const game::StillEnemy& still : wave.stillEnemies) {
        const Vec3 p = still._position;
        EXPECT_TRUE(p.x >= design->_up && p.x <= design->_down) << "wave " << w << " " << still._enemy;
        if (design->_specialBossScene) {
          EXPECT_TRUE(p.z > kYardLeft && p.z < kYardRight) << "wave " << w << " " << still._enemy;
        } else {
          EXPECT_LE(p.z, wave._endPoint + 3) << "wave " << w << " " << still._enemy;
          EXPECT_GE(p.z, design->_startPoint) << "wave " << w << " " << still._enemy;
        }
        named.emplace(still._enemy, false);
      }
      for (const std::string& t : wave.waweEnemies) named.emplace(t, false);
      for (const std::string& t : wave.bossEnemies) named[t] = true;
    }
  }

  // Every template the levels name builds into an enemy fighter whose sets and clips exist.
  for (const auto& [path, asBoss] : named) {
    SCOPED_TRACE(path);
    Object* object = resources.Instantiate(scene, path);
    auto* enemy = object->GetComponent<game::EnemyControl>();
    auto* fighter = object->GetComponent<game::CharacterControl>();
    ASSERT_TRUE(enemy && fighter);
    EXPECT_TRUE(enemy->_boss || !asBoss) << "listed among a wave's bosses";
    EXPECT_EQ(LevelDesignScript::ClassifyTemplate(resources, path),
              enemy->_boss ? EnemyTemplate::Boss : EnemyTemplate::Enemy);
    game::FighterAssets& sets = game::FighterAssets::Of(scene);
    for (auto* list : {&fighter->_punches, &fighter->_kicks}) {
      ASSERT_FALSE(list->empty());
      for (auto& set : *list) {
        sets.Resolve(set, path);
        ASSERT_TRUE(set) << set._path;
        ASSERT_FALSE(set->_attacks.empty()) << set._path;
        for (const auto& attack : set->_attacks)
          EXPECT_TRUE(std::filesystem::is_regular_file(resources.FilePath(attack.Attack._animation)))
              << set._path << ": " << attack.Attack._animation;
      }
    }
  }
}

TEST_F(LevelContent, BrokenDesignsAreRefusedNamingTheField) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"MissingTemplate", "_waves[0].waweEnemies[0]: \"fighters/EnemyNobody\" is not an enemy template"},
      {"NotAnEnemy", "_waves[0].bossEnemies[0]: \"items/2Wrench\" is not an enemy template"},
      {"EmptyWave", "_waves[1]: the wave is empty"},
      {"YardWithoutBoss", "_specialBossScene: a special-boss level needs a boss"},
  };
  for (const auto& [name, problem] : cases) {
    LevelDesignScript* design = Fixture(name);
    ASSERT_NE(design, nullptr) << name;
    const std::string found = Joined(design->Problems(resources));
    EXPECT_NE(found.find(problem), std::string::npos) << name << " reported:\n" << found;
  }
  // A boss waiting in the yard as a still enemy is a boss all the same.
  EXPECT_EQ(Joined(Fixture("YardWithStillBoss")->Problems(resources)), "");
}

TEST_F(LevelContent, TemplatesAreToldApartThroughTheirVariants) {
  const std::vector<std::pair<std::string, EnemyTemplate>> cases = {
      {"fighters/EnemyThug", EnemyTemplate::Enemy},
      {"fighters/EnemyTracksuit", EnemyTemplate::Enemy},  // a variant of the Thug
      {"fighters/EnemyBoss", EnemyTemplate::Boss},        // a variant that sets _boss
      {"fighters/Player1", EnemyTemplate::Missing},       // a fighter, but no enemy
      {"items/2Wrench", EnemyTemplate::Missing},
      {"fighters/EnemyNobody", EnemyTemplate::Missing},
      {"../fighters/EnemyThug", EnemyTemplate::Missing},  // outside the content folder
  };
  for (const auto& [path, kind] : cases) EXPECT_EQ(LevelDesignScript::ClassifyTemplate(resources, path), kind) << path;
}

}  // namespace
